/*
 * Assembles the interface of the solar-system scene in code: one builder per screen part creates
 * the nodes, adds the component that drives them and fills its fields with the labels, animators
 * and clip names it needs. BuildGenericScreen and BuildIngameScreen call those builders on their
 * canvas, where a later sibling lies over an earlier one, so the order of the calls is also the
 * stacking order. Button presses travel through Bind and Call into methods of the screen
 * components. Clips find their targets by node name, so a node and the paths that mention it must
 * be renamed together. The two public functions hold a BuildScope while the objects are put
 * together.
 */
#include "game/scenes/ScreenBuilder.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenIcons.h"
#include "game/content/ScreenSounds.h"
#include "game/ui/AstronautDisplay.h"
#include "game/ui/ButtonAstronaut.h"
#include "game/ui/ButtonPod.h"
#include "game/economy/CoinDisplay.h"
#include "game/ui/HighscoreLine.h"
#include "game/ui/RankDisplay.h"
#include "game/ui/ScoreDisplay.h"
#include "game/solarsystem/VisualFX.h"
#include "game/scenes/CanvasOrders.h"
#include "game/scenes/CapsuleBuilder.h"
#include "game/scenes/FlightBuilder.h"
#include "game/scenes/PopupCatalogue.h"
#include "game/scenes/SaveNoticeBuilder.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/FadeEffect.h"
#include "game/ui/PausePage.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_DeathEffect.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/GalaxyButtons.h"
#include "game/ui/UI_HUD.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_LandingBonus.h"
#include "game/ui/UI_Main.h"

