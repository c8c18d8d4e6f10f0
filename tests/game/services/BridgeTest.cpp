/*
 * Checks the bridge between the game and its host: the command strings it sends, what each reply
 * does to the pending success and failure actions, the delayed reward, and the bounded message
 * logs. Most tests build one bridge, make requests to fill the action slots, then hand a reply to
 * ReceiveJavaMessage directly. Replies sent through the host object instead need an engine step
 * before their effects show. The message logs, the switches and the reward callbacks are static,
 * so the fixture clears them before each test. The two tests at the end need no engine and cover
 * message encoding and code parsing alone.
 */
#include <limits>
#include <optional>
#include <random>

#include "engine/core/Time.h"
#include "game/services/BridgeMessage.h"
#include "tests/game/services/BridgeFixture.h"

namespace servicestest {
namespace {

// Matched as a prefix, so whatever the log line carries after this text does not matter.
const char* const kErro = "======================ReceiveJavaMessage erro ";

int CountStartingWith(const testsupport::LogCapture& log, const std::string& prefix) {
    int n = 0;
    // With a start position of 0, rfind can only match at the first character, which makes this a
    // prefix test that never searches the rest of the line.
    for (const auto& l : log.lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST_F(BridgeTest, RegistersWithTheHostAndSendsInitOnce) {
    AdsManagerInfo* bridge = MakeBridge();
    EXPECT_EQ(AdsManagerInfo::Instance(), bridge);
    EXPECT_NE(host->Listener(), nullptr);
    EXPECT_TRUE(bridge->gameObject().SurvivesLoad());
    // The init message is expected without a Step, because the build scope inside MakeBridge has
    // already closed by the time it returns.
    EXPECT_EQ(host->received, std::vector<std::string>{R"({"cmd":"2","exit":"0"})"});
    EXPECT_EQ(log.Count("==================================checkInit False"), 1);

    // A second bridge object stands down: still one init, still the first bridge.
    MakeBridge();
    // Gives the second bridge a frame in which a second init would show up as another received
    // message.
    Step();
    EXPECT_EQ(AdsManagerInfo::Instance(), bridge);
    EXPECT_EQ(host->received.size(), 1u);
}

TEST_F(BridgeTest, ForceToExitSetBeforeTheBridgeStartsIsSentInTheInit) {
    // Must come before MakeBridge, since the init goes out while the bridge is being created. The
    // flag turns the "exit" value from "0" into "1".
    Const::forceToExit = true;
    MakeBridge();
    EXPECT_EQ(host->received, std::vector<std::string>{R"({"cmd":"2","exit":"1"})"});
}

TEST_F(BridgeTest, AClosedBridgeSendsNothingAndDoesNotRegister) {
    AdsManagerInfo* bridge = MakeBridge(false);
    int fired = 0;
    auto count = [&] { ++fired; };
    bridge->PlayAdsVideo(count);
    bridge->PlayAdsVideoFail(count);
    bridge->AddInsertScreenAds(count);
    bridge->ShowBanner(count);
    bridge->HideBanner(count);
    bridge->Click_Yinsi(count);
    EXPECT_TRUE(host->received.empty());
    EXPECT_EQ(host->Listener(), nullptr);
    EXPECT_FALSE(bridge->hasInit);
    // A closed bridge drops the action along with the message, so no slot is left waiting for a
    // reply that cannot come.
    EXPECT_FALSE(bridge->HasPendingSuccess());
    EXPECT_TRUE(AdsManagerInfo::SentLog().empty());
}

TEST_F(BridgeTest, SendingOperationsWriteTheirCodes) {
    AdsManagerInfo* bridge = MakeBridge();
    // Drops the init message, so the comparison below sees only the six requests.
    host->received.clear();
    // Empty actions are enough here: a request is sent whether or not there is anything to call
    // back.
    bridge->PlayAdsVideo({});
    bridge->PlayAdsVideoFail({});
    bridge->AddInsertScreenAds({});
    bridge->ShowBanner({});
    bridge->HideBanner({});
    bridge->Click_Yinsi({});
    EXPECT_EQ(host->received,
              (std::vector<std::string>{R"({"cmd":"6"})", R"({"cmd":"-6"})", R"({"cmd":"7"})",
                                        R"({"cmd":"10"})", R"({"cmd":"11"})", R"({"cmd":"30"})"}));
}

TEST_F(BridgeTest, RepliesFireOrKeepThePendingActions) {
    struct Case {
        const char* reply;
        bool withSuccess, withFailure;
        int successFired, failureFired;
        bool successLeft, failureLeft;
        bool logsErro;
    };
    // Each row gives the reply, which actions are set beforehand, how often each fires, which
    // slots stay filled, and whether an error line is logged. Code 8 with flag "1" fires success
    // and leaves failure pending, while with flag "0" it fires neither and keeps both. Code 9 with
    // any flag other than "1", or none, fires failure and keeps success. "08" counts as 8 and key
    // order is free. Unknown, missing or badly written codes are ignored silently, but unquoted
    // numbers, nested values and text that is not a plain object of strings log the error.
    const Case cases[] = {
        {R"({"cmd":"8","flag":"1"})", true, true, 1, 0, false, true, false},
        {R"({"cmd":"8","flag":"0"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":"8"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":"8","flag":"1"})", false, true, 0, 0, false, true, false},
        {R"({"cmd":"9","flag":"1"})", true, true, 1, 0, false, true, false},
        {R"({"cmd":"9","flag":"0"})", true, true, 0, 1, true, false, false},
        {R"({"cmd":"9"})", true, true, 0, 1, true, false, false},
        {R"({"cmd":"9","flag":"true"})", true, true, 0, 1, true, false, false},
        {R"({"cmd":"9","flag":"0"})", true, false, 0, 0, true, false, false},
        {R"({"flag":"1","cmd":"08"})", true, true, 1, 0, false, true, false},
        {R"({"cmd":"5","flag":"1"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":"-6","flag":"1"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":"30"})", true, true, 0, 0, true, true, false},
        {R"({"flag":"1"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":"8 ","flag":"1"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":"+8","flag":"1"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":"99999999999","flag":"1"})", true, true, 0, 0, true, true, false},
        {R"({"cmd":8,"flag":"1"})", true, true, 0, 0, true, true, true},
        {R"({"cmd":"8","flag":1})", true, true, 0, 0, true, true, true},
        {R"({"cmd":"9","extra":{"a":"b"}})", true, true, 0, 0, true, true, true},
        {R"(["cmd","8"])", true, true, 0, 0, true, true, true},
        {R"("{\"cmd\":\"8\"}")", true, true, 0, 0, true, true, true},
        {"not json", true, true, 0, 0, true, true, true},
        {"", true, true, 0, 0, true, true, true},
        {R"({"cmd":"8","flag":"1"} trailing)", true, true, 0, 0, true, true, true},
    };
    AdsManagerInfo* bridge = MakeBridge();
    // One bridge serves every row, so a slot left filled by one reply is still filled when the
    // next row begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        int success = 0, failure = 0;
        // Fresh slots for each case: the video request sets success, -6 sets failure.
        bridge->PlayAdsVideo(c.withSuccess ? AdsManagerInfo::Action([&] { ++success; }) : nullptr);
        // Both lambdas capture this round's counters by reference. A slot that survives the round
        // must therefore be overwritten before the next reply, or it would write to variables that
        // no longer exist. Passing nullptr overwrites too: the fourth row expects an empty success
        // slot although the third left it filled.
        bridge->PlayAdsVideoFail(c.withFailure ? AdsManagerInfo::Action([&] { ++failure; })
                                               : nullptr);
        // Cleared after the two requests, so the count below covers only lines logged by the
        // reply.
        log.lines.clear();
        bridge->ReceiveJavaMessage(c.reply);
        EXPECT_EQ(success, c.successFired);
        EXPECT_EQ(failure, c.failureFired);
        EXPECT_EQ(bridge->HasPendingSuccess(), c.successLeft);
        EXPECT_EQ(bridge->HasPendingFailure(), c.failureLeft);
        EXPECT_EQ(CountStartingWith(log, kErro), c.logsErro ? 1 : 0);
    }
}

TEST_F(BridgeTest, AConfirmedVideoPaysTwoSecondsOfGameTimeLaterAndOnlyOnce) {
    AdsManagerInfo* bridge = MakeBridge();
    int paid = 0;
    AdManager::OnRewardedAdSuccess = [&] { ++paid; };
    // The success action does not pay by itself. It starts the bridge's wait, and the payment
    // comes at the end of that wait.
    bridge->PlayAdsVideo([bridge] { bridge->ShowVideoCallBack(); });

    // The host's replies travel through its queue and the registered listener.
    host->Reply(R"({"cmd":"8","flag":"1"})");
    host->Reply(R"({"cmd":"8","flag":"1"})");
    // Neither reply reaches the bridge until a frame runs and delivers what the host has queued.
    Step();
    EXPECT_EQ(log.Count("=============={\"cmd\":\"8\",\"flag\":\"1\"}"), 2);
    EXPECT_EQ(log.Count("等待2秒钟啊啊啊啊啊啊啊啊啊啊啊"), 1);  // the second found the slot empty
    EXPECT_TRUE(bridge->VideoCallbackRunning());

    // Frozen game time holds the reward back.
    vx::Time::SetTimeScale(0);
    // Five seconds is well beyond the two-second wait, so a payment here would mean the wait was
    // not following scaled game time.
    StepSeconds(5);
    EXPECT_EQ(paid, 0);
    vx::Time::SetTimeScale(1);
    // The two steps bracket the deadline: 1.9 s of running time is too early, and 2.1 s in total
    // is past it. The margins leave room for whole frames.
    StepSeconds(1.9f);
    EXPECT_EQ(paid, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(bridge->VideoCallbackRunning());
    // The reward action stays set for a later video.
    EXPECT_TRUE(static_cast<bool>(AdManager::OnRewardedAdSuccess));
    // Longer than a full wait, so a second payment started by the duplicate reply would have
    // arrived by now.
    StepSeconds(3);
    EXPECT_EQ(paid, 1);
}

TEST_F(BridgeTest, AnInterstitialRequestTakesOverTheVideosPendingAction) {
    AdsManagerInfo* bridge = MakeBridge();
    int video = 0, interstitial = 0;
    bridge->PlayAdsVideo([&] { ++video; });
    // Both kinds of request share one success slot, and the later one replaces the earlier. A code
    // 8 reply then fires whatever is in the slot, here the interstitial's action, and the video's
    // is lost.
    bridge->AddInsertScreenAds([&] { ++interstitial; });
    bridge->ReceiveJavaMessage(R"({"cmd":"8","flag":"1"})");
    EXPECT_EQ(video, 0);
    EXPECT_EQ(interstitial, 1);
}

TEST_F(BridgeTest, HostEntryPointsByNameFireTheirSlots) {
    AdsManagerInfo* bridge = MakeBridge();
    int success = 0, failure = 0;
    bridge->PlayAdsVideo([&] { ++success; });
    bridge->PlayAdsVideoFail([&] { ++failure; });
    // The repeated failure call finds its slot already empty, so the count stays at one. The
    // unknown name is ignored without stopping the calls after it, and the last name starts the
    // reward wait directly.
    for (const char* name : {"ReceiveVideoFail", "ReceiveVideoFail", "ReceiveVideoReward",
                             "NoSuchMethod", "ShowVideoCallBack"})
        host->CallGameMethod(name);
    Step();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failure, 1);
    EXPECT_TRUE(bridge->VideoCallbackRunning());
}

TEST_F(BridgeTest, FailedVideoRepliesAreAnnouncedWithoutTouchingTheSlots) {
    AdsManagerInfo* bridge = MakeBridge();
    std::vector<bool> closes;
    // Declared after the vector its handler writes to, so it is destroyed first.
    vx::Subscription sub(AdsManagerInfo::OnVideoClosed, [&](bool paid) { closes.push_back(paid); });
    bridge->PlayAdsVideo([] {});
    bridge->ReceiveJavaMessage(R"({"cmd":"8","flag":"0"})");
    bridge->ReceiveJavaMessage(R"({"cmd":"9","flag":"0"})");
    bridge->ReceiveJavaMessage(R"({"cmd":"8","flag":"1"})");
    // Three replies give exactly two announcements, false and then true, so one of them passes
    // without any.
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
}

TEST_F(BridgeTest, TheLogsKeepTheLastTwentyMessagesEachWay) {
    AdsManagerInfo* bridge = MakeBridge();
    // Together with the init this makes 26 messages sent, more than the 20 that are kept.
    for (int i = 0; i < 25; ++i) bridge->AddInsertScreenAds({});
    for (int i = 0; i < 30; ++i)
        bridge->ReceiveJavaMessage(R"({"cmd":"9","flag":")" + std::to_string(i) + R"("})");
    ASSERT_EQ(AdsManagerInfo::SentLog().size(), 20u);
    EXPECT_EQ(AdsManagerInfo::SentLog().back(), R"({"cmd":"7"})");
    ASSERT_EQ(AdsManagerInfo::ReceivedLog().size(), 20u);
    // The replies carry flags 0 to 29, so the last twenty start at 10: the oldest entries are
    // dropped from the front.
    EXPECT_EQ(AdsManagerInfo::ReceivedLog().front(), R"({"cmd":"9","flag":"10"})");
    // A huge reply is kept short in the log.
    bridge->ReceiveJavaMessage(std::string(100000, 'x'));
    EXPECT_LT(AdsManagerInfo::ReceivedLog().back().size(), 400u);
}

// Random and mutated replies: none may crash, fire more than one action, or fire anything
// unless it is a well-formed code 8 or 9 reply.
TEST_F(BridgeTest, FuzzedRepliesNeverCrashOrPayTwice) {
    AdsManagerInfo* bridge = MakeBridge();
    // A fixed seed gives the same messages on every run, so a failing one can be reproduced.
    std::mt19937 rng(20240611);
    const std::vector<std::string> seeds = {R"({"cmd":"8","flag":"1"})",
                                            R"({"cmd":"9","flag":"0"})",
                                            R"({"cmd":"9"})",
                                            R"({"cmd":"2","exit":"0"})",
                                            R"({"a":"\u00e9\ud83d\ude00"})",
                                            "{}",
                                            "[]",
                                            "null"};
    const std::string alphabet =
        "{}[]\":,\\ 0189-+eE.truefalsnul\x01\xff"
        "\xc3\xa9"
        "cmdflag";
    int successes = 0, failures = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string m;
        switch (rng() % 3) {
            case 0:  // random bytes
                // The length is drawn once, from 0 to 39, so empty messages are tried as well.
                for (int n = rng() % 40; n > 0; --n) m += static_cast<char>(rng() % 256);
                break;
            case 1:  // tokens of the format
                for (int n = rng() % 30; n > 0; --n) m += alphabet[rng() % alphabet.size()];
                break;
            default: {  // a valid message with a few bytes changed, dropped or added
                m = seeds[rng() % seeds.size()];
                // One to three edits. Erasing can empty the string, and the loop must stop then
                // because taking the remainder by a size of zero is undefined.
                for (int n = 1 + rng() % 3; n > 0 && !m.empty(); --n) {
                    const std::size_t at = rng() % m.size();
                    switch (rng() % 3) {
                        case 0:
                            m[at] = alphabet[rng() % alphabet.size()];
                            break;
                        case 1:
                            m.erase(at, 1);
                            break;
                        default:
                            m.insert(at, 1, alphabet[rng() % alphabet.size()]);
                            break;
                    }
                }
            }
        }
        // New counters each round. The two requests below replace both slots, so no action from an
        // earlier round, with references to dead counters, can be fired.
        int s = 0, f = 0;
        bridge->PlayAdsVideo([&] { ++s; });
        bridge->PlayAdsVideoFail([&] { ++f; });
        bridge->ReceiveJavaMessage(m);
        ASSERT_LE(s + f, 1) << m;
        if (s + f == 1) {
            // Parses the message again, apart from the bridge, to confirm that whatever fired an
            // action was well formed and carried code 8 or 9.
            const auto fields = BridgeMessage::Parse(m);
            ASSERT_TRUE(fields) << m;
            const auto code = BridgeMessage::ParseCode(BridgeMessage::Get(*fields, "cmd").value());
            ASSERT_TRUE(code == 8 || code == 9) << m;
        }
        successes += s;
        failures += f;
    }
    // The mutations keep enough messages intact that both paths ran.
    EXPECT_GT(successes, 0);
    EXPECT_GT(failures, 0);
    EXPECT_LE(AdsManagerInfo::ReceivedLog().size(), AdsManagerInfo::kLogLength);
}

TEST(BridgeMessageTest, EncodesCompactlyInInsertionOrder) {
    EXPECT_EQ(BridgeMessage::Encode({{"cmd", "6"}}), R"({"cmd":"6"})");
    EXPECT_EQ(BridgeMessage::Encode({{"cmd", "2"}, {"exit", "0"}}), R"({"cmd":"2","exit":"0"})");
    // "z" stays ahead of "a", so keys are not sorted, and the quote and the backslash in the value
    // are each escaped.
    EXPECT_EQ(BridgeMessage::Encode({{"z", "1"}, {"a", "q\"\\"}}), R"({"z":"1","a":"q\"\\"})");
    const auto back = BridgeMessage::Parse(BridgeMessage::Encode({{"z", "1"}, {"a", "2"}}));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (BridgeFields{{"z", "1"}, {"a", "2"}}));
}

TEST(BridgeMessageTest, CodesAreStrictDecimalIntegers) {
    // An empty optional means the text was refused. The two int limits are accepted and one past
    // the upper limit is not. Leading zeros are allowed and do not mean octal, so "0030" is 30.
    // Spaces, a plus sign, hex, fractions and digits outside ASCII are all refused.
    const struct {
        const char* text;
        std::optional<int> code;
    } cases[] = {{"8", 8},
                 {"-6", -6},
                 {"0030", 30},
                 {"2147483647", 2147483647},
                 {"-2147483648", std::numeric_limits<int>::min()},
                 {"2147483648", {}},
                 {"", {}},
                 {"-", {}},
                 {" 8", {}},
                 {"8 ", {}},
                 {"+8", {}},
                 {"0x8", {}},
                 {"8.0", {}},
                 {"١", {}}};
    for (const auto& c : cases) EXPECT_EQ(BridgeMessage::ParseCode(c.text), c.code) << c.text;
}

}  // namespace
}  // namespace servicestest
