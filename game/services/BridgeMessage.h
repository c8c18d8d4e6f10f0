#pragma once
// The bridge's message format, both ways: one JSON object whose keys and values are all strings,
// written compactly in insertion order ({"cmd":"2","exit":"0"}). Host replies are outside input:
// they are checked field by field and anything else is refused.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using BridgeFields = std::vector<std::pair<std::string, std::string>>;

class BridgeMessage {
  public:
    // Longer replies are refused unread: no reply of the host comes near it.
    static constexpr std::size_t kMaxReplyBytes = 16 * 1024;

    static std::string Encode(const BridgeFields& fields);
    // The fields of a JSON object of strings, in the order written; nothing for anything else
    // (not JSON, not an object, a value that is not a string, too long).
    static std::optional<BridgeFields> Parse(std::string_view text);
    // The value of the first field of that name.
    static std::optional<std::string> Get(const BridgeFields& fields, std::string_view key);
    // A decimal 32-bit integer: an optional '-' and digits only (no spaces, no '+').
    static std::optional<int> ParseCode(std::string_view text);
    // The text shortened for a log line (long or odd replies must not flood the log).
    static std::string ForLog(std::string_view text);

    // The remote switch reply: a JSON string whose content is the switch document. Applies the
    // switches it turns on or off to Const; false (logged) when the reply is not that shape.
    static bool ApplySwitchResponse(std::string_view body);
};