namespace {

using namespace ScreenWidgets;
namespace Style = ScreenStyle;
using vx::AnimationClip;
using vx::GameObject;
using vx::Image;
using vx::RectTransform;
using vx::Text;
using vx::TrackProperty;

// Appends an action to one of the button's event lists and drops the pointer event, so plain
// methods can be bound. The list passed in decides whether the action runs on press or on click.
// Binding the same action twice puts it in the list twice.
void Bind(BetterButton* button, std::vector<BetterButton::PointerAction>& list,
          std::function<void()> action) {
    (void)button;
    list.push_back([action = std::move(action)](const vx::PointerEvent&) { action(); });
}

// Turns a method without parameters into a callback that holds a vx::Ref to its target instead of
// a bare pointer. The reference is resolved at each call, and when it yields null the call does
// nothing.
template <class C>
std::function<void()> Call(C* target, void (C::*method)()) {
    return [ref = vx::Ref<C>(target), method] {
        if (C* c = ref.Get()) (c->*method)();
    };
}

// ---------------------------------------------------------------------------------------------
// The shared screen.

// The top bar: balance and income on the left, the rank meter in the middle, settings on the right.
UI_HUD* BuildHud(vx::Transform* canvas, UI_Generic* generic) {
    RectTransform* root = Stretched("HUD", canvas);
    auto* hud = root->gameObject().AddComponent<UI_HUD>();
    RectTransform* bar = Node("TopBar", T(root));
    // Anchored to both upper corners, the bar takes the canvas width, and sizeDelta adds nothing
    // to it. With the pivot on its upper edge, its 330 units of height hang down from the top.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1.0f};
    bar->sizeDelta = {0, 330};
    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear = AnimationClip::Create("HudAppear");
    // At 400 the bar sits 70 units beyond its own height of 330, so it starts fully out of view.
    // It drops to -12, slightly too low, then settles at its resting 0. The disappear clip starts
    // from that same 0, so the two can follow each other without a jump.
    appear->SetCurve("TopBar", TrackProperty::PositionY,
                     Keys({{0, 400}, {0.25f, -12}, {0.35f, 0}}));
    auto disappear = AnimationClip::Create("HudDisappear");
    disappear->SetCurve("TopBar", TrackProperty::PositionY,
                        Keys({{0, 0}, {0.08f, -14}, {0.3f, 400}}));
    animator->AddClip(appear);
    animator->AddClip(disappear);
    hud->m_animator = animator;
    // The HUD gets its clips by name, so these strings must equal the names given to Create above.
    hud->m_appearClip = "HudAppear";
    hud->m_disappearClip = "HudDisappear";

    RectTransform* glass = Node("Glass", T(bar));
    glass->Stretch(18, 40, 18, 24);
    AddRounded(glass, Style::Bar, 44, true);  // taps on the bar never launch the rocket

    // Balance.
    RectTransform* coins = Fixed("Coins", T(bar), kTopLeft, {400, 110}, {44, -58}, {0, 1});
    // A radius of 55 is half the 110 height, which rounds the ends into a full pill.
    AddRounded(coins, glm::vec4(0, 0, 0, 0.35f), 55);
    AddIcon(Fixed("CoinIcon", T(coins), kLeft, {96, 96}, {8, 0}, {0, 0.5f}), ScreenIcons::Coin());
    Text* balance = Label("CoinsText", T(coins), "0", 66, kLeft, {116, 2}, {280, 100});
    balance->alignment = vx::TextAnchor::MiddleLeft;
    // Parented to the bar and not to the coin pill, so the income line stays still while the pill
    // shakes.
    Text* perHour = Label("IncomePerHourText", T(bar), "", 42, kTopLeft, {172, -176}, {300, 60},
                          true, Style::Gold);
    perHour->alignment = vx::TextAnchor::MiddleLeft;
    // A child of the income text, so the sign moves and hides together with the number.
    Label("Plus", &perHour->transform(), "+", 42, kLeft, {-34, 0}, {30, 60}, true, Style::Gold)
        ->alignment = vx::TextAnchor::MiddleRight;
    auto* shake = coins->gameObject().AddComponent<vx::AnimationPlayer>();
    auto refused = AnimationClip::Create("CoinsRefused");
    // The keys are absolute X positions, not offsets: 44 is where the coin pill was placed above,
    // and the swing goes 20 right, 20 left, 14 right, 12 left and back to 44. If the pill is
    // moved, these numbers must move with it. The empty path means the object that carries the
    // player.
    refused->SetCurve(
        "", TrackProperty::PositionX,
        Keys({{0, 44}, {0.05f, 64}, {0.1f, 24}, {0.15f, 58}, {0.2f, 32}, {0.28f, 44}}));
    // The balance goes from red back to its normal white over 0.4 seconds, a little longer than
    // the 0.28 seconds of shaking.
    refused->SetGradient("CoinsText", vx::Gradient::TwoColors(Style::Red, Style::White), 0, 0.4f);
    shake->AddClip(refused);
    auto* coinDisplay = coins->gameObject().AddComponent<CoinDisplay>();
    coinDisplay->m_resourceText = balance;
    coinDisplay->m_resourcePerHourText = perHour;
    coinDisplay->m_animation = shake;

    // Rank: the badge with its number, the title and the meter toward the next rank.
    RectTransform* rank = Fixed("Rank", T(bar), kTop, {460, 250}, {60, -40}, {0.5f, 1});
    auto* rankDisplay = rank->gameObject().AddComponent<RankDisplay>();
    RectTransform* badge = Fixed("RankBadge", T(rank), kTopLeft, {124, 124}, {0, 0}, {0, 1});
    AddIcon(Fixed("BadgeGlow", T(badge), kCentre, {200, 200}, {0, 0}), ScreenIcons::Glow(),
            glm::vec4(1, 0.85f, 0.3f, 0.5f));
    AddIcon(Stretched("BadgeStar", T(badge)), ScreenIcons::Star(), Style::Gold);
    rankDisplay->m_rankNumber = Label("RankNumberText", T(badge), "1", 50, kCentre, {0, -4},
                                      {120, 80}, true, glm::vec4(0.35f, 0.18f, 0.02f, 1));
    rankDisplay->m_rankNumber->outline = false;
    Text* title = Label("RankNameText", T(rank), "", 48, kTopLeft, {136, -6}, {330, 64});
    title->alignment = vx::TextAnchor::MiddleLeft;
    // Rank names differ in length, so the text may shrink from 48 down to 28 to stay inside its
    // 330 units.
    title->bestFit = true;
    title->minSize = 28;
    title->maxSize = 48;
    rankDisplay->m_nameText = title;
    RectTransform* meter = Fixed("Meter", T(rank), kTopLeft, {320, 44}, {138, -78}, {0, 1});
    rankDisplay->m_meterContent = &meter->gameObject();
    AddRounded(meter, glm::vec4(0, 0, 0, 0.5f), 22);
    RectTransform* fill = Node("MeterFill", T(meter));
    fill->Stretch(5, 5, 5, 5);
    // The meter is 44 high with a radius of 22. Inset by 5 on each side, the fill is 34 high, so a
    // radius of 17 keeps its ends parallel to the meter's.
    Image* fillImg = AddRounded(fill, glm::vec4(0.35f, 0.92f, 0.55f, 1), 17);
    // Progress is shown by revealing the image from the left through fillAmount, from 0 for empty
    // to 1 for full. The node keeps its size, so its round shape is not squeezed.
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    fillImg->fillOrigin = Image::kOriginLeft;
    fillImg->fillAmount = 0;
    rankDisplay->m_populationSlider = fillImg;
    rankDisplay->m_fill = &fill->gameObject();
    rankDisplay->m_populationText =
        Label("PopulationText", T(meter), "0/30", 32, kCentre, {0, 1}, {320, 44});
    // Placed on the badge, so the level-up effect belongs to the star and not to the whole rank
    // block.
    auto* levelUp = badge->gameObject().AddComponent<VisualFX>();
    rankDisplay->m_levelUpFX = levelUp;
    // The colony of this solar system, under the meter.
    RectTransform* colony = Fixed("Colony", T(rank), kTopLeft, {320, 50}, {138, -136}, {0, 1});
    AddIcon(Fixed("ColonyIcon", T(colony), kLeft, {46, 46}, {0, 0}, {0, 0.5f}),
            ScreenIcons::Astronaut());
    Text* colonyText = Label("ColonyText", T(colony), "0/1000", 36, kLeft, {56, 0}, {260, 50});
    colonyText->alignment = vx::TextAnchor::MiddleLeft;
    colony->gameObject().AddComponent<AstronautDisplay>()->m_astronautCountText = colonyText;

    // Settings.
    ButtonParts settings = Button("settings", T(bar), kTopRight, {124, 124}, {-44, -58},
                                  glm::vec4(0.28f, 0.32f, 0.55f, 1));
    // The gear joins the button's ink group, so it changes colour together with the button when
    // that is disabled.
    DimWithButton(settings, AddIcon(Fixed("Gear", T(settings.face), kCentre, {80, 80}, {0, 0}),
                                    ScreenIcons::Gear()));
    Bind(settings.button, settings.button->m_eventsOnClick,
         Call(generic, &UI_Generic::OpenSettings));
    return hud;
}

// A short toast near the top that pops in, stays a moment and fades.
vx::AnimationPlayer* BuildNotice(vx::Transform* canvas, const char* name, std::string_view text,
                                 glm::vec4 color, Text** label) {
    // The notice is 120 high and centred 420 below the top, so it covers 360 to 480 and clears the
    // 330 of the top bar. The centre pivot makes the pop grow evenly in all directions.
    RectTransform* root = Fixed(name, canvas, kTop, {760, 120}, {0, -420}, kCentre);
    // The alpha track of the clip below drives this component, so it has to sit on the same object
    // as the player.
    root->gameObject().AddComponent<vx::CanvasGroup>();
    AddRounded(root, glm::vec4(glm::vec3(color) * 0.85f, 0.95f), 60);
    Text* t = Label("NoticeText", T(root), text, 54, kCentre, {0, 2}, {720, 110});
    // Callers with a fixed text pass null. The level notice asks for the label because its number
    // has to change.
    if (label) *label = t;
    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    // The clip name is built from the notice's name: "NotEnoughCoins" gives "NotEnoughCoinsShow".
    auto clip = AnimationClip::Create(std::string(name) + "Show");
    clip->SetCurve("", TrackProperty::ScaleX, Keys({{0, 0.4f}, {0.12f, 1.1f}, {0.2f, 1}}));
    clip->SetCurve("", TrackProperty::ScaleY, Keys({{0, 0.4f}, {0.12f, 1.1f}, {0.2f, 1}}));
    // Fully visible after 0.1 seconds, held until 1.3 and gone at 1.6, so the whole notice lasts
    // 1.6 seconds.
    clip->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 0}, {0.1f, 1}, {1.3f, 1}, {1.6f, 0}}));
    animator->AddClip(clip);
    root->gameObject().SetActive(false);
    return animator;
}

