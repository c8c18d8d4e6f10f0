/*
 * Builds the galaxy map's interface in code and hands the finished widgets to the components that
 * run them. BuildGalaxyScreen makes the root with UI_Galaxy and PopupManager, then a canvas whose
 * layers go from back to front: star labels, hint, main panel, popups. The helpers fill the
 * components' m_ fields, whereas animation clips find their targets by object name, so a renamed
 * child needs its clip changed too. The two discovery popups are separate builders that hang their
 * popup under the parent they are given.
 */
#include "game/scenes/GalaxyScreenBuilder.h"

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenIcons.h"
#include "game/ui/ButtonBoostIncome.h"
#include "game/loading/SceneController.h"
#include "game/ui/GalaxyButtons.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/scenes/CanvasOrders.h"
#include "game/scenes/PopupBuilder.h"
#include "game/scenes/PopupCatalogue.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/ButtonToggleInventions.h"
#include "game/ui/PopupButtons.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_SolarSystemFound.h"
#include "game/ui/Popup_SolarSystemWelcome.h"
#include "game/ui/UI_Galaxy.h"
#include "game/ui/UI_GalaxyIndicators.h"
#include "game/ui/UI_Ingame.h"

namespace {

using namespace ScreenWidgets;
using PopupPieces::OnClick;
namespace Style = ScreenStyle;
using vx::GameObject;
using vx::RectTransform;
using vx::Text;
using vx::Transform;

const glm::vec4 kSoft{0.80f, 0.85f, 1.0f, 1.0f};
const glm::vec4 kLabelFace{0.07f, 0.09f, 0.25f, 0.82f};

// --- The labels over the stars --------------------------------------------------------------

Text* Line(const char* name, Transform* parent, std::string_view text, float size, float y,
           glm::vec4 color = Style::White, bool bold = true) {
    // The box is a quarter higher than the font size: size 34 gives 42.5. A negative y goes down
    // from the top edge.
    return Label(name, parent, text, size, kTop, {0, y}, {240, size * 1.25f}, bold, color);
}

// Returns a recipe, not a label: each call of the lambda builds a fresh indicator under the parent
// it gets. It captures nothing, so it can be stored and run after this function has returned.
vx::Prefab IndicatorModel() {
    return [](Transform* parent) -> GameObject* {
        RectTransform* root = Fixed("Indicator", parent, kCentre, {250, 140}, {0, 0}, {0.5f, 0.0f});
        auto* indicator = root->gameObject().AddComponent<UI_SolarSystemIndicator>();
        RectTransform* content = Stretched("Content", T(root));
        indicator->m_content = &content->gameObject();
        // The tap area covers the card.
        vx::Image* area = AddRounded(Stretched("TapArea", T(content)), kLabelFace, 28, true);
        indicator->m_inputArea = area;

        // Normal and Tech are two faces of the same full-size card. Details is a group inside
        // Normal, so hiding it takes away population, income and founding text but leaves the
        // name.
        RectTransform* normal = Stretched("Normal", T(content));
        indicator->m_normalContent = &normal->gameObject();
        indicator->m_planetNameText = Line("Name", T(normal), "", 34, -8, Style::Gold);
        indicator->m_planetNameText->localized = false;  // a name, as the player gave it
        RectTransform* details = Stretched("Details", T(normal));
        indicator->m_hideOnZoomOut = &details->gameObject();
        // Two pairs of icon and number share the row. The astronaut takes 6 to 40 from the left;
        // the coin is anchored to the middle of the 240, so it takes 124 to 156.
        RectTransform* row = Fixed("Row", T(details), kTop, {240, 40}, {0, -54});
        AddIcon(Fixed("AstronautIcon", T(row), {0, 0.5f}, {34, 34}, {6, 0}, {0, 0.5f}), ScreenIcons::Astronaut());
        indicator->m_populationText = Label("Population", T(row), "0", 28, {0, 0.5f}, {44, 0}, {90, 40}, true);
        indicator->m_populationText->alignment = vx::TextAnchor::MiddleLeft;
        AddIcon(Fixed("CoinIcon", T(row), {0.5f, 0.5f}, {32, 32}, {4, 0}, {0, 0.5f}), ScreenIcons::Coin());
        indicator->m_incomeText = Label("Income", T(row), "", 28, {0.5f, 0.5f}, {40, 0}, {100, 40}, true, Style::Gold);
        indicator->m_incomeText->alignment = vx::TextAnchor::MiddleLeft;
        indicator->m_inventionYearText = Line("Founded", T(details), "", 24, -98, kSoft, false);

        RectTransform* tech = Stretched("Tech", T(content));
        indicator->m_techContent = &tech->gameObject();
        AddIcon(Fixed("RocketIcon", T(tech), kTop, {60, 60}, {0, -12}), ScreenIcons::Rocket());
        Text* invention = Label("Invention", T(tech), "", 30, kTop, {0, -78}, {260, 60}, true, Style::Gold);
        invention->wrap = true;
        indicator->m_inventionText = invention;
        // Both faces fill the same area, so a new card starts with this one off.
        tech->gameObject().SetActive(false);

        // The discovery number rides above the card, or on the star when zoomed out.
        RectTransform* index = Fixed("Index", T(content), kBottom, {60, 60}, {-120, 144.2f}, kCentre);
        // The badge's centre is 5 in from the card's left edge (125 - 120) and 4.2 above its top
        // edge (144.2 - 140).
        AddRounded(index, Style::Violet, 32);
        indicator->m_indexText = AddLabel(index, "", 34);
        indicator->m_indexParent = index;

        // The player sits on the root and the clip names Content below it. The pulse ends at scale
        // 1, where it began, so the card is back to normal size after 0.2 s.
        auto* fx = root->gameObject().AddComponent<vx::AnimationPlayer>();
        fx->AddClip(ScaleClip("Toggle", "Content", {{0, 1}, {0.08f, 1.12f}, {0.2f, 1}}));
        indicator->m_toggleFX = fx;
        return &root->gameObject();
    };
}

// The pivot lies a quarter of the height below the card: at 150 high, the card floats 37.5 above
// its position. Component and player are on the root, which stays active while Content is off.
UI_UndiscoveredIndicator* BuildUndiscoveredHint(Transform* parent) {
    RectTransform* root = Fixed("UndiscoveredHint", parent, kCentre, {470, 150}, {0, 0}, {0.5f, -0.25f});
    auto* hint = root->gameObject().AddComponent<UI_UndiscoveredIndicator>();
    RectTransform* content = Stretched("Content", T(root));
    content->gameObject().AddComponent<vx::CanvasGroup>();
    AddRounded(content, kLabelFace, 30);
    Label("HintTitle", T(content), "未知星系", 42, kTop, {0, -14}, {400, 56}, true, Style::Gold);
    Label("HintBody", T(content), "发射星际飞船去发现它", 26, kTop, {0, -80}, {440, 44}, false, kSoft);
    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    // The card pops to 1.08, settles at 1 by 0.25 s, holds until 1.9 s and fades out by 2.2 s. The
    // alpha curve below shares those last two times, so a longer display means moving the keys of
    // both tracks.
    auto clip = ScaleClip("Hint", "Content", {{0, 0.4f}, {0.15f, 1.08f}, {0.25f, 1}, {1.9f, 1}, {2.2f, 0.9f}});
    clip->SetFloatCurve("Content", "CanvasGroup.alpha", Keys({{0, 0}, {0.1f, 1}, {1.9f, 1}, {2.2f, 0}}));
    animator->AddClip(clip);
    hint->m_animation = animator;
    hint->m_content = &content->gameObject();
    content->gameObject().SetActive(false);
    return hint;
}

// --- The main panel -----------------------------------------------------------------------------

void BuildLaunchButton(Transform* panel) {
    // The autoplayer in GameRun finds "launch-ship", "back", "boost" and "claim" by these control
    // names, so renaming one here breaks its trips to the galaxy.
    ButtonParts b = Button("launch-ship", panel, kBottom, {620, 230}, {0, 110}, Style::Green);
    auto* launch = b.root->gameObject().AddComponent<ButtonLaunchGalaxyShip>();
    OnClick(b, launch, &ButtonLaunchGalaxyShip::Launch);
    Transform* face = T(b.face);
    DimWithButton(b, AddIcon(Fixed("RocketIcon", face, {0, 0.5f}, {150, 150}, {30, 8}, {0, 0.5f}),
                             ScreenIcons::Rocket()));
    Text* discover = Label("Discover", face, "发现新星系", 62, {0.5f, 0.5f}, {70, 28}, {420, 90});
    DimWithButton(b, discover);
    launch->m_discoverText = discover;
    // The level requirement has the same size and offset as the discover caption, so only one of
    // them can be readable at a time. The component holds both to switch between them.
    RectTransform* level = Fixed("LevelRequired", face, kCentre, {420, 90}, {70, 28});
    launch->m_levelReqText = Label("LevelText", T(level), "", 58, kCentre, {0, 0}, {420, 90});
    DimWithButton(b, launch->m_levelReqText.Get());
    launch->m_levelReqContent = &level->gameObject();
    RectTransform* price = Fixed("Price", face, kCentre, {300, 70}, {70, -50});
    vx::Image* coin = AddIcon(Fixed("CoinIcon", T(price), {0, 0.5f}, {60, 60}, {10, 0}, {0, 0.5f}),
                              ScreenIcons::Coin());
    launch->m_priceIcon = &coin->gameObject();
    launch->m_priceText = Label("PriceText", T(price), "", 50, {0, 0.5f}, {80, 0}, {220, 70}, true);
    launch->m_priceText->alignment = vx::TextAnchor::MiddleLeft;
    launch->m_priceContent = &price->gameObject();
    // The badge hangs on the button's root, not its face, because the clip below looks for Badge
    // directly under the object with the player. Its centre is 10 outside the corner, so 32 + 10 =
    // 42 of its 64 juts out.
    RectTransform* badge = Fixed("Badge", T(b.root), {1, 1}, {64, 64}, {10, 10}, kCentre);
    AddRounded(badge, Style::Red, 32);
    AddLabel(badge, "!", 44);
    launch->m_notification = &badge->gameObject();
    auto* pulse = b.root->gameObject().AddComponent<vx::AnimationPlayer>();
    auto clip = ScaleClip("Attention", "Badge", {{0, 1}, {0.4f, 1.25f}, {0.8f, 1}});
    // The beat starts and ends at scale 1, so the loop has no jump.
    clip->SetWrap(vx::ClipWrap::Loop);
    pulse->AddClip(clip);
    launch->m_animation = pulse;
}

void BuildBoostButton(Transform* panel, UI_GalaxyMain* main) {
    ButtonParts b = Button("boost", panel, kBottomRight, {230, 230}, {-40, 380}, Style::Orange);
    auto* boost = b.root->gameObject().AddComponent<ButtonBoostIncome>();
    // The handler keeps a Ref and tests it at the click, so a tap after the component is gone does
    // nothing. A captured raw pointer would dangle.
    b.button->m_eventsOnClick.push_back([ref = vx::Ref<ButtonBoostIncome>(boost)](const vx::PointerEvent&) {
        if (ref) ref->OpenBoostPopup();
    });
    Transform* face = T(b.face);
    DimWithButton(b, AddIcon(Fixed("Icon", face, kTop, {100, 100}, {0, -18}), ScreenIcons::Video()));
    DimWithButton(b, Label("Caption", face, "双倍收入", 38, kBottom, {0, 66}, {220, 52}));
    RectTransform* timer = Fixed("Timer", face, kBottom, {220, 48}, {0, 18});
    boost->m_timerContent = vx::Ref<vx::GameObject>(&timer->gameObject());
    boost->m_timerText = vx::Ref<vx::Text>(AddLabel(timer, "", 34, true, Style::Gold));
    main->m_incomeBoostButton = &b.root->gameObject();
}

// Stacks two full-size faces on one button, with the inventions face on at first. New star labels
// start on their Normal face, so these two starting states belong together and should change
// together.
GameObject* BuildToggleButton(Transform* panel) {
    ButtonParts b = Button("labels", panel, kBottomLeft, {230, 230}, {40, 380}, Style::Violet);
    auto* toggle = b.root->gameObject().AddComponent<ButtonToggleInventions>();
    OnClick(b, toggle, &ButtonToggleInventions::Toggle);
    Transform* face = T(b.face);
    RectTransform* inventions = Stretched("Inventions", face);
    AddIcon(Fixed("Icon", T(inventions), kTop, {100, 100}, {0, -18}), ScreenIcons::Rocket());
    Label("Caption", T(inventions), "发明", 36, kBottom, {0, 40}, {224, 56});
    RectTransform* systems = Stretched("SolarSystems", face);
    AddIcon(Fixed("Icon", T(systems), kTop, {100, 100}, {0, -18}), ScreenIcons::Planet());
    Label("Caption", T(systems), "星系", 36, kBottom, {0, 40}, {224, 56});
    systems->gameObject().SetActive(false);
    toggle->m_inventionsContent = &inventions->gameObject();
    toggle->m_solarSystemsContent = &systems->gameObject();
    return &b.root->gameObject();
}

UI_GalaxyMain* BuildMainPanel(Transform* canvas, UI_Galaxy* galaxy) {
    RectTransform* root = Stretched("UI_GalaxyMain", canvas);
    auto* main = root->gameObject().AddComponent<UI_GalaxyMain>();
    RectTransform* panel = Stretched("Panel", T(root));
    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear = vx::AnimationClip::Create("GalaxyMainAppear");
    // The panel rests at y = 0. Its highest buttons reach 380 + 230 = 610 above the bottom edge,
    // so a start at -700 puts them 90 below it. A higher button would need a lower start, and a
    // lower end in the disappear clip.
    appear->SetCurve("Panel", vx::TrackProperty::PositionY, Keys({{0, -700}, {0.28f, 16}, {0.38f, 0}}));
    auto disappear = vx::AnimationClip::Create("GalaxyMainDisappear");
    disappear->SetCurve("Panel", vx::TrackProperty::PositionY, Keys({{0, 0}, {0.08f, 14}, {0.35f, -900}}));
    animator->AddClip(appear);
    animator->AddClip(disappear);
    main->m_animator = animator;
    // The component knows the clips by name, so these strings must equal the ones passed to Create
    // above.
    main->m_appearClip = "GalaxyMainAppear";
    main->m_disappearClip = "GalaxyMainDisappear";

    BuildLaunchButton(T(panel));
    ButtonParts back = Button("back", T(panel), kBottomLeft, {200, 170}, {40, 140}, Style::Blue, "返回", 56);
    back.button->OnClick.Add([] {
        // The manager is looked up at each tap. While the galaxy ship flies the tap is dropped, so
        // the scene is not left in mid flight; with no manager the return goes ahead.
        GalaxySolarSystemManager* m = GalaxySolarSystemManager::Instance();
        if (m && m->GalaxyShipFlying) return;
        SceneController::LoadSolarSystem();
    });
    BuildBoostButton(T(panel), main);
    galaxy->m_toggleInventionsButton = BuildToggleButton(T(panel));
    return main;
}

// --- The popups ---------------------------------------------------------------------------------

}  // namespace

