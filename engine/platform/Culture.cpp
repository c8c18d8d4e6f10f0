#include "engine/platform/Culture.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/platform/Log.h"

namespace vx {

namespace {

constexpr const char* kFallbackTag = "en-US";
constexpr int kMaxDecimals = 20;

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Formatted text may carry U+202F (narrow no-break space) or U+00A0 where people type a space;
// the parse side treats all three as the same space so a hand-edited or older stamp still reads.
void UnifySpaces(icu::UnicodeString& s) {
    for (int32_t i = 0; i < s.length(); ++i) {
        const char16_t c = s.charAt(i);
        if (c == 0x202F || c == 0x00A0) s.setCharAt(i, u' ');
    }
}

// A POSIX locale name ("zh_CN.UTF-8", "de_DE@euro", "C") or a BCP-47 tag, made into a canonical
// BCP-47 tag; nullopt when ICU cannot read it as a locale at all.
std::optional<std::string> CanonicalTag(std::string_view raw) {
    std::string name(raw.substr(0, raw.find_first_of(".@")));
    if (name.empty() || name == "C" || name == "POSIX") return std::string(kFallbackTag);
    for (char& c : name)
        if (c == '_') c = '-';
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(name, status);
    if (U_FAILURE(status) || loc.isBogus() || loc.getLanguage()[0] == '\0') return std::nullopt;
    std::string tag = loc.toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag.empty() || tag == "und") return std::nullopt;
    return tag;
}

std::string TagOrFallback(std::string_view raw, const char* what) {
    if (auto tag = CanonicalTag(raw)) return *tag;
    Log::Warning(std::string("Unknown locale \"") + std::string(raw) + "\" " + what + "; using " +
                 kFallbackTag + ".");
    return kFallbackTag;
}

std::string& CurrentTag() {
    static std::string tag = Culture::LocaleFromEnvironment();
    return tag;
}

// ICU's date formatters are not safe to share between threads, and building one costs far more
// than using it, so each locale gets one pair, built on first use and kept.
struct DateFormats {
    std::unique_ptr<icu::DateFormat> format;
    std::unique_ptr<icu::SimpleDateFormat> parse;  // same pattern, spaces unified, strict
};

// The fixed ISO forms: zone UTC of their own, so neither the default zone nor the locale
// touches them.
struct IsoFormats {
    std::unique_ptr<icu::SimpleDateFormat> write;
    std::unique_ptr<icu::SimpleDateFormat> readSeconds;
    std::unique_ptr<icu::SimpleDateFormat> readMillis;
};

// A number's text depends only on its rounded digits, the locale and the decimals: labels that
// show a value every frame ask for the same few texts again and again, so the last few are kept.
struct RecentNumber {
    std::string tag;
    int decimals = -1;
    std::string digits;
    std::string text;
};

struct CultureCache {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, icu::number::LocalizedNumberFormatter> numbers;
    std::array<RecentNumber, 8> recentNumbers;
    std::size_t nextRecent = 0;
    std::map<std::string, DateFormats> dates;
    IsoFormats iso;
};

CultureCache& Cache() {
    static CultureCache cache;
    return cache;
}

icu::Locale IcuLocale(const std::string& tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(tag, status);
    return U_FAILURE(status) ? icu::Locale::forLanguageTag(kFallbackTag, status) : loc;
}

// Callers hold the cache mutex.
const icu::number::LocalizedNumberFormatter& NumberFormatterFor(const std::string& tag,
                                                                int decimals) {
    auto& numbers = Cache().numbers;
    auto key = std::make_pair(tag, decimals);
    auto it = numbers.find(key);
    if (it == numbers.end()) {
        // Always grouped, as the fixed-point-with-separators form groups even four-digit numbers
        // in locales whose plain style would not.
        auto f = icu::number::NumberFormatter::withLocale(IcuLocale(tag))
                     .precision(icu::number::Precision::fixedFraction(decimals))
                     .grouping(UNUM_GROUPING_ON_ALIGNED);
        it = numbers.emplace(std::move(key), std::move(f)).first;
    }
    return it->second;
}

DateFormats* DateFormatsFor(const std::string& tag) {
    auto& dates = Cache().dates;
    auto it = dates.find(tag);
    if (it != dates.end()) return &it->second;
    DateFormats f;
    f.format.reset(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kShort, icu::DateFormat::kMedium, IcuLocale(tag)));
    if (!f.format) {
        Log::Error("No date-time format for locale " + tag + ".");
        return nullptr;
    }
    f.format->setLenient(false);
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.format.get())) {
        f.parse.reset(static_cast<icu::SimpleDateFormat*>(simple->clone()));
        icu::UnicodeString pattern;
        f.parse->toPattern(pattern);
        UnifySpaces(pattern);
        f.parse->applyPattern(pattern);
        f.parse->setLenient(false);
    }
    return &dates.emplace(tag, std::move(f)).first->second;
}

