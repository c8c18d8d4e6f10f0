/*
 * Builds the tutorial layer (hints, welcome panels, banner, tapping finger) and the separate tap
 * marker under a given canvas. A piece is built from its nodes and clips, made transparent to
 * taps, handed to TutorialView or TutorialIndicators through a member, and left inactive, so
 * nothing shows until it is activated. Clips address nodes by path: an empty path is the node that
 * holds the player, a name is a child of it. Renaming a node therefore means changing its clips
 * too.
 */
#include "game/scenes/TutorialBuilder.h"

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreenIcons.h"
#include "game/localization/LangMgr.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/ui/TutorialIndicators.h"
#include "game/ui/TutorialTexts.h"
#include "game/ui/TutorialView.h"

namespace {

using namespace ScreenWidgets;
namespace Style = ScreenStyle;
using vx::AnimationClip;
using vx::GameObject;
using vx::Image;
using vx::RectTransform;
using vx::TrackProperty;

// The hints' colour: warm and bright, so they read as "look here" over the blue screens.
constexpr glm::vec4 kHint{1.0f, 0.62f, 0.18f, 0.97f};
constexpr glm::vec4 kHintEdge{0.62f, 0.30f, 0.06f, 1};

// The word is looked up once, while the tree is built, so a label receives the finished text and
// not its key.
std::string Word(const char* key) {
    return LangMgr::Instance().getWord(key);
}

// Hints and panels point at things; taps go through them to what they point at.
void PassTaps(RectTransform* rt) {
    // Reaches the images that exist at the time of the call, so call it after the last child has
    // been added.
    for (Image* img : rt->gameObject().GetComponentsInChildren<Image>(true))
        img->raycastTarget = false;
}

// Bobs a node toward what it points at, for ever, from the moment it is shown.
void AddBob(RectTransform* rt, const char* name, glm::vec2 along, float amplitude) {
    auto* anim = rt->gameObject().AddComponent<vx::AnimationPlayer>();
    auto clip = AnimationClip::Create(name);
    // The keys are absolute positions taken from where the node rests now, so place the node
    // before calling this. An arrow resting at y = 135 with along {0, -1} and amplitude 18 goes to
    // 117 at 0.45 s and is back at 135 at 0.9 s; equal first and last keys let the loop run
    // without a jump.
    const glm::vec2 p = rt->AnchoredPosition();
    const glm::vec2 q = p + along * amplitude;
    clip->SetCurve("", TrackProperty::PositionX, Keys({{0, p.x}, {0.45f, q.x}, {0.9f, p.x}}));
    clip->SetCurve("", TrackProperty::PositionY, Keys({{0, p.y}, {0.45f, q.y}, {0.9f, p.y}}));
    clip->SetWrap(vx::ClipWrap::Loop);
    anim->AddClip(clip);
    anim->SetPlayAutomatically(true);
}

// A hint: a node at the spot it points at, holding a bubble with its text and an arrow from the
// bubble to the spot, which points down when the spot is under the bubble. The bubble may sit
// off to one side so it stays on screen.
RectTransform* BuildHint(vx::Transform* parent, const char* name, const char* textKey,
                         glm::vec2 spot, bool pointsDown, glm::vec2 bubbleSize, float gap,
                         float bubbleShift = 0) {
    // The root is centred on the spot and its children are anchored at the centre, so the offsets
    // below are distances from the spot itself.
    RectTransform* root = Fixed(name, parent, kCentre, {10, 10}, spot);
    const float dir = pointsDown ? 1.0f : -1.0f;  // the bubble sits above the spot when pointing down
    RectTransform* body = Stretched("Body", T(root));
    // The arrow sits in the gap between spot and bubble. For a gap of 230 pointing down its centre
    // is at 115 + 20 = 135, so it covers 80 to 190.
    RectTransform* arrow =
        Fixed("Arrow", T(body), kCentre, {110, 110}, {0, dir * (gap * 0.5f + 20)});
    Image* arrowImg = AddIcon(arrow, ScreenIcons::Arrow(), kHint);
    // The icon points down unturned, so the hints that point up turn it half round.
    if (!pointsDown) arrow->transform().SetLocalEulerAngles({0, 0, 180});
    (void)arrowImg;
    // The bob runs against dir, which is toward the spot on either side. It moves the position in
    // the parent's space, so the half turn above does not reverse it.
    AddBob(arrow, "HintArrowBob", {0, -dir}, 18);
    // Half the bubble's height is added so that its near edge, not its centre, is gap away: with a
    // gap of 230 and a height of 170 the centre is at 315 and the lower edge at 230.
    const float bubbleY = dir * (gap + bubbleSize.y * 0.5f);
    RectTransform* bubble = Card("Bubble", T(body), kCentre, bubbleSize, {bubbleShift, bubbleY}, kHint, kHintEdge);
    Label("HintText", T(bubble), Word(textKey), 46, kCentre, {0, 0},
          {bubbleSize.x - 40, bubbleSize.y - 20});
    PassTaps(root);
    root->gameObject().SetActive(false);
    return root;
}

void BuildBanner(TutorialView* view, vx::Transform* root) {
    RectTransform* banner = Fixed("TutorialBanner", root, kCentre, {940, 210}, {0, -260});
    banner->gameObject().AddComponent<vx::CanvasGroup>();
    AddRounded(banner, glm::vec4(0.04f, 0.05f, 0.16f, 0.72f), 60);
    vx::Text* text = Label("BannerText", T(banner), "", 68, kCentre, {0, 0}, {900, 190}, true,
                           Style::Gold);
    text->lineSpacing = 1.05f;
    auto* anim = banner->gameObject().AddComponent<vx::AnimationPlayer>();
    // The banner grows past full size, to 1.08, and settles at 1 after 0.24 s, while the alpha is
    // full after 0.1 s. The alpha track has an empty path, so it needs the CanvasGroup on this
    // same node.
    auto pop = ScaleClip("BannerPop", "", {{0, 0.6f}, {0.14f, 1.08f}, {0.24f, 1}});
    pop->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 0}, {0.1f, 1}}));
    anim->AddClip(pop);
    PassTaps(banner);
    view->m_defaultText = text;
    view->m_defaultAnimator = anim;
    banner->gameObject().SetActive(false);
}