// The component sits on the root and the visible page is its Content child. Hiding the page
// switches off the child and leaves the object with the PausePage active, so it can bring the page
// back.
PausePage* BuildPausePage(vx::Transform* canvas) {
    RectTransform* root = Stretched("PausePage", canvas);
    auto* page = root->gameObject().AddComponent<PausePage>();
    RectTransform* content = Stretched("Content", T(root));
    page->m_content = &content->gameObject();
    // The full-screen dim is a raycast target, so taps beside the button stop here instead of
    // reaching the controls behind the page.
    AddImage(Stretched("Dim", T(content)), Style::Dim, true);
    Label("PauseTitle", T(content), "暂停", 120, kCentre, {0, 260}, {800, 170});
    ButtonParts cont =
        Button("continue", T(content), kCentre, {560, 190}, {0, -20}, Style::Blue, "继续", 72);
    Bind(cont.button, cont.button->m_eventsOnClick, Call(page, &PausePage::Continue));
    content->gameObject().SetActive(false);
    return page;
}

// Keeps the snow in front of whichever camera shows the world.
class FollowMainCamera : public vx::Component {
  public:
    // Measured in the camera's own axes, because LateUpdate turns it by the camera's rotation
    // before adding it. With an unrotated camera at the origin the object lands at (0, 6, 14), and
    // when the camera turns the point swings round with it.
    glm::vec3 offset{0, 6, 14};
    void LateUpdate() override {
        // The main camera is looked up each time, so a switch to another camera is followed. While
        // there is none, the object keeps its last position.
        if (vx::Camera* cam = vx::Camera::Main())
            transform().SetPosition(cam->transform().Position() +
                                    cam->transform().Rotation() * offset);
    }
};