std::unique_ptr<icu::SimpleDateFormat> IsoFormat(const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern),
                                                     icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("No ISO date-time format: ") + u_errorName(status));
        return nullptr;
    }
    f->adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
    f->setLenient(false);
    return f;
}

// Callers hold the cache mutex.
IsoFormats& IsoFormatsOnce() {
    IsoFormats& iso = Cache().iso;
    if (!iso.write) {
        iso.write = IsoFormat(u"yyyy-MM-dd'T'HH:mm:ss'Z'");
        iso.readSeconds = IsoFormat(u"yyyy-MM-dd'T'HH:mm:ssXXX");
        iso.readMillis = IsoFormat(u"yyyy-MM-dd'T'HH:mm:ss.SSSXXX");
    }
    return iso;
}

// system_clock counts nanoseconds in 64 bits: about the years 1678 to 2261.
std::optional<Culture::TimePoint> FromUDate(UDate ms) {
    constexpr double kLimitMs = 9.2e15;
    if (!std::isfinite(ms) || std::fabs(ms) > kLimitMs) return std::nullopt;
    const auto d = std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(ms)));
    return Culture::TimePoint(std::chrono::duration_cast<Culture::TimePoint::duration>(d));
}

// The whole of `input` read by `f`, or nothing: text left over means the text was something
// else that happened to start like a date.
std::optional<Culture::TimePoint> ParseWhole(const icu::DateFormat& f,
                                             const icu::UnicodeString& input) {
    icu::ParsePosition pos(0);
    const UDate ms = f.parse(input, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return std::nullopt;
    return FromUDate(ms);
}

// `value` with exactly `decimals` decimals as plain digits, rounded half away from zero on the
// exact binary value (1.005 is stored a little below 1.005, so it gives "1.00"; 0.125 gives
// "0.13"). A double that is not a tie lies at least 2^-53 of its size away from one, so 18 more
// digits than wanted decide every case exactly.
std::string RoundedDigits(double value, int decimals) {
    char buf[512];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals + 18);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    const std::size_t point = s.find('.');
    const std::size_t keep = point + 1 + static_cast<std::size_t>(decimals);
    const bool roundUp = s[keep] >= '5';
    s.resize(decimals == 0 ? point : keep);
    if (roundUp) {
        std::size_t i = s.size();
        while (i > 0) {
            --i;
            if (s[i] == '.') continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
            if (i == 0) s.insert(s.begin(), '1');
        }
    }
    // A value that rounds to zero prints without a sign ("-0.00" would read as a debt).
    if (negative && s.find_first_not_of("0.") != std::string::npos) s.insert(s.begin(), '-');
    return s;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

const std::string& Culture::Locale() {
    return CurrentTag();
}

void Culture::SetLocale(std::string_view tag) {
    CurrentTag() = TagOrFallback(tag, "requested");
}

std::string Culture::LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return TagOrFallback(v, (std::string("in ") + name).c_str());
    }
    return kFallbackTag;
}

