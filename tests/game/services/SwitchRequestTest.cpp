/*
 * Checks how the server's switch document changes the static switches in Const, and how the
 * request for it ends when it cannot be made. The first test feeds texts straight to
 * ApplySwitchResponse; the second runs the bridge's request sequence against three host settings.
 * Both compare all four switches at once through Read, so a change to the wrong one shows too.
 */
#include <chrono>

#include "game/services/BridgeMessage.h"
#include "tests/game/services/BridgeFixture.h"

namespace servicestest {
namespace {

struct Switches {
    bool adShow, banner, exit, video;
    bool operator==(const Switches&) const = default;
};
Switches Read() {
    // Filled by position, so the order must match the members of Switches; all are bool, and a
    // swap would still compile.
    return {Const::adShow, Const::permanent_banner, Const::forceToExit, Const::autoVedio};
}
// The server wraps its document in a JSON text value.
std::string Wrapped(const std::string& doc) {
    // Escapes quotes and backslashes only, so {"a":"1"} becomes "{\"a\":\"1\"}". A document with
    // line breaks would need more escaping to be valid JSON.
    std::string out = "\"";
    for (char c : doc) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

TEST(SwitchResponseTest, TheDocumentTurnsSwitchesOnAndOffOnlyWhenItSaysSo) {
    const struct {
        const char* name;
        std::string body;
        // True when the text could be unwrapped and read, even if it turns nothing on: a top
        // status of "0" is accepted and leaves adShow off.
        bool accepted;
        Switches after;  // starting from banner on, the others off
    } cases[] = {
        {"all three",
         Wrapped(
             R"({"status":"1","data":{"1002":{"status":"0"},"1011":{"status":"1"},"1014":{"status":"1"}}})"),
         true,
         {true, false, true, true}},
        {"absent ids keep their value",
         Wrapped(R"({"status":"1","data":{"1014":{"status":"1"}}})"),
         true,
         {true, true, false, true}},
        {"no data", Wrapped(R"({"status":"1"})"), true, {true, true, false, false}},
        {"top status not 1",
         Wrapped(R"({"status":"0","data":{"1011":{"status":"1"}}})"),
         true,
         {false, true, false, false}},
        {"top status a number",
         Wrapped(R"({"status":1,"data":{"1011":{"status":"1"}}})"),
         true,
         {false, true, false, false}},
        {"data not an object",
         Wrapped(R"({"status":"1","data":"1011"})"),
         true,
         {true, true, false, false}},
        {"unreadable entries",
         Wrapped(R"({"status":"1","data":{"1002":"0","1011":{"status":"yes"},"1014":{}}})"),
         true,
         {true, true, false, false}},
        {"bare object",
         R"({"status":"1","data":{"1011":{"status":"1"}}})",
         false,
         {false, true, false, false}},
        {"text that is not JSON", Wrapped("status=1"), false, {false, true, false, false}},
        {"garbage", "<html>502</html>", false, {false, true, false, false}},
        {"empty", "", false, {false, true, false, false}},
    };
    testsupport::LogCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Const::ResetSwitches();
        // Starts on so that a case can show it being turned off; the other three start off to show
        // the opposite.
        Const::permanent_banner = true;
        EXPECT_EQ(BridgeMessage::ApplySwitchResponse(c.body), c.accepted);
        EXPECT_EQ(Read(), c.after);
    }
    Const::ResetSwitches();
}

TEST_F(BridgeTest, SwitchRequestNeedsAPlainServerSettingAndReportsTransferErrors) {
    AdsManagerInfo* bridge = MakeBridge();
    auto run = [&] {
        vx::SequenceHandle h = bridge->StartSequence(bridge->RequestServer());
        // The limit is real time, not stepped time. A request that hangs leaves the loop after 10
        // s and fails the check below instead of blocking the run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (h.IsRunning() && std::chrono::steady_clock::now() < until) Step();
        EXPECT_FALSE(h.IsRunning());
    };

    AdsManagerInfo::m_switchServerHost.clear();
    run();
    EXPECT_EQ(log.Count("No configuration server is set: the switch request is skipped."), 1);

    log.lines.clear();
    // The slash and the query make this more than a host name, so the run must end with the
    // refusal as its last log line.
    AdsManagerInfo::m_switchServerHost = "evil.example/other?x=";
    run();
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("not a plain host name"), std::string::npos);

    // Nothing listens on port 1: the transfer's own error text is logged and nothing changes.
    log.lines.clear();
    AdsManagerInfo::m_switchServerHost = "127.0.0.1:1";
    run();
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(log.levels.back(), vx::LogLevel::Error);
    EXPECT_EQ(Read(), (Switches{false, false, false, false}));
    // The setting is static, so it is emptied again for whatever test runs next.
    AdsManagerInfo::m_switchServerHost.clear();
}

}  // namespace
}  // namespace servicestest
