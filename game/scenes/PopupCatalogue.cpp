/*
 * Lays out the game's popups and decides which of them go under a given screen. BuildPopupsOf
 * walks the kPopups table and runs the builder of each row whose screen matches. A builder gets a
 * popup component and a framed card from MakePopup, fills the card with labels, icons and buttons,
 * and stores the objects that may change later in the popup's m_ fields. Clicks are bound to the
 * popup's methods here, while what those methods do stays in the popup classes. Cards with several
 * states get a content node for each state, which the popup can show or hide.
 */
#include "game/scenes/PopupCatalogue.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioButtons.h"
#include "game/scenes/GalaxyScreenBuilder.h"
#include "game/content/ScreenIcons.h"
#include "game/content/ScreenSounds.h"
#include "game/scenes/PopupBuilder.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/scenes/SocialPopups.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/PopupButtons.h"
#include "game/ui/Popup_AdFailed.h"
#include "game/ui/Popup_CapsuleFound.h"
#include "game/ui/Popup_EarthTransmission.h"
#include "game/ui/Popup_Help.h"
#include "game/ui/Popup_Hospital.h"
#include "game/ui/Popup_LevelUp.h"
#include "game/ui/Popup_LostAstronauts.h"
#include "game/ui/Popup_NotificationPrompt.h"
#include "game/ui/Popup_OfflineIncome.h"
#include "game/ui/Popup_QuitDialog.h"
#include "game/ui/Popup_Settings.h"
#include "game/ui/Popup_VoyagerMessage.h"
#include "game/ui/ButtonLanguage.h"