// Builds the tint on a canvas of its own, so CanvasOrder::Death places it against the other
// screens independently of the order of siblings in the generic canvas.
UI_DeathEffect* BuildDeathEffect(vx::Transform* parent) {
    vx::Canvas* canvas = vx::Canvas::Create("DeathCanvas", CanvasOrder::Death);
    canvas->transform().SetParent(parent, false);
    RectTransform* root = Stretched("DeathEffect", &canvas->transform());
    auto* death = root->gameObject().AddComponent<UI_DeathEffect>();
    RectTransform* tint = Stretched("DeathTint", T(root));
    death->m_fadeImage = AddImage(tint, glm::vec4(0));
    // Both colours share nearly the same hue, and mainly the alpha changes, from 0 to 0.5 in 1.2
    // seconds. Starting from a transparent version of the tint avoids passing through another
    // colour on the way.
    death->m_startColor = glm::vec4(0.35f, 0.02f, 0.12f, 0.0f);
    death->m_endColor = glm::vec4(0.32f, 0.02f, 0.12f, 0.5f);
    death->m_fadeTime = 1.2f;

    // The snow is a world object without a parent here, not a part of the canvas. FollowMainCamera
    // is what keeps it in view.
    GameObject* snow = GameObject::Create("DeathSnow");
    snow->AddComponent<FollowMainCamera>();
    auto* ps = snow->AddComponent<vx::ParticleSystem>();
    // The emitter must stay silent until the death effect, which receives it below, starts it.
    ps->playOnAwake = false;
    ps->looping = true;
    ps->duration = 4;
    // At 24 particles a second living 5 to 7 seconds, about 120 to 168 are in the air once the
    // emission has settled. Raising the rate or the lifetime raises that number in proportion.
    ps->rateOverTime = 24;
    ps->startLifetime = {5, 7};
    ps->startSpeed = {0.4f, 1.2f};
    ps->startSize = {0.08f, 0.2f};
    ps->startColor = {glm::vec4(1, 1, 1, 0.9f), glm::vec4(0.85f, 0.9f, 1, 0.7f)};
    ps->gravityModifier = 0.05f;
    ps->shape = vx::ParticleShape::Sphere;
    ps->shapeRadius = 12;
    // Flakes already emitted keep their place in the world while the emitter moves along with the
    // camera. In local space the whole cloud would be dragged with it.
    ps->simulationSpace = vx::SimulationSpace::World;
    death->m_particleSnow = ps;
    return death;
}

void BuildFade(UI_Generic* generic, vx::Transform* canvas) {
    RectTransform* root = Stretched("Fade", canvas);
    auto* fade = root->gameObject().AddComponent<FadeEffect>();
    RectTransform* image = Stretched("FadeImage", T(root));
    fade->m_fadeImage = AddImage(image, glm::vec4(0, 0, 0, 1), true);  // no taps while black
    // The image starts switched off, otherwise the opaque black would cover the screen and take
    // the taps from the first frame. It is a child, so the FadeEffect on the root stays active.
    image->gameObject().SetActive(false);
    generic->m_fadeFX = fade;
}

// Builds the shared screen under one UI_Generic object and fills in its references. The calls that
// take the canvas run from the lowest layer to the highest: top bar, notices, tutorial, popups,
// pause page, save notice, fade. Moving one of them changes what covers what, and the fade comes
// last so that it covers the others.
UI_Generic* BuildGenericScreen() {
    GameObject* genericObj = GameObject::Create("UI_Generic");
    auto* generic = genericObj->AddComponent<UI_Generic>();
    // The manager carries the same parent value as the popups built for it below, and the two must
    // stay equal.
    genericObj->AddComponent<PopupManager>()->m_parent = Popup::Parent::Generic;
    vx::Canvas* canvas = vx::Canvas::Create("GenericCanvas", CanvasOrder::Generic);
    canvas->transform().SetParent(&genericObj->transform(), false);
    vx::Transform* c = &canvas->transform();
    // Given the root object and not the canvas, because the death effect brings its own canvas.
    // Its position among these calls therefore does not affect the stacking.
    generic->m_deathEffect = BuildDeathEffect(&genericObj->transform());
    BuildHud(c, generic);
    Text* levelText = nullptr;
    generic->m_notEnoughCoinsAnimation =
        BuildNotice(c, "NotEnoughCoins", "没有足够的金币", Style::Red, nullptr);
    generic->m_levelRequirementNotification =
        BuildNotice(c, "LevelRequired", "需要 2 级", Style::Violet, &levelText);
    // BuildNotice filled levelText on the way, so this assignment has to come after the call.
    generic->m_levelRequirementText = levelText;
    BuildTutorialView(c);
    BuildPopupsOf(Popup::Parent::Generic, T(Stretched("GenericPopups", c)));
    generic->m_pausePage = BuildPausePage(c);
    BuildSaveNotice(c);  // above popups and pause page: it must stay in sight
    BuildFade(generic, c);
    return generic;
}

// ---------------------------------------------------------------------------------------------
// The in-flight screen.

ButtonAstronaut* BuildAstronautButton(vx::Transform* shop) {
    ButtonParts b = Button("astronaut", shop, kBottom, {390, 330}, {-320, 60}, Style::Blue);
    auto* buy = b.root->gameObject().AddComponent<ButtonAstronaut>();
    // Bound to the press and not to the click, so adding astronauts starts as soon as the finger
    // lands.
    Bind(b.button, b.button->m_eventsOnDown, Call(buy, &ButtonAstronaut::StartAdd));
    vx::Transform* face = T(b.face);
    DimWithButton(
        b, AddIcon(Fixed("Icon", face, kTop, {140, 140}, {0, -14}), ScreenIcons::Astronaut()));
    RectTransform* counter = Fixed("Counter", face, kTop, {360, 54}, {0, -158});
    // The text component goes directly on the Counter node, so the counter and its label are one
    // object.
    Text* aboard = AddLabel(counter, "在船上: 0", 40);
    DimWithButton(b, aboard);
    RectTransform* price = Fixed("Price", face, kBottom, {300, 80}, {0, 22});
    DimWithButton(b, AddIcon(Fixed("CoinIcon", T(price), kLeft, {64, 64}, {10, 0}, {0, 0.5f}),
                             ScreenIcons::Coin()));
    Text* cost = Label("AstronautCostText", T(price), "0", 58, kLeft, {84, 0}, {210, 80});
    cost->alignment = vx::TextAnchor::MiddleLeft;
    DimWithButton(b, cost);
    // Takes the same place as the price, 300 by 80 at the button's lower edge, so the two are
    // alternatives and this one starts hidden. It is left out of the dimming, which keeps it gold
    // on a disabled button.
    Text* full =
        Label("FullText", face, "满员", 56, kBottom, {0, 22}, {300, 80}, true, Style::Gold);
    full->gameObject().SetActive(false);
    buy->m_counterContent = &counter->gameObject();
    buy->m_astronautCountText = aboard;
    // This renames the Counter object itself, the one m_counterContent refers to. A lookup by the
    // name "Counter" no longer finds it after this line.
    aboard->gameObject().SetName("AstronautsAboardText");
    buy->m_priceContent = &price->gameObject();
    buy->m_astronautCostText = cost;
    buy->m_fullText = full;
    return buy;
}

