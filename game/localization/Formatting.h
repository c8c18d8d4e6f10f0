#pragma once
// Number texts of the interface: the rounding applied to every price, the short form of big
// numbers (1234 as 1.23K, in the device's number format) and durations (4h 0m 00s).

#include <string>
#include <string_view>

class Formatting {
  public:
    // Below 1000 the ceiling; above, kept to the thousands/millions/billions by a float divide
    // and multiply (which may land one below an integral input: 1004 gives 1003).
    static int GetRoundedNumber(float number);
    static std::string GetAbbreviatedNumber(float number);
    // Hours of the day (whole days are dropped), minutes and two-digit seconds.
    static std::string GetTime(float seconds);

    // The locale of these number texts: the process locale unless set (the interface language
    // picks one when the player set none). Date texts of the save keep the process locale.
    static void SetNumberLocale(std::string_view tag);  // empty: back to the process locale
    static const std::string& NumberLocale();
};