namespace {

using namespace ScreenWidgets;
using namespace PopupPieces;
namespace Style = ScreenStyle;
using vx::GameObject;
using vx::Image;
using vx::RectTransform;
using vx::Text;
using vx::Transform;

// Pale blue-white ink for text that stands back from the headings: the timer, the credits and the
// level-up caption.
const glm::vec4 kSoft{0.80f, 0.85f, 1.0f, 1.0f};
// Black at 28% opacity: a panel filled with it darkens the card beneath, so it needs no colour of
// its own to match the card.
const glm::vec4 kGlass{0, 0, 0, 0.28f};

// Only the subtitle and the lower action have two versions. The amount and the statistics are
// built straight on the card, outside those nodes, so they stay put when the popup swaps the rest.
void BuildOfflineIncome(Transform* parent) {
    PopupParts f;
    // The look's fields have to be named in the order PopupLook declares them, or the initialiser
    // does not compile. With no ✕ in the corner the title can be wider: 900 less 80 leaves 820,
    // where the default margin of 200 would leave 700.
    auto* popup = MakePopup<Popup_OfflineIncome>(
        parent, "OfflineIncomePopup", Popup::Type::OfflineIncome,
        {.cardSize = {900, 1100}, .title = "欢迎回来!", .closeControl = false, .titleMargin = 80},
        f);
    Transform* card = T(f.card);

    RectTransform* def = Stretched("Default", card);
    Label("Subtitle", T(def), "你不在时, 殖民者赚到了", 44, kTop, {0, -180}, {820, 70}, false);
    popup->m_contentDefault = &def->gameObject();
    RectTransform* dbl = Stretched("Doubled", card);
    Label("Subtitle", T(dbl), "收入翻倍!", 56, kTop, {0, -175}, {820, 80}, true, Style::Gold);
    // The two subtitles lie almost on the same spot, so only one may be active at a time. The card
    // starts with the plain one.
    dbl->gameObject().SetActive(false);
    popup->m_contentDoubled = &dbl->gameObject();

    RectTransform* amount = Fixed("Amount", card, kTop, {760, 170}, {0, -280});
    AddRounded(amount, glm::vec4(0, 0, 0, 0.3f), 60);
    AddIcon(Fixed("CoinIcon", T(amount), kLeft, {130, 130}, {40, 0}, {0, 0.5f}),
            ScreenIcons::Coin());
    popup->m_incomeText = Label("OfflineIncomeText", T(amount), "0", 110, kCentre, {70, 0},
                                {500, 150}, true, Style::Gold);

    RectTransform* stats = Fixed("Stats", card, kTop, {760, 100}, {0, -480});
    AddIcon(Fixed("AstronautIcon", T(stats), kLeft, {80, 80}, {20, 0}, {0, 0.5f}),
            ScreenIcons::Astronaut());
    popup->m_astronautsText =
        Label("OfflineAstronautsText", T(stats), "0", 54, kLeft, {110, 0}, {240, 90});
    // Aligned left, the number keeps its start beside the icon however many digits it grows to.
    popup->m_astronautsText->alignment = vx::TextAnchor::MiddleLeft;
    AddIcon(Fixed("PlanetIcon", T(stats), kCentre, {90, 90}, {70, 0}), ScreenIcons::Planet());
    popup->m_solarSystemsText =
        Label("OfflineSolarSystemsText", T(stats), "1", 54, kCentre, {190, 0}, {150, 90});

    ButtonParts dbl2 =
        Button("double", card, kBottom, {700, 180}, {0, 290}, Style::Green, "双倍", 70);
    // Moves the caption right of the button's middle to make room for the video icon, which takes
    // the stretch from 150 to 260 of the 700 width.
    dbl2.label->transform().SetLocalPosition({50, 0, 0});
    DimWithButton(dbl2,
                  AddIcon(Fixed("VideoIcon", T(dbl2.face), kLeft, {110, 110}, {150, 0}, {0, 0.5f}),
                          ScreenIcons::Video()));
    OnClick(dbl2, popup, &Popup_OfflineIncome::TryDouble);
    popup->m_doubleButton = &dbl2.root->gameObject();
    // Stands in for the double button once the income is doubled, centred on the same height: the
    // button's middle is at 290 + 180/2 = 380 above the card's bottom and this one's at 300 +
    // 160/2 = 380. Keep the two sums equal when moving either.
    RectTransform* doubled = Fixed("IncomeDoubled", card, kBottom, {700, 160}, {0, 300});
    Label("IncomeDoubledText", T(doubled), "已翻倍 ✓", 64, kCentre, {0, 0}, {700, 150}, true,
          Style::Green);
    doubled->gameObject().SetActive(false);
    popup->m_incomeDoubledText = &doubled->gameObject();

    ButtonParts collect =
        Button("collect", card, kBottom, {520, 160}, {0, 90}, Style::Blue, "收集", 64);
    OnClick(collect, popup, &Popup_OfflineIncome::Collect);
    // Collecting gets the coin sound instead of the sound the button came with. The component is
    // used without a null check, so Button must have put a ButtonAudio on its root.
    collect.root->gameObject().GetComponent<ButtonAudio>()->m_upAudio =
        ScreenSounds::Get().CoinsCollected;
}

// Nothing on this card changes after it is built and ClosingButton needs no popup pointer, so the
// result of MakePopup is not kept.
void BuildAdFailed(Transform* parent) {
    PopupParts f;
    MakePopup<Popup_AdFailed>(parent, "AdFailedPopup", Popup::Type::VideoFailed,
                              {.cardSize = {840, 820}, .title = "没有奖励"}, f);
    Emblem(f.card, ScreenIcons::Video(), {1, 0.4f, 0.4f, 0.45f}, -170, Style::DisabledInk);
    Body(T(f.card), "视频没有播完，这次没有获得奖励。\n请稍后再试！", -380, {800, 150}, 44);
    ClosingButton(T(f.card), "ok", kBottom, {420, 160}, {0, 90}, Style::Blue, "好的", 62);
}

void BuildHelp(Transform* parent) {
    PopupParts f;
    MakePopup<Popup_Help>(parent, "HelpPopup", Popup::Type::Help,
                          {.cardSize = {900, 1100}, .title = "怎么玩"}, f);
    Text* body = Body(T(f.card),
                      "点击屏幕，点火发射。\n\n"
                      "圆环缩短时再点一下，点燃下一节助推器：越接近结束才点，助推越强！\n\n"
                      "圆环走完还不点，火箭就会爆炸。\n\n"
                      "助推器用完后，火箭会降落在最近的星球上，宇航员成为那里的居民，"
                      "每秒为你赚取金币。",
                      -180, {780, 860}, 46);
    // The paragraphs start at the box's top edge and share a left margin. The box reaches from 180
    // to 180 + 860 = 1040 below the card's top, so a longer text has little room left on the 1100
    // high card.
    body->alignment = vx::TextAnchor::UpperLeft;
}

// The 30 astronauts are written into the text and not read from a setting, so a change of the
// reward needs a change here and in the translations too.
void BuildHospital(Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_Hospital>(parent, "HospitalPopup", Popup::Type::Hospital,
                                            {.cardSize = {880, 980}, .title = "太空医院"}, f);
    AddIcon(Fixed("Halo", T(f.card), kTop, {380, 380}, {0, -80}), ScreenIcons::Glow(),
            {1, 0.4f, 0.45f, 0.5f});
    const glm::vec4 red(1, 0.26f, 0.3f, 1);
    // The two bars make a cross because their middles meet: 175 + 230/2 = 290 and 253 + 74/2 = 290
    // below the card's top. Moving or resizing one bar means working out the other's offset again.
    AddRounded(Fixed("CrossV", T(f.card), kTop, {74, 230}, {0, -175}), red, 18);
    AddRounded(Fixed("CrossH", T(f.card), kTop, {230, 74}, {0, -253}), red, 18);
    Body(T(f.card), "看一段视频，医院开门：\n30 名宇航员马上登船！", -440);
    OnClick(WatchButton(T(f.card), "获取", 110), popup, &Popup_Hospital::WatchAd);
}

// Without the ✕ the player answers with the card's own buttons: Save for the video, Accept for
// giving up. After a save, the second part offers Accept alone.
void BuildLostAstronauts(Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_LostAstronauts>(
        parent, "LostAstronautsPopup", Popup::Type::LostAstronauts,
        {.cardSize = {900, 1060}, .title = "宇航员失踪了！", .closeControl = false}, f);
    // Runs once for each part, so both have a number label of their own. The labels join
    // m_amountTexts in call order, the default part's first and the saved part's second, and the
    // popup has to write the amount to both for either part to read right.
    auto amount = [&](RectTransform* part, glm::vec4 color) {
        RectTransform* row = Fixed("Amount", T(part), kTop, {620, 190}, {0, -180});
        AddRounded(row, kGlass, 60);
        AddIcon(Fixed("AstronautIcon", T(row), {0, 0.5f}, {140, 140}, {40, 0}),
                ScreenIcons::Astronaut());
        popup->m_amountTexts.emplace_back(
            Label("AmountText", T(row), "0", 110, kCentre, {70, 0}, {380, 160}, true, color));
    };
    RectTransform* def = Part(f.card, "Default", true);
    amount(def, Style::Gold);
    Body(T(def), "名宇航员在爆炸中失踪。\n看视频，把他们留在飞船上！", -410);
    OnClick(WatchButton(T(def), "保留", 250), popup, &Popup_LostAstronauts::Save);
    OnClick(Button("accept", T(def), kBottom, {380, 130}, {0, 80}, Style::Disabled, "放弃", 54),
            popup, &Popup_LostAstronauts::Accept);
    popup->m_contentDefault = &def->gameObject();

    RectTransform* saved = Part(f.card, "Saved", false);
    amount(saved, Style::Green);
    Body(T(saved), "名宇航员回到了飞船，\n下次发射和你一起出发！", -410);
    // Leaving after a save goes through the same Accept as giving up, so that method has to tell
    // the two cases apart by the popup's state and not by the button.
    OnClick(Button("accept", T(saved), kBottom, {480, 170}, {0, 110}, Style::Blue, "继续", 64),
            popup, &Popup_LostAstronauts::Accept);
    popup->m_contentSaved = &saved->gameObject();
}

// The ×2, the timer and the picture belong to the card itself and show in every state; the text
// and button below them come from one of three parts.
void BuildEarthTransmission(Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_EarthTransmission>(
        parent, "EarthTransmissionPopup", Popup::Type::EarthTransmission,
        {.cardSize = {880, 1040}, .title = "地球来电"}, f);
    Emblem(f.card, ScreenIcons::Coin(), {1, 0.85f, 0.3f, 0.5f}, -180);
    Label("Times", T(f.card), "×2", 84, kTop, {150, -250}, {200, 120}, true, Style::Gold);
    RectTransform* timer = Fixed("Timer", T(f.card), kTop, {560, 96}, {0, -400});
    AddRounded(timer, kGlass, 48);
    popup->m_timeText =
        Label("TimeText", T(timer), "", 52, kCentre, {0, 0}, {540, 90}, true, kSoft);

    // "Disabled" means that no doubling is running, not that the button is dead: this part offers
    // the video that starts it. All three parts begin hidden, so the card has no lower half until
    // the popup shows one of them.
    RectTransform* disabled = Part(f.card, "Disabled", false);
    Body(T(disabled), "看一段视频，\n4 小时内收入翻倍！", -530, {760, 160});
    OnClick(WatchButton(T(disabled), "双倍", 110), popup,
            &Popup_EarthTransmission::WatchTransmission);
    popup->m_contentDisabled = &disabled->gameObject();

    // Shown while a doubling runs. Its button calls the same WatchTransmission as the disabled
    // part, and by its text another video starts the time afresh.
    RectTransform* enabled = Part(f.card, "Enabled", false);
    Body(T(enabled), "双倍收入进行中。\n再看一段视频，重新计时！", -530, {760, 160});
    OnClick(WatchButton(T(enabled), "双倍", 110), popup,
            &Popup_EarthTransmission::WatchTransmission);
    popup->m_contentEnabled = &enabled->gameObject();

    RectTransform* doubled = Part(f.card, "Doubled", false);
    Body(T(doubled), "收入已翻倍 ✓", -560, {760, 120}, 68, true, Style::Green);
    popup->m_contentDoubled = &doubled->gameObject();
}

// Unlike the Earth popup, this one starts with its offer visible, so the popup only has to switch
// parts once the reward is given.
void BuildVoyagerMessage(Transform* parent) {
    PopupParts f;
    auto* popup =
        MakePopup<Popup_VoyagerMessage>(parent, "VoyagerMessagePopup", Popup::Type::VoyagerMessage,
                                        {.cardSize = {880, 1040}, .title = "旅行者的讯息"}, f);
    Emblem(f.card, ScreenIcons::Star(), {0.4f, 0.9f, 1, 0.5f}, -180, {0.6f, 0.95f, 1, 1});

    RectTransform* enabled = Part(f.card, "Enabled", true);
    Body(T(enabled), "旅行者带来了远方的讯息。\n看视频，30 分钟内收入 ×5！", -440, {780, 170});
    // Sparkles that take turns around the reward button.
    const glm::vec2 spots[] = {{-360, 290}, {360, 290}, {-360, 110}, {360, 110}};
    // The 4 has to match the number of entries in spots. The sparkles are stored left then right,
    // the upper pair before the lower, so reordering spots also changes the order in which they
    // take turns.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Highlight" + std::to_string(i);
        vx::Image* spark = AddIcon(Fixed(name.c_str(), T(enabled), kBottom, {80, 80}, spots[i]),
                                   ScreenIcons::Star(), Style::Gold);
        // The list holds the sparkles' objects and not their images, so each can be switched on
        // and off as a whole. They are children of the enabled part and vanish with it.
        popup->m_buttonHighlightObjects.emplace_back(&spark->gameObject());
    }
    OnClick(WatchButton(T(enabled), "获取", 110), popup, &Popup_VoyagerMessage::WatchTransmission);
    popup->m_contentEnabled = &enabled->gameObject();

