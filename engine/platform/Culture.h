#pragma once
// Culture-aware number and date-time text for the user's locale (ICU underneath).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class Culture {
public:
    // The process locale, as a BCP-47 tag ("zh-CN", "en-US", "de-DE").
    static const std::string& Locale();
    static void SetLocale(std::string_view tag);
    // The locale other programs would use: LC_ALL, then LC_MESSAGES / LC_NUMERIC, then LANG;
    // unset, "C" or "POSIX" mean en-US. "zh_CN.UTF-8" becomes "zh-CN".
    static std::string LocaleFromEnvironment();

    // value with exactly `decimals` decimals and the locale's group separators ("N2"), rounded
    // half away from zero on the value as stored (0.125 → "0.13", 1.005 → "1.00" as 1.005 is
    // stored just below). Text may hold U+00A0 or U+202F where the locale spaces its groups.
    static std::string FormatNumber(double value, int decimals);
    static std::string FormatNumber(double value, int decimals, std::string_view localeTag);

    // A point in time as text in the locale's default short date + medium time form, and back.
    // Parsing reports failure (nullopt) rather than guessing.
    using TimePoint = std::chrono::system_clock::time_point;
    static std::string FormatDateTime(TimePoint t);
    static std::string FormatDateTime(TimePoint t, std::string_view localeTag);
    static std::optional<TimePoint> ParseDateTime(std::string_view text);
    static std::optional<TimePoint> ParseDateTime(std::string_view text,
                                                  std::string_view localeTag);

    // A point in time as ISO 8601 in UTC to the second ("2026-12-25T02:21:04Z"): the same text
    // under every locale and time zone. Parsing takes that form, with milliseconds or with an
    // offset ("+08:00") too, and nothing else.
    static std::string FormatIsoUtc(TimePoint t);
    static std::optional<TimePoint> ParseIso(std::string_view text);

    // The zone date-time text is written in: an IANA id ("Europe/Berlin"), or empty for the
    // device's own. Tests pin it so that texts are the same on every machine.
    static void SetTimeZone(std::string_view zoneId);
};

}  // namespace vx