// With closeControl off the popup gets no ✕, so the player leaves it through the claim button.
void BuildSolarSystemFound(vx::Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_SolarSystemFound>(
        parent, "SolarSystemFoundPopup", Popup::Type::SolarSystemFound,
        {.cardSize = {900, 1020}, .title = "发现新星系！", .closeControl = false, .titleMargin = 60}, f);
    PopupPieces::Emblem(f.card, ScreenIcons::Planet(), {0.5f, 0.7f, 1, 0.55f}, -170);
    Label("Caption", T(f.card), "给你的新殖民地起个名字", 44, kTop, {0, -410}, {800, 70}, false, kSoft);
    RectTransform* box = Fixed("NameField", T(f.card), kTop, {760, 140}, {0, -500});
    AddRounded(box, glm::vec4(0.03f, 0.04f, 0.12f, 0.9f), 30, true);
    auto* field = box->gameObject().AddComponent<vx::InputField>();
    RectTransform* textRt = Stretched("Text", T(box));
    // The side insets of 30 keep the text off the rounded ends. The placeholder uses the same
    // ones, so the hint stands where the typed name will.
    textRt->Stretch(30, 0, 30, 0);
    Text* text = textRt->gameObject().AddComponent<Text>();
    text->fontSize = 60;
    text->bold = true;
    text->color = Style::Gold;
    text->localized = false;
    field->textComponent = text;
    RectTransform* phRt = Stretched("Placeholder", T(box));
    phRt->Stretch(30, 0, 30, 0);
    Text* placeholder = phRt->gameObject().AddComponent<Text>();
    placeholder->fontSize = 52;
    placeholder->color = glm::vec4(kSoft.r, kSoft.g, kSoft.b, 0.5f);
    placeholder->SetText("输入名字");
    field->placeholder = placeholder;
    field->caretColor = Style::Gold;
    // The caption below spells out its limit of 24 as text and does not read this constant, so a
    // new limit means changing both.
    field->maxLength = Popup_SolarSystemFound::kMaxNameLength;
    popup->m_nameInputField = field;
    Label("Limit", T(f.card), "最多 24 个字", 32, kTop, {0, -652}, {760, 50}, false, kSoft);
    ButtonParts claim = Button("claim", T(f.card), kBottom, {560, 190}, {0, 70}, Style::Green, "占领！", 76);
    OnClick(claim, popup, &Popup_SolarSystemFound::Claim);
}