    RectTransform* doubled = Part(f.card, "Doubled", false);
    Body(T(doubled), "旅行者收入已开启 ✓", -520, {760, 120}, 64, true, Style::Green);
    popup->m_contentDoubled = &doubled->gameObject();
}

// The popup's type is HatchFound although its class speaks of a found capsule; code that opens it
// has to ask for that type.
void BuildCapsuleFound(Transform* parent) {
    PopupParts f;
    auto* popup =
        MakePopup<Popup_CapsuleFound>(parent, "CapsuleFoundPopup", Popup::Type::HatchFound,
                                      {.cardSize = {880, 1120}, .title = "发现太空舱"}, f);
    AddIcon(Fixed("Halo", T(f.card), kTop, {440, 440}, {0, -70}), ScreenIcons::Glow(),
            {1, 1, 1, 0.4f});
    // This node and the capsule anchor below stay empty here. They only mark the places where the
    // popup can hang objects of its own, so their 10 by 10 size does not limit what is shown.
    popup->m_satelliteParent =
        &Fixed("SatelliteAnchor", T(f.card), kTop, {10, 10}, {-170, -260})->gameObject();
    popup->m_capsuleParent =
        &Fixed("CapsuleAnchor", T(f.card), kTop, {10, 10}, {-90, -260})->gameObject();
    AddIcon(Fixed("CapsuleIcon", T(f.card), kTop, {230, 230}, {-110, -170}),
            ScreenIcons::Capsule());
    RectTransform* flagFrame = Fixed("FlagFrame", T(f.card), kTop, {230, 160}, {150, -200});
    AddRounded(flagFrame, kGlass, 16);
    Image* flag = AddImage(Fixed("Flag", T(flagFrame), kCentre, {210, 140}, {0, 0}), Style::White);
    // Flags differ in proportions, so the picture is fitted inside its box without stretching. The
    // box is 210 by 140 in a frame of 230 by 160, which leaves a rim of 10 on each side.
    flag->preserveAspect = true;
    popup->m_flag = flag;
    // Built on the card and not in a part, so the name stays visible when the opened part replaces
    // the default one. The text given here is a general "mystery capsule" until the popup sets
    // another.
    popup->m_capsuleName = Label("CapsuleName", T(f.card), "神秘太空舱", 62, kTop, {0, -470},
                                 {780, 100}, true, Style::Gold);

    RectTransform* def = Part(f.card, "Default", true);
    Body(T(def), "一颗卫星带来了一个太空舱。\n看视频，打开舱门！", -580, {780, 160});
    OnClick(WatchButton(T(def), "打开", 110), popup, &Popup_CapsuleFound::OpenHatch);
    popup->m_popupDefault = &def->gameObject();

    RectTransform* opened = Part(f.card, "Opened", false);
    Body(T(opened), "新太空舱归你了！\n把它装到火箭上吧。", -580, {780, 160});
    OnClick(Button("apply", T(opened), kBottom, {520, 180}, {0, 110}, Style::Blue, "装上", 70),
            popup, &Popup_CapsuleFound::ApplyCapsule);
    popup->m_popupOpened = &opened->gameObject();
}

