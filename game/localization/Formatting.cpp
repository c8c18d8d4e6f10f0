#include "game/localization/Formatting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/platform/Culture.h"

namespace {

int SaturateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

struct AbbreviationStep {
    float below;  // the step applies to numbers below this bound
    float divisor;
    int decimals;
    const char* suffix;
};

// Bounds are the float values of the powers of ten, as the numbers compared with them.
constexpr AbbreviationStep kSteps[] = {
    {1e3f, 1.0f, 0, ""},   {1e4f, 1e3f, 2, "K"},  {1e5f, 1e3f, 1, "K"},   {1e6f, 1e3f, 0, "K"},
    {1e7f, 1e6f, 2, "M"},  {1e8f, 1e6f, 1, "M"},  {1e9f, 1e6f, 0, "M"},   {1e10f, 1e9f, 2, "B"},
    {1e11f, 1e9f, 1, "B"}, {1e12f, 1e9f, 0, "B"}, {1e13f, 1e12f, 2, "T"}, {1e14f, 1e12f, 1, "T"},
};

// At least `width` digits, the sign in front of the padding ("-05").
std::string Padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string g_numberLocale;  // empty: the process locale

}  // namespace

void Formatting::SetNumberLocale(std::string_view tag) {
    g_numberLocale = std::string(tag);
}

const std::string& Formatting::NumberLocale() {
    return g_numberLocale.empty() ? vx::Culture::Locale() : g_numberLocale;
}

int Formatting::GetRoundedNumber(float number) {
    if (number < 1000.0f) return SaturateToInt(std::ceil(static_cast<double>(number)));
    float k = 1000000000.0f;
    if (number < 1000000.0f)
        k = 1000.0f;
    else if (number < 1000000000.0f)
        k = 1000000.0f;
    // Two separate float operations: their rounding is part of the result.
    const float quotient = number / k;
    const float product = quotient * k;
    return SaturateToInt(std::trunc(static_cast<double>(product)));
}

std::string Formatting::GetAbbreviatedNumber(float number) {
    for (const AbbreviationStep& step : kSteps) {
        if (number < step.below) {
            const float shown = number / step.divisor;
            return vx::Culture::FormatNumber(static_cast<double>(shown), step.decimals, NumberLocale()) +
                   step.suffix;
        }
    }
    // NaN lands here too (it compares below nothing); it is shown as 0 rather than "NaNT".
    if (std::isnan(number)) return vx::Culture::FormatNumber(0.0, 0, NumberLocale());
    return vx::Culture::FormatNumber(static_cast<double>(number / 1e12f), 0, NumberLocale()) + "T";
}

std::string Formatting::GetTime(float seconds) {
    // Whole milliseconds, rounded half away from zero. A duration beyond any sensible one (or
    // not a number) is clamped instead of overflowing the conversion.
    constexpr double kLimitMs = 9.2e17;
    double ms = static_cast<double>(seconds) * 1000.0;
    if (std::isnan(ms)) ms = 0;
    ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    if (ms > kLimitMs) ms = kLimitMs;
    if (ms < -kLimitMs) ms = -kLimitMs;
    const auto total = static_cast<long long>(ms);
    // Components truncate toward zero, so a negative duration has negative components.
    const long long hours = (total / 3600000) % 24;
    const long long minutes = (total / 60000) % 60;
    const long long secs = (total / 1000) % 60;
    return Padded(hours, 1) + "h " + Padded(minutes, 1) + "m " + Padded(secs, 2) + "s";
}

const std::string& AbbreviatedNumberText::Of(float number) {
    if (const std::string& locale = Formatting::NumberLocale(); locale != m_locale) {
        m_locale = locale;
        m_known = false;
    }
    if (m_known && number >= m_low && number <= m_high) return m_text;
    std::string text = Formatting::GetAbbreviatedNumber(number);
    if (m_known && text == m_text) {
        m_low = std::min(m_low, number);
        m_high = std::max(m_high, number);
    } else {
        m_text = std::move(text);
        m_low = m_high = number;
        m_known = !std::isnan(number);
    }
    if (m_known) Widen(number);
    return m_text;
}

// Reaches out to the values on either side that round to the same shown number, each end
// formatted once to be sure: then all the values between give the text too.
void AbbreviatedNumberText::Widen(float number) {
    float stepLow = -std::numeric_limits<float>::infinity();
    for (const AbbreviationStep& step : kSteps) {
        if (number >= step.below) {
            stepLow = step.below;
            continue;
        }
        const double unit = std::pow(10.0, -step.decimals);
        const double shown = double(number / step.divisor);
        const double nearest = std::floor(shown / unit + 0.5) * unit;
        const float low = std::max(stepLow, float((nearest - 0.49 * unit) * step.divisor));
        const float high = std::min(std::nextafter(step.below, 0.0f),
                                    float((nearest + 0.49 * unit) * step.divisor));
        if (low < m_low && Formatting::GetAbbreviatedNumber(low) == m_text) m_low = low;
        if (high > m_high && Formatting::GetAbbreviatedNumber(high) == m_text) m_high = high;
        return;
    }
}
