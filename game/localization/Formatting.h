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

// The abbreviated text of a value that moves a little at a time, as a balance gliding to its new
// value does every frame: formatted again only when the value leaves the range already known to
// give the text. The text follows the value in order (the steps, the division and the rounding
// never go back as it grows), so every value between two that gave one text gives it too.
class AbbreviatedNumberText {
  public:
    const std::string& Of(float number);

  private:
    void Widen(float number);
    bool m_known = false;
    float m_low = 0, m_high = 0;  // the values seen to give m_text
    std::string m_text;
    std::string m_locale;  // the number locale m_text was made in
};