void BuildFinger(TutorialView* view, vx::Transform* root) {
    // Where the finger taps: under the banner, clear of the rocket and the boost ring.
    RectTransform* spot = Fixed("TutorialFinger", root, kCentre, {260, 260}, {250, -560});
    RectTransform* ripple = Fixed("Ripple", T(spot), kCentre, {200, 200}, {0, 60});
    Image* ring = AddImage(ripple, glm::vec4(1, 1, 1, 0.8f));
    ring->shape = Image::Shape::Ring;
    ring->ringThickness = 14;
    // The pivot is the middle of the top edge, so the scaling in the clip shrinks the hand toward
    // its fingertip and leaves the tip in place.
    RectTransform* hand = Fixed("Hand", T(spot), kTop, {220, 220}, {0, -60}, {0.5f, 1.0f});
    AddIcon(hand, ScreenIcons::Finger());
    auto* anim = spot->gameObject().AddComponent<vx::AnimationPlayer>();
    auto tap = AnimationClip::Create("FingerTap");
    // The offset counts from the top of the spot, 130 above its centre. At -70 the hand's top edge
    // is at 130 - 70 = 60, the ripple's centre, so the finger lands in the middle of the ring.
    // Moving either node means changing these keys.
    tap->SetCurve("Hand", TrackProperty::PositionY,
                  Keys({{0, -40}, {0.28f, -70}, {0.36f, -70}, {0.8f, -40}}));
    tap->SetCurve("Hand", TrackProperty::ScaleX, Keys({{0, 1}, {0.28f, 0.92f}, {0.4f, 0.92f}, {0.8f, 1}}));
    tap->SetCurve("Hand", TrackProperty::ScaleY, Keys({{0, 1}, {0.28f, 0.92f}, {0.4f, 0.92f}, {0.8f, 1}}));
    // The ring stays small until the finger is down, then opens from 0.3 to 1.3 of its size, 260
    // units across. It ends at alpha 0, which hides the jump back to 0.2 when the loop restarts.
    tap->SetCurve("Ripple", TrackProperty::ScaleX, Keys({{0, 0.2f}, {0.3f, 0.3f}, {0.8f, 1.3f}}));
    tap->SetCurve("Ripple", TrackProperty::ScaleY, Keys({{0, 0.2f}, {0.3f, 0.3f}, {0.8f, 1.3f}}));
    tap->SetGradient("Ripple",
                     vx::Gradient::TwoColors(glm::vec4(1, 1, 1, 0.9f), glm::vec4(1, 1, 1, 0)), 0.3f,
                     0.5f);
    tap->SetWrap(vx::ClipWrap::Loop);
    anim->AddClip(tap);
    PassTaps(spot);
    view->m_tutorialFingerObj = &spot->gameObject();
    view->m_tutorialFingerAnim = anim;
    // Must equal the name the clip was created with above, since the view is given the player and
    // this name, not the clip.
    view->m_tutorialFingerClip = "FingerTap";
    spot->gameObject().SetActive(false);
}