// A switch row of the settings: the same button shows its "on" or "off" face.
template <class Toggle>
GameObject* SwitchRow(RectTransform* card, const char* name, std::string_view caption, float y) {
    // Toggle has to be a component with m_contentEnabled, m_contentDisabled and a Toggle method.
    // The row's node is named after the button: "sound" gives "soundRow".
    RectTransform* row =
        Fixed((std::string(name) + "Row").c_str(), T(card), kTop, {760, 130}, {0, y});
    Label("Caption", T(row), caption, 56, {0, 0.5f}, {20, 0}, {400, 100}, true)->alignment =
        vx::TextAnchor::MiddleLeft;
    ButtonParts b = Button(name, T(row), {1, 0.5f}, {260, 120}, {-10, 0}, Style::Green);
    auto* toggle = b.root->gameObject().AddComponent<Toggle>();
    RectTransform* on = Stretched("On", T(b.face));
    AddLabel(on, "开", 60);
    RectTransform* off = Stretched("Off", T(b.face));
    // The button's own face is green for "on", so the "off" face brings a fill of its own to cover
    // it.
    AddRounded(off, Style::Disabled);
    AddLabel(Stretched("OffLabel", T(off)), "关", 60, true, Style::DisabledInk);
    // Neither face is hidden here, so the toggle component has to show the one that fits the
    // stored setting.
    toggle->m_contentEnabled = &on->gameObject();
    toggle->m_contentDisabled = &off->gameObject();
    // The click holds a checked reference and not the bare pointer, so a tap after the toggle is
    // gone does nothing.
    vx::Ref<Toggle> t(toggle);
    b.button->OnClick.Add([t] {
        if (Toggle* p = t.Get()) p->Toggle();
    });
    // Returns the whole row, caption included, so that a caller can hide a setting without leaving
    // its label behind.
    return &row->gameObject();
}