// The counterpart of the astronaut button: same size and height, mirrored to x 320. It has a fixed
// caption where the other has a counter, and no text for a full rocket.
void BuildPodButton(vx::Transform* shop) {
    ButtonParts b = Button("pod", shop, kBottom, {390, 330}, {320, 60}, Style::Orange);
    auto* buy = b.root->gameObject().AddComponent<ButtonPod>();
    // Buys on the press, like the astronaut button, not on the release.
    Bind(b.button, b.button->m_eventsOnDown, Call(buy, &ButtonPod::BuyPod));
    vx::Transform* face = T(b.face);
    DimWithButton(b,
                  AddIcon(Fixed("Icon", face, kTop, {140, 140}, {0, -14}), ScreenIcons::Rocket()));
    DimWithButton(b, Label("PodCaption", face, "+1 助推器", 40, kTop, {0, -158}, {360, 54}));
    RectTransform* price = Fixed("Price", face, kBottom, {300, 80}, {0, 22});
    DimWithButton(b, AddIcon(Fixed("CoinIcon", T(price), kLeft, {64, 64}, {10, 0}, {0, 0.5f}),
                             ScreenIcons::Coin()));
    Text* cost = Label("PodCostText", T(price), "0", 58, kLeft, {84, 0}, {210, 80});
    cost->alignment = vx::TextAnchor::MiddleLeft;
    DimWithButton(b, cost);
    buy->m_priceText = cost;
    // The sound is fetched once, while building, so ScreenSounds has to be filled before this
    // screen is built.
    buy->m_podPurchased = ScreenSounds::Get().PodPurchased;
}

UI_Main* BuildMainScreen(vx::Transform* canvas, UI_Ingame*) {
    RectTransform* root = Stretched("UI_Main", canvas);
    auto* main = root->gameObject().AddComponent<UI_Main>();
    RectTransform* content = Stretched("MainContent", T(root));
    main->m_content = &content->gameObject();
    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear = AnimationClip::Create("MainAppear");
    // The content rests at 0 and starts 700 units lower. The galaxy button reaches up to 440 (230
    // plus its height of 210), so that distance takes it below the edge. The clip rises to 16
    // before it settles, and the disappear clip runs the way back.
    appear->SetCurve("MainContent", TrackProperty::PositionY,
                     Keys({{0, -700}, {0.28f, 16}, {0.38f, 0}}));
    auto disappear = AnimationClip::Create("MainDisappear");
    disappear->SetCurve("MainContent", TrackProperty::PositionY,
                        Keys({{0, 0}, {0.08f, 14}, {0.35f, -700}}));
    animator->AddClip(appear);
    animator->AddClip(disappear);
    main->m_animator = animator;
    main->m_appearClip = "MainAppear";
    main->m_disappearClip = "MainDisappear";

    // The shop buttons are children of the content and not of the root, so they slide with the
    // clips above and vanish with m_content.
    RectTransform* shop = Stretched("Shop", T(content));
    main->m_astronautButton = BuildAstronautButton(T(shop));
    BuildPodButton(T(shop));

    // Fits between the two purchase buttons. They are 390 wide and centred at -320 and 320, which
    // leaves a gap from -125 to 125, and this button's 210 units leave 20 free on each side.
    ButtonParts galaxy = Button("galaxy", T(shop), kBottom, {210, 210}, {0, 230}, Style::Violet);
    DimWithButton(galaxy, AddIcon(Fixed("Icon", T(galaxy.face), kCentre, {150, 150}, {0, 6}),
                                  ScreenIcons::Planet()));
    auto* galaxyDoor = galaxy.root->gameObject().AddComponent<ButtonGalaxy>();
    Bind(galaxy.button, galaxy.button->m_eventsOnClick, Call(galaxyDoor, &ButtonGalaxy::GoToGalaxy));
    // Attached to the button's root and not to its face, so the badge does not dip when the button
    // is pressed. The centre pivot keeps it on the corner while it pulses.
    RectTransform* badge = Fixed("Badge", T(galaxy.root), {1, 1}, {60, 60}, {8, 8}, kCentre);
    AddRounded(badge, Style::Red, 30);
    AddLabel(badge, "!", 42);
    badge->gameObject().SetActive(false);
    galaxyDoor->m_notification = &badge->gameObject();
    // A second player on this object: Button() already added one for the press clips, and the
    // pulse gets its own so that the two do not share a player.
    auto* pulse = galaxy.root->gameObject().AddComponent<vx::AnimationPlayer>();
    // The scale begins and ends at 1, so the 0.8 second loop repeats without a visible jump.
    auto attention = ScaleClip("Attention", "Badge", {{0, 1}, {0.4f, 1.25f}, {0.8f, 1}});
    attention->SetWrap(vx::ClipWrap::Loop);
    pulse->AddClip(attention);
    galaxyDoor->m_animation = pulse;
    // Sits under the galaxy button: it covers the heights 90 to 174, and the galaxy button begins
    // at 230.
    ButtonParts privacy = Button("privacy", T(shop), kBottom, {180, 84}, {0, 90},
                                 glm::vec4(0.2f, 0.24f, 0.45f, 0.9f), "隐私", 40);
    Bind(privacy.button, privacy.button->m_eventsOnClick, Call(main, &UI_Main::Click_YinsiButton));
    BuildCapsulesButton(T(shop), main);
    return main;
}