void BuildGalaxyScreen() {
    vx::BuildScope build;
    GameObject* galaxyObj = GameObject::Create("UI_Galaxy");
    auto* galaxy = galaxyObj->AddComponent<UI_Galaxy>();
    // This must be the same parent that BuildPopupsOf gets below, as PopupManager::Of looks
    // managers up by it.
    galaxyObj->AddComponent<PopupManager>()->m_parent = Popup::Parent::Galaxy;
    vx::Canvas* canvas = vx::Canvas::Create("GalaxyCanvas", CanvasOrder::Scene);
    canvas->transform().SetParent(&galaxyObj->transform(), false);
    Transform* c = &canvas->transform();
    // Siblings added later lie in front, so the labels come first and the popups last. Another
    // order would let star labels cover buttons or popups.
    RectTransform* labels = Stretched("Indicators", c);
    galaxy->m_indicatorParent = labels;
    galaxy->m_solarSystemIndicatorModel = IndicatorModel();
    galaxy->m_undiscoveredIndicator = BuildUndiscoveredHint(c);
    BuildMainPanel(c, galaxy);
    BuildPopupsOf(Popup::Parent::Galaxy, T(Stretched("GalaxyPopups", c)));
}

void BuildSolarSystemWelcome(vx::Transform* parent) {
    PopupParts f;
    auto* popup = MakePopup<Popup_SolarSystemWelcome>(
        parent, "SolarSystemWelcomePopup", Popup::Type::SolarSystemWelcome,
        {.cardSize = {880, 1060}, .title = "欢迎来到", .closeControl = false}, f);
    popup->m_nameText = Label("Name", T(f.card), "", 84, kTop, {0, -150}, {800, 120}, true, Style::Gold);
    popup->m_nameText->localized = false;
    popup->m_yearText = Label("Year", T(f.card), "", 46, kTop, {0, -270}, {800, 70}, false, kSoft);
    // One parent for halo, rocket and text lets the popup switch the whole block. It ends 350 +
    // 420 = 770 below the card's top and the button starts at 1060 - 90 - 180 = 790, which leaves
    // a gap of 20.
    RectTransform* invention = Fixed("Invention", T(f.card), kTop, {800, 420}, {0, -350});
    popup->m_inventionParent = &invention->gameObject();
    // Halo and rocket share a centre: 20 - 190 and -60 - 110 both give -170. Moving or resizing
    // one means adjusting the other.
    AddIcon(Fixed("Halo", T(invention), kTop, {380, 380}, {0, 20}), ScreenIcons::Glow(), {1, 0.85f, 0.3f, 0.55f});
    AddIcon(Fixed("Model", T(invention), kTop, {220, 220}, {0, -60}), ScreenIcons::Rocket());
    popup->m_inventionText = Label("InventionText", T(invention), "", 52, kBottom, {0, 20}, {780, 80}, true, Style::Gold);
    ButtonParts accept = Button("welcome-accept", T(f.card), kBottom, {520, 180}, {0, 90}, Style::Green, "出发！", 70);
    OnClick(accept, popup, &Popup_SolarSystemWelcome::Accept);
    // With this component the tap closes the popup as well as running Accept.
    accept.root->gameObject().AddComponent<PopupCloseButton>();
}