// The interface language: two choices, each named in its own language, the one in use marked.
void LanguageRow(RectTransform* card, float y) {
    RectTransform* row = Fixed("languageRow", T(card), kTop, {760, 130}, {0, y});
    Label("Caption", T(row), "语言", 50, {0, 0.5f}, {20, 0}, {300, 100}, true)->alignment =
        vx::TextAnchor::MiddleLeft;
    // The choices are 200 wide and their x values 220 apart, which leaves a gap of 20. A third
    // language needs another step of 220 to the left and would run into the caption.
    auto choice = [&](const char* name, const char* caption, float x,
                      InterfaceLanguage::Language language) {
        ButtonParts b = Button(name, T(row), {1, 0.5f}, {200, 120}, {x, 0}, Style::Violet);
        RectTransform* marker = Stretched("Selected", T(b.face));
        AddRounded(marker, Style::Green);
        // Kept out of translation, or the choice would be renamed along with the rest of the
        // interface and a player could no longer find their own language.
        AddLabel(Stretched("Caption", T(b.face)), caption, 50)->localized = false;
        auto* button = b.root->gameObject().AddComponent<ButtonLanguage>();
        button->m_language = language;
        // Both markers are left active here; each ButtonLanguage gets its own marker and language,
        // and has to hide the marker while another language is in use.
        button->m_selectedMarker = vx::Ref<GameObject>(&marker->gameObject());
        vx::Ref<ButtonLanguage> ref(button);
        b.button->OnClick.Add([ref] {
            if (ButtonLanguage* p = ref.Get()) p->Choose();
        });
    };
    choice("language-zh", "中文", -230, InterfaceLanguage::Language::Chinese);
    choice("language-en", "English", -10, InterfaceLanguage::Language::English);
}

