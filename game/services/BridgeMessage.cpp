/*
 * Turns field lists into JSON object text and back, and applies the remote switch reply to the
 * flags in Const. Reading is strict: Parse refuses a whole reply over one unfit value, and
 * ParseCode accepts nothing beyond an optional minus sign and digits. ApplySwitchResponse does not
 * go through Parse, because its document is nested and wrapped in a JSON string; it reads each
 * "status" through StatusIsOne, which relies on ParseCode. The flags in Const are the state
 * changed here.
 */
#include "game/services/BridgeMessage.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/services/Const.h"

std::string BridgeMessage::Encode(const BridgeFields& fields) {
    // Plain json would sort the keys; the ordered form keeps them as given. Starting from object()
    // makes an empty list encode as {} instead of null.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [key, value] : fields) j[key] = value;
    // Replacing invalid UTF-8 keeps a bad string from throwing; the game only sends ASCII.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<BridgeFields> BridgeMessage::Parse(std::string_view text) {
    if (text.size() > kMaxReplyBytes) return std::nullopt;
    // Parsed without exceptions: a reply that is not JSON yields a discarded value.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    BridgeFields out;
    out.reserve(j.size());
    for (const auto& [key, value] : j.items()) {
        // One value of another type refuses the whole reply: {"cmd":6} gives nullopt, while
        // {"cmd":"6"} gives one field. An empty object gives an empty list, not nullopt.
        if (!value.is_string()) return std::nullopt;
        out.emplace_back(key, value.get<std::string>());
    }
    return out;
}

std::optional<std::string> BridgeMessage::Get(const BridgeFields& fields, std::string_view key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return std::nullopt;
}

std::optional<int> BridgeMessage::ParseCode(std::string_view text) {
    bool negative = false;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        i = 1;
    }
    // Both "" and "-" end here, since neither has a digit.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is 2147483648, one above the int maximum, because the magnitude of the int
        // minimum needs it. Testing after each digit keeps the value below about 21.5 billion, so
        // a long run of digits cannot overflow long long.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative) value = -value;
    // The sign decides the last case: "-2147483648" is accepted, "2147483648" is refused.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string BridgeMessage::ForLog(std::string_view text) {
    constexpr std::size_t kMax = 300;
    std::string out;
    out.reserve(std::min(text.size(), kMax) + 16);
    for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
        // As a signed char, a byte from 0x80 up would be negative and count as a control
        // character; unsigned, UTF-8 text passes through.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Control characters would break the log's one-line-per-entry form.
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (text.size() > kMax) out += "… (" + std::to_string(text.size()) + " bytes)";
    return out;
}

namespace {

// True when the object holds "status" as a string whose decimal value is 1.
bool StatusIsOne(const nlohmann::json& obj, bool& present) {
    // Tells the two kinds of false apart: a readable "0" leaves present true, a missing or
    // unreadable status leaves it false.
    present = false;
    if (!obj.is_object() || !obj.contains("status")) return false;
    const auto& status = obj["status"];
    if (!status.is_string()) {
        vx::Log::Warning("Switch reply: a \"status\" that is not a text was ignored.");
        return false;
    }
    const auto code = BridgeMessage::ParseCode(status.get<std::string>());
    if (!code) {
        vx::Log::Warning("Switch reply: a \"status\" that is not a number was ignored.");
        return false;
    }
    present = true;
    return *code == 1;
}

}  // namespace

bool BridgeMessage::ApplySwitchResponse(std::string_view body) {
    const nlohmann::json outer = nlohmann::json::parse(body, nullptr, false);
    if (outer.is_discarded() || !outer.is_string()) {
        vx::Log::Warning("Switch reply is not a JSON text value: " + ForLog(body));
        return false;
    }
    // Decoding the outer string undoes its escaping, so the text inside is JSON again and needs a
    // second parse.
    const std::string inner = outer.get<std::string>();
    const nlohmann::json doc = nlohmann::json::parse(inner, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        vx::Log::Warning("Switch reply does not hold a JSON object: " + ForLog(inner));
        return false;
    }
    bool present = false;
    // The reply had the right shape, so a status that is missing, unreadable or not 1 still counts
    // as handled.
    if (!StatusIsOne(doc, present)) return true;  // switches stay as they are
    // Set before "data" is examined, so a status of "1" turns this on even when no single switch
    // follows.
    Const::adShow = true;
    if (!doc.contains("data")) return true;
    const auto& data = doc["data"];
    if (!data.is_object()) {
        vx::Log::Warning("Switch reply: \"data\" is not an object; switches left unchanged.");
        return true;
    }
    struct Switch {
        const char* id;
        bool* value;
    };
    const Switch switches[] = {{"1002", &Const::permanent_banner},
                               {"1011", &Const::forceToExit},
                               {"1014", &Const::autoVedio}};
    for (const Switch& s : switches) {
        if (!data.contains(s.id)) continue;
        // StatusIsOne resets present first, so one entry's result never carries over to the next.
        // For "1011", {"status":"1"} sets forceToExit, {"status":"0"} clears it, and a numeric
        // {"status":1} leaves it alone.
        const bool on = StatusIsOne(data[s.id], present);
        // A switch whose entry cannot be read keeps its value rather than turning off.
        if (present) *s.value = on;
    }
    return true;
}
