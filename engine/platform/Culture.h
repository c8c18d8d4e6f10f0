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

    // value with exactly `decimals` decimals and the locale's group separators ("N2").
    static std::string FormatNumber(double value, int decimals);
    static std::string FormatNumber(double value, int decimals, std::string_view localeTag);

    // A point in time as text in the locale's default short date + medium time form, and back.
    // Parsing reports failure (nullopt) rather than guessing.
    using TimePoint = std::chrono::system_clock::time_point;
    static std::string FormatDateTime(TimePoint t);
    static std::string FormatDateTime(TimePoint t, std::string_view localeTag);
    static std::optional<TimePoint> ParseDateTime(std::string_view text);
    static std::optional<TimePoint> ParseDateTime(std::string_view text, std::string_view localeTag);
};

}  // namespace vx