void BuildSettings(Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_Settings>(parent, "SettingsPopup", Popup::Type::Settings,
                                            {.cardSize = {880, 1420}, .title = "设置"}, f);
    // A tap on the dimmed screen around the card puts the settings away too.
    popup->m_dimCloseButton = f.dim->gameObject().AddComponent<BetterButton>();
    f.dim->gameObject().AddComponent<PopupCloseButton>();

    SwitchRow<ButtonToggleAudio>(f.card, "sound", "声音", -190);
    // The vibration row is handed to the popup, which can then hide it as a whole; the sound row's
    // object is not kept.
    popup->m_buttonHaptics = SwitchRow<ButtonToggleHaptics>(f.card, "vibration", "振动", -340);
    LanguageRow(f.card, -490);

    auto opener = [&](const char* name, std::string_view caption, float x, Popup::Type type) {
        ButtonParts b =
            Button(name, T(f.card), kTop, {360, 130}, {x, -660}, Style::Violet, caption, 52);
        auto* open = b.root->gameObject().AddComponent<PopupOpenButton>();
        // The parent must be the screen under which kPopups lists the popup to open. Help and
        // NotificationPrompt are both listed under Generic; an opener for a popup of another
        // screen would need that screen here.
        open->m_parent = Popup::Parent::Generic;
        open->m_popup = type;
    };
    opener("help", "怎么玩", -195, Popup::Type::Help);
    opener("notifications", "通知", 195, Popup::Type::NotificationPrompt);

    RectTransform* credits = Fixed("CreditsPanel", T(f.card), kTop, {760, 400}, {0, -800});
    AddRounded(credits, kGlass, 40);
    Label("CreditsTitle", T(credits), "制作人员", 46, kTop, {0, -20}, {700, 80}, true, Style::Gold);
    // Starts with text 0 of the credits; the label is kept in m_credits so that the popup can
    // replace the text.
    Text* names = Label("Credits", T(credits), Popup_Settings::CreditsText(0), 50, kTop, {0, -120},
                        {700, 270}, false, kSoft);
    names->wrap = true;
    names->lineSpacing = 1.3f;
    // Text hangs from the top of its box, so names of one line or of several start at the same
    // height under the heading.
    names->alignment = vx::TextAnchor::UpperCenter;
    popup->m_credits = names;

    // The two buttons are 360 wide with middles at -195 and 195, which leaves 30 between them.
    // They end 1240 + 120 = 1360 below the card's top, 60 short of its 1420 height, so another row
    // needs a taller card.
    ButtonParts achievements = Button("achievements", T(f.card), kTop, {360, 120}, {-195, -1240},
                                      Style::Blue, "成就", 42);
    OnClick(achievements, popup, &Popup_Settings::OpenAchievements);
    popup->m_buttonAchievements = &achievements.root->gameObject();
    ButtonParts leaderboards = Button("leaderboards", T(f.card), kTop, {360, 120}, {195, -1240},
                                      Style::Blue, "排行榜", 42);
    OnClick(leaderboards, popup, &Popup_Settings::OpenLeaderboards);
}

// Still listed in kPopups, so the Generic node holds a popup of this type like the others, with a
// content node but no card or buttons.
void BuildQuitDialog(Transform* parent) {
    // Never shown.
    MakeBarePopup<Popup_QuitDialog>(parent, "QuitDialogPopup", Popup::Type::QuitDialog);
}