void BuildWelcome(TutorialView* view, vx::Transform* root) {
    RectTransform* panel = Fixed("WelcomeTutorial", root, kCentre, {900, 420}, {0, 300});
    panel->gameObject().AddComponent<vx::CanvasGroup>();
    // The card is nested in the panel so that the panel's scale and alpha act on its face and edge
    // together.
    RectTransform* card = Card("Card", T(panel), kCentre, {900, 420}, {0, 0});
    // Hung from the card's top and raised by 90, the glow is centred 60 below that edge and the
    // rocket 55 below it, so the light surrounds the rocket. It is added first to stay behind.
    AddIcon(Fixed("Glow", T(card), kTop, {300, 300}, {0, 90}), ScreenIcons::Glow(),
            glm::vec4(1, 0.85f, 0.35f, 0.6f));
    AddIcon(Fixed("Rocket", T(card), kTop, {170, 170}, {0, 30}), ScreenIcons::Rocket());
    Label("WelcomeTitle", T(card), Word(TutorialTexts::kWelcomeTitle), 66, kCentre, {0, -10},
          {860, 120}, true, Style::Gold);
    Label("WelcomeLine", T(card), Word(TutorialTexts::kWelcomeLine), 50, kCentre, {0, -120},
          {840, 80}, false);
    auto* anim = panel->gameObject().AddComponent<vx::AnimationPlayer>();
    // A small swell to 1.06, then shrinking and fading that end together at 0.4 s. The clip
    // finishes at scale 0.6 and alpha 0 and has no keys that bring the panel back.
    auto hide = ScaleClip("WelcomeHide", "", {{0, 1}, {0.1f, 1.06f}, {0.4f, 0.6f}});
    hide->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 1}, {0.4f, 0}}));
    anim->AddClip(hide);
    PassTaps(panel);
    view->m_welcomeTutorial = &panel->gameObject();
    view->m_welcomeTutorialAnimator = anim;
    panel->gameObject().SetActive(false);
}

void BuildGalaxyWelcome(TutorialView* view, vx::Transform* root) {
    // Covers y 20 to 280 around the centre, while the other welcome panel covers 90 to 510, so the
    // two would overlap if shown together.
    RectTransform* panel = Fixed("HintGalaxyWelcome", root, kCentre, {900, 260}, {0, 150});
    panel->gameObject().AddComponent<vx::CanvasGroup>();
    RectTransform* card = Card("Card", T(panel), kCentre, {900, 260}, {0, 0}, kHint, kHintEdge);
    Label("HintText", T(card), Word(TutorialTexts::kGalaxyWelcome), 54, kCentre, {0, 0},
          {860, 230});
    auto* anim = panel->gameObject().AddComponent<vx::AnimationPlayer>();
    anim->AddClip(AlphaClip("GalaxyHintHide", "", {{0, 1}, {0.5f, 0}}));
    PassTaps(panel);
    view->m_tutorialGalaxyWelcome = &panel->gameObject();
    view->m_galaxyWelcomeAnimator = anim;
    panel->gameObject().SetActive(false);
}

}  // namespace

