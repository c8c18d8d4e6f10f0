/*
 * Plays the phone application on a desktop: commands arrive as JSON in receiveVemraMessage, change
 * a few showing flags and countdowns, and end as queued replies to the game. Update delivers the
 * waiting replies, then moves the countdowns on by unscaled time. Refresh is the one place that
 * copies this state to the overlays, so code that changes a flag or a countdown calls it
 * afterwards. The overlays are built once and from then on switched on and off.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/HostSettings.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vx {

namespace {

// Above every canvas of the game: the host's screens cover the game as a phone's would.
constexpr int kHostSortOrder = 1000;

const glm::vec4 kShade{0.02f, 0.02f, 0.06f, 0.92f};
const glm::vec4 kCard{0.17f, 0.11f, 0.33f, 1.0f};
const glm::vec4 kCardEdge{0.10f, 0.06f, 0.21f, 1.0f};
const glm::vec4 kGold{1.0f, 0.78f, 0.18f, 1.0f};
const glm::vec4 kDim{1.0f, 1.0f, 1.0f, 0.15f};

// Both values go out as JSON strings, in insertion order: ("8", "1") gives {"cmd":"8","flag":"1"}.
std::string ReplyText(std::string_view cmd, std::string_view flag) {
    nlohmann::ordered_json j;
    j["cmd"] = std::string(cmd);
    j["flag"] = std::string(flag);
    return j.dump();
}

RectTransform* Node(const std::string& name, Transform* parent, glm::vec2 size, glm::vec2 pos) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetFixed({0.5f, 0.5f}, size, pos);
    return rt;
}

// The radius set here suits large cards; callers making thin bars override it on the returned
// image, as the interstitial bar does with 20.
Image* Panel(const std::string& name, Transform* parent, glm::vec2 size, glm::vec2 pos,
             glm::vec4 color, Image::Shape shape = Image::Shape::RoundedRect) {
    Image* img = Node(name, parent, size, pos)->gameObject().AddComponent<Image>();
    img->shape = shape;
    img->color = color;
    img->cornerRadius = 48.0f;
    return img;
}

Text* MakeLabel(const std::string& name, Transform* parent, glm::vec2 size, glm::vec2 pos,
                const std::string& text, float fontSize, bool bold) {
    Text* t = Node(name, parent, size, pos)->gameObject().AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->bold = bold;
    t->shadow = true;
    return t;
}

// A full-screen shade that also catches every press meant for the game beneath.
GameObject* Overlay(const std::string& name, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    Image* shade = rt->gameObject().AddComponent<Image>();
    shade->color = kShade;
    // Starts hidden; Refresh switches it on once the matching flag is set.
    rt->gameObject().SetActive(false);
    return &rt->gameObject();
}

// A card with a darker lower edge, as the game's own panels have.
Transform* Card(Transform* parent, glm::vec2 size, glm::vec2 pos) {
    // Same size as the card but 14 units lower, so a strip of that height is what shows of it. The
    // returned transform is the card's, which makes it the parent of the content.
    Panel("Edge", parent, size, pos + glm::vec2(0, -14), kCardEdge);
    return &Panel("Card", parent, size, pos, kCard)->transform();
}

}  // namespace

// The cast also fails when the current activity is another kind of host; a new DesktopHost then
// takes its place as the current one.
DesktopHost* DesktopHost::Install() {
    if (auto* host = dynamic_cast<DesktopHost*>(HostPlayer::currentActivity())) return host;
    Canvas* canvas = Canvas::Create("DesktopHost", kHostSortOrder);
    canvas->gameObject().DontDestroyOnLoad();
    DesktopHost* host = canvas->gameObject().AddComponent<DesktopHost>();
    HostPlayer::SetCurrentActivity(host);
    return host;
}

// The guard keeps a repeated call from building a second set of overlays.
void DesktopHost::Awake() {
    if (!m_videoRoot) BuildOverlays();
}

// Builds the three screens under the host's own transform and keeps references to just the parts
// that Refresh changes later. Positions are relative to the parent node, so children of a card
// move with it.
void DesktopHost::BuildOverlays() {
    Transform* root = &transform();

    // The rewarded video: a countdown ring in a card, and a close control that gives up the
    // reward.
    GameObject* video = Overlay("HostVideo", root);
    m_videoRoot = video;
    Transform* card = Card(&video->transform(), {860, 1000}, {0, 0});
    MakeLabel("VideoTitle", card, {760, 110}, {0, 390}, "奖励视频", 68, true);
    // A dim full ring lies at the same place and size as the gold one, so the part not yet filled
    // remains visible as a track.
    Panel("VideoRingBack", card, {420, 420}, {0, 40}, kDim, Image::Shape::Ring)->ringThickness = 30;
    Image* ring = Panel("VideoRing", card, {420, 420}, {0, 40}, kGold, Image::Shape::Ring);
    ring->ringThickness = 30;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::kRadialTop;
    m_videoRing = ring;
    m_videoCountdown = MakeLabel("VideoCountdown", card, {400, 240}, {0, 40}, "", 150, true);
    MakeLabel("VideoHint", card, {760, 90}, {0, -330}, "看完视频即可获得奖励", 46, false);
    Image* close =
        Panel("video-close", card, {130, 130}, {350, 430}, {1, 1, 1, 0.22f}, Image::Shape::Circle);
    // The handler captures this, so the button must not outlive the host; it sits beneath the
    // host's transform.
    close->gameObject().AddComponent<Button>()->OnClick.Add(
        [this](const PointerEvent&) { CloseVideo(); });
    MakeLabel("VideoCloseMark", &close->transform(), {130, 130}, {0, 0}, "×", 84, true);

    // The interstitial: a short pause card with a bar that empties.
    GameObject* inter = Overlay("HostInterstitial", root);
    m_interstitialRoot = inter;
    card = Card(&inter->transform(), {800, 560}, {0, 0});
    MakeLabel("InterstitialTitle", card, {700, 110}, {0, 150}, "休息一下", 68, true);
    MakeLabel("InterstitialHint", card, {700, 90}, {0, 20}, "马上回到太空", 46, false);
    Panel("InterstitialBarBack", card, {600, 40}, {0, -140}, kDim)->cornerRadius = 20;
    // Covers the dim bar exactly; as its fill shrinks, the dim one shows through.
    Image* bar = Panel("InterstitialBar", card, {600, 40}, {0, -140}, kGold);
    bar->cornerRadius = 20;
    bar->fillMethod = Image::FillMethod::Horizontal;
    m_interstitialBar = bar;

    // The privacy terms, with a control that puts them away.
    GameObject* privacy = Overlay("HostPrivacy", root);
    m_privacyRoot = privacy;
    card = Card(&privacy->transform(), {920, 1320}, {0, 0});
    MakeLabel("PrivacyTitle", card, {800, 110}, {0, 540}, "隐私政策", 68, true);
    Text* terms = MakeLabel("PrivacyTerms", card, {800, 860}, {0, 40}, PrivacyTerms(), 40, false);
    terms->alignment = TextAnchor::UpperLeft;
    terms->lineSpacing = 1.25f;
    Image* ok = Panel("privacy-close", card, {440, 140}, {0, -520}, kGold);
    ok->gameObject().AddComponent<Button>()->OnClick.Add(
        [this](const PointerEvent&) { ClosePrivacy(); });
    MakeLabel("PrivacyCloseText", &ok->transform(), {440, 140}, {0, 0}, "我知道了", 52, true);
}

const char* DesktopHost::PrivacyTerms() {
    return "本游戏不收集、不上传任何个人信息。\n"
           "游戏进度、金币和设置只保存在本设备上，卸载游戏即全部删除。\n"
           "游戏不使用定位、通讯录、相机或麦克风。\n"
           "奖励视频只在你点击按钮后播放，你可以随时关闭。\n"
           "如有疑问，请通过应用商店页面联系我们。";
}

// The raw text is recorded before parsing, so Received also holds messages that turn out
// unreadable. The command code must be a JSON string: {"cmd":"6"} starts a video, while {"cmd":6}
// leaves cmd empty and is ignored with a warning, as is text that fails to parse.
void DesktopHost::receiveVemraMessage(const std::string& message) {
    m_received.push_back(message);
    std::string cmd;
    try {
        const nlohmann::json j = nlohmann::json::parse(message);
        if (j.is_object() && j.contains("cmd") && j["cmd"].is_string())
            cmd = j["cmd"].get<std::string>();
    } catch (const nlohmann::json::exception&) {
    }
    if (cmd.empty()) {
        Log::Warning("Desktop host: a command it cannot read was ignored: " + message);
        return;
    }
    if (cmd == "2") {
        ++m_initCount;
    } else if (cmd == "6") {
        StartVideo();
    } else if (cmd == "7") {
        StartInterstitial();
    } else if (cmd == "30") {
        ShowPrivacy();
    }
    // Banners (10, 11) and the other codes have nothing to show on a desktop.
}

// A request during a running video neither restarts it nor earns a reply of its own: the single
// "8" sent when that video ends answers both.
void DesktopHost::StartVideo() {
    if (m_videoShowing) {
        Log::Info("Desktop host: a video is already showing; the new request waits on it.");
        return;
    }
    if (HostSettings::VideoFail) {
        Log::Info("Desktop host: the video failed to load.");
        Reply(ReplyText("8", "0"));
        return;
    }
    // The length is fixed at the start, so a later change of the setting does not distort the
    // ring. With a length of 0 the video still opens, and the next Update completes it.
    m_videoLength = HostSettings::EffectiveVideoSeconds();
    m_videoLeft = m_videoLength;
    m_videoShowing = true;
    Refresh();
}

// Common end for a watched and a closed video. The check and the cleared flag ensure one reply per
// video, even if a close follows the natural end.
void DesktopHost::FinishVideo(bool watched) {
    if (!m_videoShowing) return;
    m_videoShowing = false;
    m_videoLeft = 0;
    Refresh();
    Reply(ReplyText("8", watched ? "1" : "0"));
}

void DesktopHost::CloseVideo() {
    FinishVideo(false);
}

// Either shows the card and replies when it runs out, or replies at once, so each request gets its
// own answer. With a gap of 60 and a card shown at second 100, a request at 130 is too soon (30 <
// 60) and one at 160 is not (60 < 60 is false).
void DesktopHost::StartInterstitial() {
    const bool tooSoon =
        Time::UnscaledTime() - m_lastInterstitialAt < HostSettings::InterstitialMinGapSeconds;
    if (!HostSettings::ShowInterstitials || m_interstitialShowing || m_videoShowing || tooSoon) {
        // Nothing is shown over what is up, or so soon again; the game hears it as closed.
        Reply(ReplyText("9", "1"));
        return;
    }
    const float s = HostSettings::InterstitialSeconds;
    // NaN and negative lengths become 0, which closes the card on the next Update; longer ones are
    // capped at a minute.
    m_interstitialLeft = (std::isnan(s) || s < 0) ? 0.0f : std::min(s, 60.0f);
    m_interstitialShowing = true;
    // Set only when a card is really shown, so refused requests do not push the next one further
    // away.
    m_lastInterstitialAt = Time::UnscaledTime();
    Refresh();
}

void DesktopHost::ShowPrivacy() {
    m_privacyShowing = true;
    Refresh();
}

// One press closes one screen, the video first: with the privacy card open as well, a second press
// is needed for that. During an interstitial the key is reported as handled but closes nothing.
bool DesktopHost::OnBackPressed() {
    if (m_videoShowing) {
        CloseVideo();
        return true;
    }
    if (m_privacyShowing) {
        ClosePrivacy();
        return true;
    }
    return m_interstitialShowing;
}

void DesktopHost::ClosePrivacy() {
    m_privacyShowing = false;
    Refresh();
}

// Replaces the base class's Update, so it has to call DeliverReplies itself or no reply would
// reach the game. The video and interstitial countdowns are independent and can both advance in
// one frame.
void DesktopHost::Update() {
    // Replies queued until now reach the game first; those made below wait for the next frame.
    DeliverReplies();
    // The host runs on the device's clock: pausing the game does not pause its screens.
    const float dt = Time::UnscaledDeltaTime();
    if (m_videoShowing) {
        // Lowered before the test, so a frame longer than the time left finishes the video in that
        // same frame.
        m_videoLeft -= dt;
        if (m_videoLeft <= 0)
            FinishVideo(true);
        else
            Refresh();
    }
    if (m_interstitialShowing) {
        m_interstitialLeft -= dt;
        if (m_interstitialLeft <= 0) {
            m_interstitialShowing = false;
            Reply(ReplyText("9", "1"));
        }
        Refresh();
    }
}

// Can run at any time: each reference is tested before use, and hidden screens keep their old
// texts and fills.
void DesktopHost::Refresh() {
    if (m_videoRoot) m_videoRoot->SetActive(m_videoShowing);
    if (m_interstitialRoot) m_interstitialRoot->SetActive(m_interstitialShowing);
    if (m_privacyRoot) m_privacyRoot->SetActive(m_privacyShowing);
    if (m_videoShowing) {
        // Rounded up, so the count reads 5 at 4.2 seconds left and stays at 1 through the last
        // second. The ring fills as time passes: with 3.75 of 5 seconds left it is 1 - 0.75 = 0.25
        // full.
        if (m_videoCountdown)
            m_videoCountdown->SetText(std::to_string(static_cast<int>(std::ceil(m_videoLeft))));
        if (m_videoRing)
            m_videoRing->fillAmount = m_videoLength > 0 ? 1.0f - m_videoLeft / m_videoLength : 1.0f;
    }
    if (m_interstitialShowing && m_interstitialBar) {
        const float s = HostSettings::InterstitialSeconds;
        // Runs the other way from the ring, from full to empty: 0.75 of 1.5 seconds left gives
        // 0.5. The test for s > 0 avoids a division by zero.
        m_interstitialBar->fillAmount = s > 0 ? m_interstitialLeft / s : 0.0f;
    }
}

}  // namespace vx