ScoreDisplay* BuildScoreDisplay(vx::Transform* canvas) {
    RectTransform* root = Fixed("ScoreDisplay", canvas, kTop, {1080, 520}, {0, -360});
    auto* score = root->gameObject().AddComponent<ScoreDisplay>();
    // Here the content is the object that carries the component itself, not a child as on the
    // pause page. Deactivating it deactivates the ScoreDisplay's own object too.
    score->m_content = &root->gameObject();

    // The rows are stacked by hand from the top of the 520 high root: total 0 to 170, best 180 to
    // 260, notification 280 to 400, earnings 410 to 520. Making one row taller means shifting
    // those below it.
    RectTransform* total = Fixed("TotalScore", T(root), kTop, {1000, 170}, {0, 0});
    Label("TotalCaption", T(total), "总得分", 46, kTop, {0, 0}, {400, 60});
    score->m_totalScore = Label("TotalScoreText", T(total), "0", 104, kTop, {0, -50}, {800, 120});
    score->m_totalScoreContent = &total->gameObject();

    RectTransform* best = Fixed("BestScore", T(root), kTop, {600, 80}, {0, -180});
    Label("BestCaption", T(best), "最好", 44, kCentre, {-80, 0}, {160, 70}, true, Style::Gold);
    score->m_textBestScore = Label("BestScoreText", T(best), "0", 50, kCentre, {110, 0}, {240, 70});
    score->m_textBestScore->alignment = vx::TextAnchor::MiddleLeft;
    score->m_bestScoreContent = &best->gameObject();

    score->m_notificationText =
        Label("NotificationText", T(root), "", 86, kTop, {0, -280}, {1000, 120}, true, Style::Gold);

    // Centred at 465 with a height of 110, so the pill covers 410 to 520. The centre pivot lets
    // the pop scale from its middle.
    RectTransform* earnings = Fixed("Earnings", T(root), kTop, {560, 110}, {0, -465}, kCentre);
    earnings->gameObject().AddComponent<vx::CanvasGroup>();
    AddRounded(earnings, glm::vec4(0, 0, 0, 0.4f), 55);
    AddIcon(Fixed("CoinIcon", T(earnings), kLeft, {88, 88}, {20, 0}, {0, 0.5f}),
            ScreenIcons::Coin());
    score->m_earningsAmount = Label("EarningsText", T(earnings), "0", 66, kCentre, {40, 0},
                                    {400, 100}, true, Style::Gold);
    auto* animator = earnings->gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear = ScaleClip("EarningsAppear", "", {{0, 0.3f}, {0.18f, 1.12f}, {0.3f, 1}});
    // The appear clip gets an alpha track besides its scale because EarningsDisappear leaves the
    // group at alpha 0. Without it a second showing would stay invisible.
    appear->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 0}, {0.12f, 1}}));
    auto disappear = AlphaClip("EarningsDisappear", "", {{0, 1}, {0.45f, 0}});
    animator->AddClip(appear);
    animator->AddClip(disappear);
    score->m_earningsAnimator = animator;
    score->m_earningsClipAppear = "EarningsAppear";
    score->m_earningsClipDisappear = "EarningsDisappear";
    // Hidden until there are earnings to show. The ScoreDisplay has the animator but not this
    // object as a field, so it reaches the pill through the animator.
    earnings->gameObject().SetActive(false);
    return score;
}