TutorialView* BuildTutorialView(vx::Transform* canvas) {
    RectTransform* root = Stretched("Tutorial", canvas);
    auto* view = root->gameObject().AddComponent<TutorialView>();
    // The spots the hints point at: the shop buttons' centres, the landed rocket at the middle
    // of the view, the population meter in the top bar.
    view->m_tutorialAddAstronauts =
        &BuildHint(T(root), "HintAddAstronauts", TutorialTexts::kAddAstronauts, {-320, -735}, true,
                   {470, 170}, 230, 20)
             ->gameObject();
    // Its bubble reaches 320 + 215 = 535 to the right. The astronaut hint is shifted by 20 so that
    // its wider bubble reaches just as far left: -320 + 20 - 235 = -535.
    view->m_tutorialUpgradeShip =
        &BuildHint(T(root), "HintUpgradeShip", TutorialTexts::kUpgradeShip, {320, -735}, true,
                   {430, 170}, 230, 0)
             ->gameObject();
    view->m_tutorialHabitants =
        &BuildHint(T(root), "HintHabitants", TutorialTexts::kHabitants, {0, 60}, true,
                   {760, 170}, 150)
             ->gameObject();
    // The one hint whose spot lies above its bubble: the bubble's centre is at 845 - (130 + 85) =
    // 630.
    view->m_tutorialPopulationTarget =
        &BuildHint(T(root), "HintPopulationTarget", TutorialTexts::kPopulationTarget, {130, 845},
                   false, {760, 170}, 130)
             ->gameObject();
    // Later siblings are drawn over earlier ones, so this order puts the banner over the panels
    // and the finger over everything else in the layer.
    BuildGalaxyWelcome(view, T(root));
    BuildWelcome(view, T(root));
    BuildBanner(view, T(root));
    BuildFinger(view, T(root));
    return view;
}

TutorialIndicators* BuildTapMarker(vx::Transform* canvas) {
    RectTransform* root = Stretched("TapMarkerLayer", canvas);
    // The component goes on the layer, which stays active; the marker under it is what gets shown
    // and hidden.
    auto* indicators = root->gameObject().AddComponent<TutorialIndicators>();
    RectTransform* marker = Fixed("TapMarker", T(root), kCentre, {200, 200}, {0, 0});
    RectTransform* pulse = Stretched("Pulse", T(marker));
    Image* ring = AddImage(pulse, glm::vec4(1, 1, 1, 0.9f));
    ring->shape = Image::Shape::Ring;
    ring->ringThickness = 12;
    // The pivot is at the fingertip, so the tilt of 20 degrees below turns the hand around the tip
    // without moving it.
    RectTransform* hand = Fixed("Hand", T(marker), kCentre, {150, 150}, {40, -90}, {0.5f, 1.0f});
    AddIcon(hand, ScreenIcons::Finger());
    hand->transform().SetLocalEulerAngles({0, 0, 20});
    auto* anim = marker->gameObject().AddComponent<vx::AnimationPlayer>();
    // The path limits the scaling to the ring, which grows from 100 to 250 units while the hand
    // keeps its size.
    auto clip = ScaleClip("TapMarkerPulse", "Pulse", {{0, 0.5f}, {0.9f, 1.25f}});
    clip->SetGradient("Pulse", vx::Gradient::TwoColors(glm::vec4(1, 1, 1, 1), glm::vec4(1, 1, 1, 0)),
                      0, 0.9f);
    // Starts and ends at the -90 the hand was placed at, dipping 20 units in between; change both
    // together.
    clip->SetCurve("Hand", TrackProperty::PositionY, Keys({{0, -90}, {0.3f, -110}, {0.9f, -90}}));
    clip->SetWrap(vx::ClipWrap::Loop);
    anim->AddClip(clip);
    anim->SetPlayAutomatically(true);
    PassTaps(marker);  // the tap belongs to the visitor under it
    indicators->m_tapIndicator = &marker->gameObject();
    marker->gameObject().SetActive(false);
    return indicators;
}