void BuildLevelUp(Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_LevelUp>(parent, "LevelUpPopup", Popup::Type::LevelUp,
                                           {.cardSize = {860, 960}, .title = "升级了！"}, f);
    Emblem(f.card, ScreenIcons::Star(), {1, 0.85f, 0.3f, 0.55f}, -180, Style::Gold);
    Label("Caption", T(f.card), "你的新头衔", 46, kTop, {0, -420}, {700, 70}, false, kSoft);
    // The rank's name is left empty here and comes from the popup through m_titleText.
    popup->m_titleText =
        Label("RankTitle", T(f.card), "", 76, kTop, {0, -520}, {780, 120}, true, Style::Gold);
    // The longest titles shrink to stay on the card.
    popup->m_titleText->bestFit = true;
    // Held to one line, the title can only give way in size, from 76 down to 44. With wrapping on
    // it could break into a second line, which the 120 high box has no room for at full size.
    popup->m_titleText->wrap = false;
    popup->m_titleText->minSize = 44;
    popup->m_titleText->maxSize = 76;
    ClosingButton(T(f.card), "ok", kBottom, {460, 170}, {0, 100}, Style::Blue, "太棒了", 64);
}

// The player answers yes or no: there is no ✕, and the two buttons go to separate methods so that
// a refusal can be told from a consent.
void BuildNotificationPrompt(Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_NotificationPrompt>(
        parent, "NotificationPromptPopup", Popup::Type::NotificationPrompt,
        {.cardSize = {860, 820}, .title = "通知", .closeControl = false}, f);
    Body(T(f.card), "金币存满时，\n要不要提醒你回来发射？", -200, {760, 200}, 52);
    OnClick(Button("accept", T(f.card), kBottom, {340, 160}, {-190, 100}, Style::Green, "好的", 60),
            popup, &Popup_NotificationPrompt::Accept);
    OnClick(Button("decline", T(f.card), kBottom, {340, 160}, {190, 100}, Style::Disabled, "不用了",
                   60),
            popup, &Popup_NotificationPrompt::Decline);
}

// Every popup of the game: the screen whose manager it opens under, and its builder. A screen
// builds its popups in this order into its popup node.
struct PopupRecipe {
    // Has to be the type that the builder passes to MakePopup, because that call is what gives the
    // popup its type.
    Popup::Type type;
    Popup::Parent screen;
    void (*build)(Transform* popupNode);
};
// The rows of different screens may be mixed; what counts is the order within a screen. With this
// table Generic gets twelve popups, SolarSystem gets LostAstronauts, Hospital and
// SolarSystemWelcome in that order, and Galaxy gets SolarSystemFound alone.
constexpr PopupRecipe kPopups[] = {
    {Popup::Type::OfflineIncome, Popup::Parent::Generic, &BuildOfflineIncome},
    {Popup::Type::Settings, Popup::Parent::Generic, &BuildSettings},
    {Popup::Type::LevelUp, Popup::Parent::Generic, &BuildLevelUp},
    {Popup::Type::EarthTransmission, Popup::Parent::Generic, &BuildEarthTransmission},
    {Popup::Type::VideoFailed, Popup::Parent::Generic, &BuildAdFailed},
    {Popup::Type::VoyagerMessage, Popup::Parent::Generic, &BuildVoyagerMessage},
    {Popup::Type::HatchFound, Popup::Parent::Generic, &BuildCapsuleFound},
    {Popup::Type::QuitDialog, Popup::Parent::Generic, &BuildQuitDialog},
    {Popup::Type::NotificationPrompt, Popup::Parent::Generic, &BuildNotificationPrompt},
    {Popup::Type::Help, Popup::Parent::Generic, &BuildHelp},
    {Popup::Type::LostAstronauts, Popup::Parent::SolarSystem, &BuildLostAstronauts},
    {Popup::Type::Hospital, Popup::Parent::SolarSystem, &BuildHospital},
    {Popup::Type::SolarSystemWelcome, Popup::Parent::SolarSystem, &BuildSolarSystemWelcome},
    {Popup::Type::SolarSystemFound, Popup::Parent::Galaxy, &BuildSolarSystemFound},
    {Popup::Type::Achievements, Popup::Parent::Generic, &BuildAchievements},
    {Popup::Type::Leaderboards, Popup::Parent::Generic, &BuildLeaderboards},
};

}  // namespace

// Adds to the node without looking at what it already holds, so call it once for each popup node:
// a second call would build the same popups again. A screen with no rows in the table gets
// nothing.
void BuildPopupsOf(Popup::Parent screen, vx::Transform* popupNode) {
    for (const PopupRecipe& recipe : kPopups)
        if (recipe.screen == screen) recipe.build(popupNode);
}