void BuildLandingBonus(vx::Transform* canvas) {
    RectTransform* root = Stretched("LandingBonus", canvas);
    auto* bonus = root->gameObject().AddComponent<UI_LandingBonus>();
    RectTransform* content = Stretched("Content", T(root));
    bonus->m_content = &content->gameObject();
    // Two nested nodes split the work: the holder is handed to UI_LandingBonus for placing, and
    // the clip animates Rise inside it. With a single node the clip's absolute position would
    // overwrite the placement.
    RectTransform* holder = Fixed("LandingBonusAnchor", T(content), kCentre, {600, 160}, {0, 0});
    bonus->m_coinBonusTransform = holder;
    RectTransform* rise = Stretched("Rise", T(holder));
    AddIcon(Fixed("CoinIcon", T(rise), kCentre, {96, 96}, {-150, 0}), ScreenIcons::Coin());
    bonus->m_coinBonusText = Label("LandingBonusText", T(rise), "+0", 100, kCentre, {40, 0},
                                   {420, 150}, true, Style::Gold);
    auto* animator = rise->gameObject().AddComponent<vx::AnimationPlayer>();
    auto clip = AnimationClip::Create("LandingBonusRise");
    // A short rise that starts clear of the rocket's nose and stays under the results above it.
    clip->SetCurve("", TrackProperty::PositionY, Keys({{0, 120}, {0.4f, 140}}));
    clip->SetCurve("", TrackProperty::ScaleX, Keys({{0, 0.3f}, {0.2f, 1.15f}, {0.35f, 1}}));
    clip->SetCurve("", TrackProperty::ScaleY, Keys({{0, 0.3f}, {0.2f, 1.15f}, {0.35f, 1}}));
    animator->AddClip(clip);
    // The component receives no reference to this player, so the clip has to start on its own.
    animator->SetPlayAutomatically(true);
    content->gameObject().SetActive(false);
}

// The share control in the card's corner, and the strip of the finished flight's picture in the
// card's left half (hidden until a picture is taken): inside the card it can never lie over the
// results above or the planet the rocket came down on.
void BuildGameOverShare(UI_GameOver* over, RectTransform* card) {
    ButtonParts share = Button("share", T(card), kTopRight, {110, 110}, {-24, -24}, Style::Blue);
    DimWithButton(share, AddIcon(Fixed("ShareIcon", T(share.face), kCentre, {64, 64}, {0, 0}),
                                 ScreenIcons::Share()));
    Bind(share.button, share.button->m_eventsOnClick, Call(over, &UI_GameOver::Share));
    // The frame is 10 units larger than the picture on each side, which gives a white border. It
    // covers x 30 to 470 of the 1000 wide card, and the restart button begins at 490.
    RectTransform* frame = Fixed("GameOverPicture", T(card), kLeft, {440, 270}, {30, 0});
    AddRounded(frame, Style::White, 16);
    Image* picture = AddImage(Fixed("Picture", T(frame), kCentre, {420, 250}, {0, 0}), Style::White);
    picture->preserveAspect = true;  // a strip of a phone screen is about 1.7 : 1
    // The frame is what gets hidden, while m_picture below refers to the image inside it. Showing
    // the picture therefore means activating its parent.
    frame->gameObject().SetActive(false);
    over->m_picture = picture;
}

UI_GameOver* BuildGameOver(vx::Transform* canvas, UI_Ingame* ingame) {
    RectTransform* root = Stretched("GameOver", canvas);
    auto* over = root->gameObject().AddComponent<UI_GameOver>();
    RectTransform* content = Stretched("Content", T(root));
    over->m_content = &content->gameObject();
    // The fades of the clips below act on this group, so it must share the object with the player.
    // The panel's slide is addressed by the path "Panel" from the same object.
    content->gameObject().AddComponent<vx::CanvasGroup>();
    auto* animator = content->gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear = AnimationClip::Create("GameOverAppear");
    appear->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 0}, {0.3f, 1}}));
    appear->SetCurve("Panel", TrackProperty::PositionY,
                     Keys({{0, -1100}, {0.32f, 20}, {0.45f, 0}}));
    // A clip with single keys at time 0 sets the finished state at once: full alpha and the panel
    // at rest. It has to set both, since the panel may be low and the group transparent when it
    // plays.
    auto appearInstant = AnimationClip::Create("GameOverAppearInstant");
    appearInstant->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 1}}));
    appearInstant->SetCurve("Panel", TrackProperty::PositionY, Keys({{0, 0}}));
    // Leaving only fades and does not move the panel. The next showing has to bring the alpha
    // back, as both appear clips do.
    auto disappear = AlphaClip("GameOverDisappear", "", {{0, 1}, {0.3f, 0}});
    animator->AddClip(appear);
    animator->AddClip(appearInstant);
    animator->AddClip(disappear);
    over->m_animator = animator;
    over->m_appearClip = "GameOverAppear";
    over->m_appearInstantclip = "GameOverAppearInstant";
    over->m_disappearClip = "GameOverDisappear";

    // The dim swallows taps so nothing behind the finished flight reacts.
    AddImage(Stretched("Dim", T(content)), glm::vec4(0.01f, 0.01f, 0.06f, 0.35f), true);
    // A low card along the bottom edge (ScreenLayout::kGameOverPanelReserve): the results hang
    // from the top, and the landed rocket and its planet are framed between the two, which leaves
    // little height on a 3:4 screen.
    RectTransform* panel = Fixed("Panel", T(content), kBottom, {1080, 400}, {0, 0}, {0.5f, 0});
    // Card returns the face and not the outer frame, so what is attached to it below lies on the
    // face and is measured from there.
    RectTransform* card = Card("GameOverCard", T(panel), kBottom, {1000, 330}, {0, 30});
    // Between the picture and the share control; a longer translation shrinks to fit.
    vx::Text* title = Label("GameOverTitle", T(card), "游戏结束", 72, kTop, {170, -30}, {380, 100});
    // The title covers x 480 to 860 of the card: its centre is 500 plus 170 and its width 380. The
    // picture ends at 470 and the share button begins at 866, so the text must shrink instead of
    // growing wider or wrapping.
    title->bestFit = true;
    title->maxSize = 72;
    title->wrap = false;
    ButtonParts restart =
        Button("restart", T(card), kBottom, {480, 150}, {230, 36}, Style::Green, "再来一次", 64);
    // Restarting is handled by the in-flight screen, while sharing goes to the game-over screen
    // itself.
    Bind(restart.button, restart.button->m_eventsOnClick, Call(ingame, &UI_Ingame::Restart));
    BuildGameOverShare(over, card);
    RectTransform* side = Node("SideButtons", T(content));
    over->m_sideButtons = &side->gameObject();
    return over;
}