std::string Culture::FormatNumber(double value, int decimals) {
    return FormatNumber(value, decimals, Locale());
}

std::string Culture::FormatNumber(double value, int decimals, std::string_view localeTag) {
    if (decimals < 0 || decimals > kMaxDecimals) {
        Log::Warning("FormatNumber asked for " + std::to_string(decimals) +
                     " decimals; using the nearest of 0 to " + std::to_string(kMaxDecimals) + ".");
        decimals = decimals < 0 ? 0 : kMaxDecimals;
    }
    const std::string tag(localeTag);
    CultureCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    const bool finite = std::isfinite(value);
    const std::string digits = finite ? RoundedDigits(value, decimals) : std::string();
    if (finite) {
        for (const RecentNumber& r : cache.recentNumbers)
            if (r.decimals == decimals && r.digits == digits && r.tag == tag) return r.text;
    }
    const auto& f = NumberFormatterFor(tag, decimals);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = finite ? f.formatDecimal(digits, status).toString(status)
                                     : f.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("Number formatting failed: ") + u_errorName(status));
        return RoundedDigits(finite ? value : 0.0, decimals);
    }
    std::string utf8 = ToUtf8(text);
    if (finite) {
        cache.recentNumbers[cache.nextRecent] = {tag, decimals, digits, utf8};
        cache.nextRecent = (cache.nextRecent + 1) % cache.recentNumbers.size();
    }
    return utf8;
}

std::string Culture::FormatDateTime(TimePoint t) {
    return FormatDateTime(t, Locale());
}

std::string Culture::FormatDateTime(TimePoint t, std::string_view localeTag) {
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
    const std::string tag(localeTag);
    CultureCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    DateFormats* f = DateFormatsFor(tag);
    if (!f) return {};
    icu::UnicodeString text;
    f->format->format(static_cast<UDate>(ms), text);
    return ToUtf8(text);
}

std::optional<Culture::TimePoint> Culture::ParseDateTime(std::string_view text) {
    return ParseDateTime(text, Locale());
}

std::optional<Culture::TimePoint> Culture::ParseDateTime(std::string_view text,
                                                         std::string_view localeTag) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UnifySpaces(input);
    const std::string tag(localeTag);
    CultureCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    DateFormats* f = DateFormatsFor(tag);
    if (!f || !f->parse) return std::nullopt;
    return ParseWhole(*f->parse, input);
}

std::string Culture::FormatIsoUtc(TimePoint t) {
    const auto ms = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count() * 1000;
    CultureCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    IsoFormats& iso = IsoFormatsOnce();
    if (!iso.write) return {};
    icu::UnicodeString text;
    iso.write->format(static_cast<UDate>(ms), text);
    return ToUtf8(text);
}

std::optional<Culture::TimePoint> Culture::ParseIso(std::string_view text) {
    text = Trim(text);
    // The longest form is 29 characters; anything much longer is not one.
    if (text.size() < 20 || text.size() > 40 || text[4] != '-' || text[10] != 'T')
        return std::nullopt;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    CultureCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    IsoFormats& iso = IsoFormatsOnce();
    for (const auto* f : {iso.readSeconds.get(), iso.readMillis.get()})
        if (f)
            if (auto t = ParseWhole(*f, input)) return t;
    return std::nullopt;
}

void Culture::SetTimeZone(std::string_view zoneId) {
    icu::TimeZone* zone = nullptr;
    if (zoneId.empty()) {
        zone = icu::TimeZone::detectHostTimeZone();
    } else {
        zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
            icu::StringPiece(zoneId.data(), static_cast<int32_t>(zoneId.size()))));
        icu::UnicodeString id;
        if (zone->getID(id) == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) {
            delete zone;
            Log::Warning("Unknown time zone \"" + std::string(zoneId) +
                         "\"; keeping the current one.");
            return;
        }
    }
    CultureCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    icu::TimeZone::adoptDefault(zone);
    cache.dates.clear();  // each formatter copied the old zone when it was built
}

}  // namespace vx