// Places the pause control in the upper right corner, almost exactly where the top bar has its
// settings button. It returns the root object and not the button component, so the in-flight
// screen can show and hide the control as a whole.
GameObject* BuildPauseButton(vx::Transform* canvas, UI_Ingame* ingame) {
    ButtonParts pause = Button("pause", canvas, kTopRight, {120, 120}, {-44, -60},
                               glm::vec4(0.28f, 0.32f, 0.55f, 0.95f));
    DimWithButton(pause, AddIcon(Fixed("PauseIcon", T(pause.face), kCentre, {70, 70}, {0, 0}),
                                 ScreenIcons::Pause()));
    Bind(pause.button, pause.button->m_eventsOnClick, Call(ingame, &UI_Ingame::OpenPause));
    return &pause.root->gameObject();
}

// Builds the in-flight screen under one UI_Ingame object and hands it the parts it controls. Here
// too the order of the calls is the stacking order, from the tap button at the bottom to the
// popups at the top.
UI_Ingame* BuildIngameScreen() {
    GameObject* ingameObj = GameObject::Create("UI_Ingame");
    auto* ingame = ingameObj->AddComponent<UI_Ingame>();
    ingameObj->AddComponent<PopupManager>()->m_parent = Popup::Parent::SolarSystem;
    vx::Canvas* canvas = vx::Canvas::Create("IngameCanvas", CanvasOrder::Ingame);
    canvas->transform().SetParent(&ingameObj->transform(), false);
    vx::Transform* c = &canvas->transform();
    // Drawn first, hit last: every other control of the screen lies over the tap button.
    BuildFlightTapButton(c);
    // Has to be set before the capsule selection is built further down, which reads it back
    // through Get().
    ingame->m_uiMain = BuildMainScreen(c, ingame);
    BuildFlightBoostMeter(c);
    ingame->m_uiGameOver = BuildGameOver(c, ingame);
    BuildScoreDisplay(c);
    BuildLandingBonus(c);
    BuildTapMarker(c);
    // Over the score: the panel takes the main screen's place before a launch.
    BuildCapsuleSelection(c, ingame->m_uiMain.Get());
    ingame->m_pauseButton = BuildPauseButton(c, ingame);
    // Built last so the popups cover the pause button and the other controls.
    BuildPopupsOf(Popup::Parent::SolarSystem, T(Stretched("IngamePopups", c)));
    return ingame;
}

// The best flight's height in the world: a thin golden line the rocket climbs past.
void BuildHighscoreLine() {
    GameObject* lineObj = GameObject::Create("HighscoreLine");
    auto* line = lineObj->AddComponent<HighscoreLine>();
    // The model is a child, so the component can hide it through m_content while its own object
    // stays active.
    GameObject* content = GameObject::Create("HighscoreLineModel", &lineObj->transform());
    auto* r = content->AddComponent<vx::MeshRenderer>();
    // 260 units wide but only 0.35 high and deep, so it reads as a line across the flight path.
    r->mesh = vx::MeshFactory::Box({260, 0.35f, 0.35f});
    r->material = std::make_shared<vx::Material>(vx::MaterialMode::Additive,
                                                 glm::vec4(1.0f, 0.8f, 0.25f, 0.9f));
    line->m_content = content;
}

}  // namespace

// The scope is declared before the screen is built and ends after the return value has been
// formed, so it covers the whole construction.
UI_Generic* BuildSharedScreen() {
    vx::BuildScope build;
    return BuildGenericScreen();
}

// Builds both screens and the height marker in a single scope, which ends on return when the
// references between the parts are in place. The caller gets the two screen components, and the
// marker is not part of the result.
ScreenObjects BuildSolarSystemScreens() {
    // The screens find their parts among their children when they wake: build them whole first.
    vx::BuildScope build;
    ScreenObjects out;
    // The shared screen first: the in-flight screen's first frame uses its fade.
    out.generic = BuildGenericScreen();
    out.ingame = BuildIngameScreen();
    BuildHighscoreLine();
    return out;
}
