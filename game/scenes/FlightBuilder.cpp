/*
 * Assembles the flight scene's objects in code: controllers, sounds, visitors and backdrop in
 * BuildFlightControllers, then the shared and in-flight screens in BuildFlightInterface, which
 * adds them to the FlightSceneObjects the first one returned. The builders make nodes, add a
 * component and fill its fields with the nodes, clips and colours it drives. Both entry points
 * hold a BuildScope, so components wake only when those fields and children are in place. Clips
 * find their targets by node path, so a renamed node must be renamed in its curves too.
 */
#include "game/scenes/FlightBuilder.h"

#include "game/content/WorldSounds.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldTapTarget.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/AudioMusicSource.h"
#include "game/audio/HapticsManager.h"
#include "game/content/BackdropModels.h"
#include "game/content/GenericSounds.h"
#include "game/solarsystem/ThemeData.h"
#include "game/economy/Ranks.h"
#include "game/flight/FlightSettings.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/InputManager.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/OperateManager.h"
#include "game/flight/PusherMeter.h"
#include "game/flight/UserInput.h"
#include "game/solarsystem/VisualFX.h"
#include "game/frame/SceneObjectManager.h"
#include "game/localization/LangMgr.h"
#include "game/scenes/CanvasOrders.h"
#include "game/services/AchievementManager.h"
#include "game/services/AdManager.h"
#include "game/services/SocialServices.h"
#include "game/solarsystem/BackgroundColors.h"
#include "game/flight/BackgroundManager.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/solarsystem/Voyager.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/ui/FadeEffect.h"
#include "game/ui/PausePage.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UI_DeathEffect.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_HUD.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_LandingBonus.h"
#include "game/ui/UI_Main.h"

namespace {

using vx::AnimationClip;
using vx::AnimationCurve;
using vx::GameObject;
using vx::Image;
using vx::RectTransform;
using vx::Text;
using vx::TrackProperty;

const glm::vec4 kWhite(1);
const glm::vec4 kGold(1.0f, 0.82f, 0.2f, 1);
const glm::vec4 kPanel(0.1f, 0.12f, 0.3f, 0.96f);
const glm::vec4 kPanelEdge(0.05f, 0.06f, 0.16f, 1);
const glm::vec4 kDim(0.02f, 0.02f, 0.08f, 0.55f);

// Makes a new object at each call and does not look for an existing one; keeping to a single
// instance is up to the component and the caller.
template <class T>
T* Singleton(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

std::string Word(std::string_view english) {
    return LangMgr::Instance().getWord(english);
}

RectTransform* Node(const char* name, vx::Transform* parent) {
    return RectTransform::Create(name, parent);
}

RectTransform* Stretched(const char* name, vx::Transform* parent) {
    RectTransform* rt = Node(name, parent);
    rt->Stretch();
    return rt;
}

// Images ignore taps unless asked otherwise, so decoration laid over a button does not swallow the
// button's taps.
Image* AddImage(RectTransform* rt, glm::vec4 color, Image::Shape shape = Image::Shape::Rect,
                bool raycast = false) {
    Image* img = rt->gameObject().AddComponent<Image>();
    img->color = color;
    img->shape = shape;
    img->raycastTarget = raycast;
    return img;
}

// Wrapping is off, so a text longer than its box runs past the edge on one line instead of
// breaking.
Text* AddText(RectTransform* rt, std::string_view text, float size, glm::vec4 color, bool bold) {
    Text* t = rt->gameObject().AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->outline = true;
    t->outlineColor = glm::vec4(0.04f, 0.04f, 0.12f, 0.85f);
    t->wrap = false;
    return t;
}

// A ring meter part: a radial fill from the top, clockwise, like a clock running down.
Image* AddRing(RectTransform* rt, float thickness, glm::vec4 color) {
    Image* img = AddImage(rt, color, Image::Shape::Ring);
    img->ringThickness = thickness;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = Image::kRadialTop;
    img->fillClockwise = true;
    return img;
}

// The pairs are time in seconds and value.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// The empty path means the object that carries the AnimationPlayer. X and Y get the same keys, so
// the target keeps its proportions.
std::shared_ptr<AnimationClip> ScaleClip(const char* name,
                                         std::initializer_list<std::pair<float, float>> keys) {
    auto clip = AnimationClip::Create(name);
    clip->SetCurve("", TrackProperty::ScaleX, Keys(keys));
    clip->SetCurve("", TrackProperty::ScaleY, Keys(keys));
    return clip;
}

// A rounded button with a darker lower edge that presses down, as every control of the game.
vx::Button* AddButton(vx::Transform* parent, const char* name, std::string_view label,
                      glm::vec2 size, glm::vec2 position, glm::vec4 color) {
    RectTransform* edge = Node(name, parent);
    edge->SetFixed({0.5f, 0.5f}, size, position);
    Image* edgeImg =
        AddImage(edge, color * glm::vec4(0.6f, 0.6f, 0.6f, 1), Image::Shape::RoundedRect, true);
    edgeImg->cornerRadius = 36;
    vx::Button* button = edge->gameObject().AddComponent<vx::Button>();
    RectTransform* face = Node("Face", &edge->transform());
    // The face ends 12 above the bottom, which leaves a strip of the edge, at 0.6 of the colour,
    // visible under it.
    face->Stretch(0, 12, 0, 0);
    AddImage(face, color, Image::Shape::RoundedRect)->cornerRadius = 36;
    RectTransform* text = Stretched("Label", &face->transform());
    AddText(text, label, 64, kWhite, true);
    // The edge is the one image here that takes taps; the face and the label lie over it but let
    // the tap through to it.
    button->SetTargetGraphic(edgeImg);
    return button;
}

// ---------------------------------------------------------------------------------------------
// The in-flight screen.

PusherMeter* BuildBoostMeter(vx::Transform* canvas) {
    RectTransform* root = Node("BoostMeter", canvas);
    root->SetFixed({0.5f, 0.5f}, {260, 260});
    PusherMeter* meter = root->gameObject().AddComponent<PusherMeter>();
    meter->m_positionOffset = glm::vec2(0, 40);
    meter->m_moveSpeed = FlightSettings::MeterMoveSpeed;
    meter->m_bgColor = FlightSettings::MeterBackground();
    meter->m_addColor = FlightSettings::MeterFill();

    // The parts of the timer go under Content, while the coin bonus further down hangs from the
    // root. The clips on Content therefore scale the timer and its rank words but never the bonus,
    // which can still rise after the timer has shrunk away.
    RectTransform* content = Stretched("Content", &root->transform());
    meter->m_content = &content->gameObject();
    auto* animator = content->gameObject().AddComponent<vx::AnimationPlayer>();
    // Highlight swells to 1.28 within 0.08 s and is back at 1 by 0.3 s. Disappear first swells to
    // 1.15 and then shrinks to nothing at 0.35 s, so Content is left at scale 0 until another clip
    // or the component resets it.
    animator->AddClip(ScaleClip("Highlight", {{0, 1.0f}, {0.08f, 1.28f}, {0.3f, 1.0f}}));
    animator->AddClip(ScaleClip("Disappear", {{0, 1.0f}, {0.1f, 1.15f}, {0.35f, 0.0f}}));
    meter->m_animator = animator;
    // Must match the names given to the two clips above.
    meter->m_highlightClip = "Highlight";
    meter->m_disappearClip = "Disappear";

    // The rank flash: a wide halo ring around the timer, so the meter stays readable under it.
    RectTransform* flash = Node("Flash", &content->transform());
    flash->SetFixed({0.5f, 0.5f}, {400, 400});
    meter->m_colorable = AddImage(flash, kWhite, Image::Shape::Ring);
    meter->m_colorable->ringThickness = 80;

    // Later siblings are drawn over earlier ones: the track covers the flash, the fill lies on the
    // track, the end zone on both, and the pointer comes over all the rings.
    RectTransform* track = Stretched("Track", &content->transform());
    RectTransform* fill = Node("Fill", &content->transform());
    // Positive insets shrink a node and negative ones enlarge it. In the 260 wide meter the fill
    // is 248 across, and the end zone below, with -8, is 276.
    fill->Stretch(6, 6, 6, 6);
    RectTransform* endZone = Node("EndZone", &content->transform());
    endZone->Stretch(-8, -8, -8, -8);
    meter->m_scaleables = {AddRing(track, 34, glm::vec4(0, 0, 0, 0.5f)), AddRing(fill, 22, kWhite)};
    meter->m_perfectArea = AddRing(endZone, 50, glm::vec4(1.0f, 0.16f, 0.72f, 0.9f));

    // The tick hangs at the top of a node as large as the meter, so turning that node carries the
    // tick round the ring.
    RectTransform* pointer = Stretched("Pointer", &content->transform());
    meter->m_rotateNode = &pointer->gameObject();
    RectTransform* tick = Node("Tick", &pointer->transform());
    tick->SetFixed({0.5f, 1.0f}, {14, 64}, {0, -8});
    AddImage(tick, kWhite, Image::Shape::RoundedRect)->cornerRadius = 7;

    RectTransform* core = Node("Core", &content->transform());
    core->SetFixed({0.5f, 0.5f}, {120, 120});
    AddImage(core, glm::vec4(1, 1, 1, 0.14f), Image::Shape::Circle);

    RectTransform* fxNode = Node("RunningFX", &content->transform());
    meter->m_fx = fxNode->gameObject().AddComponent<VisualFX>();

    // The position in this list is the rank index: label i takes its colour from Values[i] and
    // goes into m_texts at the same place. Reordering the words alone would pair them with the
    // wrong ranks. They are also the keys for the translation, so they must match the table's
    // spelling.
    static const char* const kRankKeys[5] = {"INSANE", "PERFECT", "GREAT", "GOOD", "OK"};
    const BoostRankValues ranks = FlightSettings::BoostValues();
    for (int i = 0; i < 5; ++i) {
        RectTransform* label = Node(kRankKeys[i], &content->transform());
        label->SetFixed({0.5f, 0.5f}, {700, 140}, {0, 210});
        // With fewer configured ranks than words, the remaining labels turn white instead of
        // reading past the end of the list.
        glm::vec4 color =
            i < int(ranks.Values.size()) ? ranks.Values[std::size_t(i)].Color : kWhite;
        color.a = 1;  // the label is solid even where the flash is translucent
        AddText(label, Word(kRankKeys[i]), i == 0 ? 112.0f : 92.0f, color, true);
        // All five words share one spot, 210 above the centre, so they start hidden and are meant
        // to be shown one at a time.
        label->gameObject().SetActive(false);
        meter->m_texts.emplace_back(&label->gameObject());
    }

    RectTransform* bonus = Node("CoinBonus", &root->transform());
    bonus->SetFixed({0.5f, 0.5f}, {500, 110}, {0, -200});
    meter->m_coinBonusText = AddText(bonus, "+0", 72, kGold, true);
    auto* bonusAnim = bonus->gameObject().AddComponent<vx::AnimationPlayer>();
    auto rise = AnimationClip::Create("Rise");
    // The position keys are absolute, so the first must equal the -200 the label was placed at, or
    // it would jump when the clip starts. It climbs 140 units in 1.1 s, stays opaque until 0.7 s
    // and then fades out.
    rise->SetCurve("", TrackProperty::PositionY, Keys({{0, -200}, {1.1f, -60}}));
    rise->SetCurve("", TrackProperty::ColorA, Keys({{0, 1}, {0.7f, 1}, {1.1f, 0}}));
    bonusAnim->AddClip(rise);
    meter->m_coinBonusAnimation = bonusAnim;
    return meter;
}

void BuildTapButton(vx::Transform* canvas) {
    RectTransform* main = Stretched("main", canvas);
    // Invisible but hit: the whole screen is the flight's one button, except where a visitor
    // circling a planet shows: that tap is the visitor's.
    AddImage(main, glm::vec4(0), Image::Shape::Rect, true)->passesTapsToWorld = true;
    auto* button = main->gameObject().AddComponent<vx::Button>();
    // The button's image is fully transparent, so a press must not tint it.
    button->tintTarget = false;
    button->alwaysTakesDrag = true;
    auto* input = main->gameObject().AddComponent<MainInputButton>();
    vx::Ref<MainInputButton> ref(input);
    // Tap is bound to the press and not to a finished click, so the flight reacts when the finger
    // goes down. The drag events go to the same component, and each handler tests its reference
    // first.
    button->OnPress.Add([ref](const vx::PointerEvent&) {
        if (ref) ref->Tap();
    });
    button->OnBeginDrag.Add([ref](const vx::PointerEvent&) {
        if (ref) ref->BeginDrag();
    });
    button->OnDrag.Add([ref](const vx::PointerEvent&) {
        if (ref) ref->Drag();
    });

    RectTransform* tap = Node("TapToStart", canvas);
    // Hung from the top like the best score over it, so the pad's framing (ScreenLayout::
    // kPadTextReserve) keeps a tall rocket under both on every screen shape.
    tap->SetFixed({0.5f, 1.0f}, {900, 140}, {0, -700});
    AddText(tap, Word("TAP TO START"), 84, kWhite, true);
    auto* pulse = tap->gameObject().AddComponent<vx::AnimationPlayer>();
    // The first and last keys are both 1.0, so the loop has no visible jump. One beat lasts 1.2 s.
    auto clip = ScaleClip("Pulse", {{0, 1.0f}, {0.6f, 1.1f}, {1.2f, 1.0f}});
    clip->SetWrap(vx::ClipWrap::Loop);
    pulse->AddClip(clip);
    pulse->SetPlayAutomatically(true);
    // The input component gets the label, so it can hide the prompt along with the state it
    // tracks.
    input->m_textTapToStart = &tap->gameObject();
}

UI_LandingBonus* BuildLandingBonus(vx::Transform* canvas) {
    RectTransform* root = Stretched("LandingBonus", canvas);
    auto* bonus = root->gameObject().AddComponent<UI_LandingBonus>();
    RectTransform* content = Stretched("Content", &root->transform());
    bonus->m_content = &content->gameObject();
    RectTransform* label = Node("LandingBonusText", &content->transform());
    label->SetFixed({0.5f, 0.5f}, {600, 140});
    // The component receives the label's transform as well as its text, so it can place the bonus
    // itself; the label only starts at the centre.
    bonus->m_coinBonusTransform = label;
    bonus->m_coinBonusText = AddText(label, "+0", 96, kGold, true);
    return bonus;
}

UI_GameOver* BuildGameOver(vx::Transform* canvas) {
    RectTransform* root = Stretched("GameOver", canvas);
    auto* over = root->gameObject().AddComponent<UI_GameOver>();
    RectTransform* content = Stretched("Content", &root->transform());
    over->m_content = &content->gameObject();
    auto* animator = content->gameObject().AddComponent<vx::AnimationPlayer>();
    // The card comes up from -900, overshoots to -150 at 0.3 s and settles at -200 by 0.45 s, the
    // same place its layout gives it below. AppearInstant holds that end state in single keys, for
    // showing the panel without the movement.
    auto appear = AnimationClip::Create("Appear");
    appear->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 0}, {0.35f, 1}}));
    appear->SetCurve("Card", TrackProperty::PositionY,
                     Keys({{0, -900}, {0.3f, -150}, {0.45f, -200}}));
    auto appearInstant = AnimationClip::Create("AppearInstant");
    appearInstant->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 1}}));
    appearInstant->SetCurve("Card", TrackProperty::PositionY, Keys({{0, -200}}));
    // Disappear fades the panel and leaves the card where it is; the first key of Appear puts it
    // back at -900 for the next showing.
    auto disappear = AnimationClip::Create("Disappear");
    disappear->SetFloatCurve("", "CanvasGroup.alpha", Keys({{0, 1}, {0.3f, 0}}));
    animator->AddClip(appear);
    animator->AddClip(appearInstant);
    animator->AddClip(disappear);
    // Belongs on Content itself, because the alpha curves above use the empty path and so look for
    // the group on the player's own object.
    content->gameObject().AddComponent<vx::CanvasGroup>();
    over->m_animator = animator;
    over->m_appearClip = "Appear";
    over->m_appearInstantclip = "AppearInstant";
    over->m_disappearClip = "Disappear";

    // The dim catches taps so nothing behind the finished flight reacts.
    AddImage(Stretched("Dim", &content->transform()), kDim, Image::Shape::Rect, true);
    RectTransform* card = Node("Card", &content->transform());
    card->SetFixed({0.5f, 0.5f}, {820, 560}, {0, -200});
    AddImage(card, kPanelEdge, Image::Shape::RoundedRect)->cornerRadius = 48;
    RectTransform* face = Node("Face", &card->transform());
    // The panel colour ends 14 above the bottom, so the darker card behind it shows as a lower
    // edge, as on the buttons.
    face->Stretch(0, 14, 0, 0);
    AddImage(face, kPanel, Image::Shape::RoundedRect)->cornerRadius = 48;
    RectTransform* title = Node("GameOverTitle", &card->transform());
    title->SetFixed({0.5f, 1.0f}, {760, 140}, {0, -100});
    AddText(title, "游戏结束", 88, kWhite, true);
    vx::Button* restart = AddButton(&card->transform(), "restart", "重新开始", {560, 190}, {0, -90},
                                    glm::vec4(0.2f, 0.78f, 0.36f, 1));
    // The screen is looked up at the click, since this builder is not given it; without an
    // instance the tap does nothing.
    restart->OnClick.Add([](const vx::PointerEvent&) {
        if (UI_Ingame* ui = UI_Ingame::Instance()) ui->Restart();
    });
    // An empty node at this point. The panel holds it as m_sideButtons, so whatever is put under
    // it can be shown or hidden together.
    RectTransform* side = Node("SideButtons", &content->transform());
    over->m_sideButtons = &side->gameObject();
    return over;
}

UI_Main* BuildMainScreen(vx::Transform* canvas) {
    RectTransform* root = Stretched("UI_Main", canvas);
    auto* main = root->gameObject().AddComponent<UI_Main>();
    RectTransform* content = Stretched("MainContent", &root->transform());
    main->m_content = &content->gameObject();
    // The player sits on the root here, not on the content as in the game-over panel, so the
    // curves must name "MainContent". The content slides in from 700 below and leaves the same
    // way, 0.35 s each.
    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear = AnimationClip::Create("Appear");
    appear->SetCurve("MainContent", TrackProperty::PositionY, Keys({{0, -700}, {0.35f, 0}}));
    auto disappear = AnimationClip::Create("Disappear");
    disappear->SetCurve("MainContent", TrackProperty::PositionY, Keys({{0, 0}, {0.35f, -700}}));
    animator->AddClip(appear);
    animator->AddClip(disappear);
    main->m_animator = animator;
    main->m_appearClip = "Appear";
    main->m_disappearClip = "Disappear";
    return main;
}

// ---------------------------------------------------------------------------------------------
// The shared screen.

void BuildHud(vx::Transform* canvas) {
    RectTransform* root = Stretched("HUD", canvas);
    auto* hud = root->gameObject().AddComponent<UI_HUD>();
    RectTransform* bar = Node("TopBar", &root->transform());
    // Anchored to both top corners with the pivot on the top edge, so the bar spans the canvas
    // width at any screen shape and is 260 high.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1.0f};
    bar->sizeDelta = {0, 260};
    auto* animator = root->gameObject().AddComponent<vx::AnimationPlayer>();
    auto appear = AnimationClip::Create("Appear");
    // The bar is 260 high and moves 320 up, so it clears the top edge with 60 to spare. Disappear
    // is the same path in reverse and ends where Appear begins.
    appear->SetCurve("TopBar", TrackProperty::PositionY, Keys({{0, 320}, {0.3f, 0}}));
    auto disappear = AnimationClip::Create("Disappear");
    disappear->SetCurve("TopBar", TrackProperty::PositionY, Keys({{0, 0}, {0.3f, 320}}));
    animator->AddClip(appear);
    animator->AddClip(disappear);
    hud->m_animator = animator;
    hud->m_appearClip = "Appear";
    hud->m_disappearClip = "Disappear";
}

void BuildPausePage(vx::Transform* canvas) {
    RectTransform* root = Stretched("PausePage", canvas);
    auto* page = root->gameObject().AddComponent<PausePage>();
    RectTransform* content = Stretched("Content", &root->transform());
    page->m_content = &content->gameObject();
    // Covers the whole screen and takes taps, so while the page is open a tap beside the button
    // does not reach the controls under it.
    AddImage(Stretched("Dim", &content->transform()), kDim, Image::Shape::Rect, true);
    RectTransform* title = Node("PauseTitle", &content->transform());
    title->SetFixed({0.5f, 0.5f}, {800, 160}, {0, 220});
    AddText(title, "暂停", 110, kWhite, true);
    vx::Button* cont = AddButton(&content->transform(), "continue", "继续", {520, 180}, {0, -40},
                                 glm::vec4(0.2f, 0.62f, 1.0f, 1));
    vx::Ref<PausePage> ref(page);
    cont->OnClick.Add([ref](const vx::PointerEvent&) {
        if (ref) ref->Continue();
    });
    // The page starts closed. Its component is on the root and stays active, so it can still open
    // the content.
    content->gameObject().SetActive(false);
}


// The tint needs a canvas of its own: order 5 puts it below the in-flight canvas at 10, while the
// shared canvas is at 20. The canvas is still a child of the given parent, so it belongs to the
// shared screen's object.
void BuildDeathEffect(vx::Transform* parent) {
    vx::Canvas* canvas = vx::Canvas::Create("DeathCanvas", CanvasOrder::Death);
    canvas->transform().SetParent(parent, false);
    RectTransform* root = Stretched("DeathEffect", &canvas->transform());
    auto* death = root->gameObject().AddComponent<UI_DeathEffect>();
    RectTransform* tint = Stretched("DeathTint", &root->transform());
    death->m_fadeImage = AddImage(tint, glm::vec4(0));
    // Both colours have the same red, green and blue and differ only in alpha, so the tint deepens
    // from clear to 42 percent over 1.2 s without a change of hue.
    death->m_startColor = glm::vec4(0.35f, 0.02f, 0.12f, 0.0f);
    death->m_endColor = glm::vec4(0.35f, 0.02f, 0.12f, 0.42f);
    death->m_fadeTime = 1.2f;
}

void BuildFade(UI_Generic* generic, vx::Transform* canvas) {
    RectTransform* root = Stretched("Fade", canvas);
    auto* fade = root->gameObject().AddComponent<FadeEffect>();
    RectTransform* image = Stretched("FadeImage", &root->transform());
    // Opaque black over the whole canvas, so it is switched off at once; left active it would hide
    // the game.
    fade->m_fadeImage = AddImage(image, glm::vec4(0, 0, 0, 1));
    image->gameObject().SetActive(false);
    generic->m_fadeFX = fade;
}

// ---------------------------------------------------------------------------------------------
// Visitors: small low-poly craft that circle the landing planet.

std::shared_ptr<vx::Material> Lit(glm::vec4 c, glm::vec3 emission = glm::vec3(0)) {
    auto m = std::make_shared<vx::Material>(vx::MaterialMode::Lit, c);
    m->emission = emission;
    return m;
}

// Position, angles and scale are local to the parent, so a part follows the visitor and shares its
// scale.
void Part(vx::Transform* parent, const char* name, vx::MeshPtr mesh,
          std::shared_ptr<vx::Material> mat, glm::vec3 pos, glm::vec3 euler, glm::vec3 scale) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<vx::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(mat);
}

// A visitor is small on screen: its tap area is a sphere a little larger than the model, as a
// finger needs (about 1.2 world units, some 25 px at the planets' distance on a 540-wide view).
constexpr float kVisitorTapRadius = 1.2f;

void AddVisitorTapTarget(GameObject* content, std::function<void()> onTap) {
    auto* area = content->AddComponent<vx::SphereCollider>();
    area->SetIsTrigger(true);  // taken by taps only, never by the rocket's flight
    // The collider is scaled along with its object, so the world radius is divided by that scale:
    // 1.2 / 0.35 is about 3.43. The object's scale must therefore be set before this call, must
    // not be zero, and must be the same on all axes, since only x is read.
    area->SetRadius(kVisitorTapRadius / content->transform().LocalScale().x);
    content->AddComponent<vx::WorldTapTarget>()->onTap.push_back(std::move(onTap));
}

void BuildVisitors() {
    // The parts share these material objects. A change to the white one at run time would recolour
    // the dish, the boom and the satellite's capsule together.
    const auto white = Lit(glm::vec4(0.95f, 0.95f, 0.98f, 1));
    const auto gold = Lit(glm::vec4(1.0f, 0.75f, 0.2f, 1));
    const auto panel = Lit(glm::vec4(0.15f, 0.35f, 0.95f, 1), glm::vec3(0.02f, 0.06f, 0.2f));
    const auto light = Lit(glm::vec4(1, 0.3f, 0.3f, 1), glm::vec3(1.0f, 0.2f, 0.2f));

    GameObject* voyagerObj = GameObject::Create("Voyager");
    auto* voyager = voyagerObj->AddComponent<Voyager>();
    // The visible visitor is also its tap target (hidden with it): the automation names it.
    GameObject* vContent = GameObject::Create("voyager", &voyagerObj->transform());
    // Set before the tap target is added, which reads this scale. The parts below are modelled
    // larger: the boom's 2.2 comes out as 0.77 world units.
    vContent->transform().SetLocalScale(glm::vec3(0.35f));
    AddVisitorTapTarget(vContent, [ref = vx::Ref<Voyager>(voyager)] {
        if (ref) ref->OnTapped();
    });
    vx::Transform* v = &vContent->transform();
    Part(v, "Body", vx::MeshFactory::Box({0.8f, 0.5f, 0.8f}), gold, {0, 0, 0}, {0, 0, 0},
         glm::vec3(1));
    // Turned by 180 degrees about x, so the cone's wide end faces up like a dish.
    Part(v, "Dish", vx::MeshFactory::Cone(0.9f, 0.35f, 12), white, {0, 0.55f, 0}, {180, 0, 0},
         glm::vec3(1));
    // The quarter turn about z lays the cylinder along x. Centred at 1.2 with a length of 2.2, it
    // reaches from 0.1 to 2.3, which is where the beacon sits.
    Part(v, "Boom", vx::MeshFactory::Cylinder(0.04f, 2.2f, 6), white, {1.2f, 0, 0}, {0, 0, 90},
         glm::vec3(1));
    Part(v, "Beacon", vx::MeshFactory::Sphere(0.12f, 8, 6, true), light, {2.3f, 0, 0}, {0, 0, 0},
         glm::vec3(1));
    voyager->m_content = vContent;
    voyager->m_blinkFX = voyagerObj->AddComponent<VisualFX>();
    // The blink at each ping: a red flash at the beacon with a few sparks around it, hidden
    // with the voyager.
    GameObject* blink = GameObject::Create("Blink", v);
    // The same point as the Beacon part; if one moves, the other must follow.
    blink->transform().SetLocalPosition({2.3f, 0, 0});
    auto* flash = blink->AddComponent<vx::ParticleSystem>();
    // Nothing is emitted until the effect is played. With a rate of 0, the particles come from the
    // bursts alone: 2 at the start and 6 more at 0.05 s, both well inside the 0.2 s duration.
    flash->playOnAwake = false;
    flash->looping = false;
    flash->duration = 0.2f;
    flash->rateOverTime = 0;
    flash->bursts = {{0.0f, 2}, {0.05f, 6}};
    flash->startLifetime = {0.35f, 0.6f};
    flash->startSpeed = {0.2f, 1.2f};
    flash->startSize = {0.5f, 1.1f};
    flash->startColor = vx::ColorRange(glm::vec4(1, 0.35f, 0.3f, 1), glm::vec4(1, 0.8f, 0.6f, 1));
    // White leaves the start colour as it is, and the falling alpha fades each particle out over
    // its life.
    flash->colorOverLifetime = {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    flash->shape = vx::ParticleShape::Sphere;
    flash->shapeRadius = 0.1f;
    voyager->m_blinkFX->m_particles.push_back(vx::Ref<vx::ParticleSystem>(flash));
    voyager->m_beepAudio = WorldSounds::VisitorBeep();

    GameObject* satObj = GameObject::Create("CapsuleSatellite");
    auto* sat = satObj->AddComponent<CapsuleSatellite>();
    GameObject* sContent = GameObject::Create("capsule-satellite", &satObj->transform());
    sContent->transform().SetLocalScale(glm::vec3(0.35f));
    // The scale is already set at this point, as the tap target requires. The handler tests its
    // reference before it calls the satellite.
    AddVisitorTapTarget(sContent, [ref = vx::Ref<CapsuleSatellite>(sat)] {
        if (ref) ref->OnTapped();
    });
    vx::Transform* s = &sContent->transform();
    Part(s, "Capsule", vx::MeshFactory::Cone(0.5f, 0.9f, 10), white, {0, 0, 0}, {0, 0, 0},
         glm::vec3(1));
    Part(s, "PanelL", vx::MeshFactory::Box({1.4f, 0.05f, 0.5f}), panel, {-1.1f, 0.2f, 0}, {0, 0, 0},
         glm::vec3(1));
    Part(s, "PanelR", vx::MeshFactory::Box({1.4f, 0.05f, 0.5f}), panel, {1.1f, 0.2f, 0}, {0, 0, 0},
         glm::vec3(1));
    sat->m_content = sContent;
    sat->m_beepAudio = WorldSounds::VisitorBeep();
}

// ---------------------------------------------------------------------------------------------
// The backdrop: sky colours, lights, stars, glows, background planets and asteroids.

void BuildBackdrop() {
    // Where the seeded backdrop scatters its objects. The camera looks along +Z from z = -30 at
    // the rocket's plane (z = 0); the planets climb from about 145 to 900.
    if (auto* reg = GameObject::FindObjectOfType<SceneObjectManager>(true)) {
        // Stars behind everything, in a box one view wide and 400 high, recycled upwards.
        reg->StarSmallBounds = BoxVolume{{0, 150, 210}, {190, 400, 80}};
        reg->StarBigBounds = BoxVolume{{0, 150, 230}, {200, 400, 40}};
        // Asteroids beside the stack, 10 to 890 high, just behind the planets' plane.
        reg->AsteroidBounds = BoxVolume{{0, 450, 55}, {42, 220, 8}};
    }
    GameObject* colors = GameObject::Create("BackgroundColors");
    colors->AddComponent<BackgroundColors>()->m_themes = ThemeData::Skies();

    // The two lights get no colour or direction here; BackgroundManager holds both, next to the
    // models it uses for planets, asteroids, stars and glows.
    GameObject* primary = GameObject::Create("LightPrimary");
    GameObject* secondary = GameObject::Create("LightSecondary");
    auto* bg = Singleton<BackgroundManager>("BackgroundManager");
    bg->m_lightPrimary = primary->AddComponent<vx::Light>();
    bg->m_lightSecondary = secondary->AddComponent<vx::Light>();
    bg->m_bgPlanetModel = BackdropModels::BackgroundPlanet();
    bg->m_fgPlanetModel = BackdropModels::Asteroid();
    bg->m_starSmallModel = BackdropModels::SmallStar();
    bg->m_starBigModel = BackdropModels::BigStar();
    bg->m_glowModel = BackdropModels::Glow();
}

}  // namespace

FlightSceneObjects BuildFlightControllers() {
    // Held creation steps: the settings below must be in place before the components wake.
    vx::BuildScope build;
    FlightSceneObjects out;
    // The manager and the round are returned to the caller, while their settings are filled in
    // here, before either component wakes.
    out.operate = Singleton<OperateManager>("OperateManager");
    out.operate->m_boostCurve = FlightSettings::BoostCurve();
    out.operate->m_boostValues = FlightSettings::BoostValues();
    out.round = Singleton<GameCugtas>("GameCugtas");

    Singleton<InputManager>("InputManager");
    out.input = Singleton<UserInput>("UserInput");
    out.input->DragThreshold = FlightSettings::DragThreshold;

    // Must run before the next step, which takes the ambient track from the table filled here.
    BuildGenericSounds(AudioMaster::Generic);
    // CurrentClip is static and so outlives the scene. The ambient track is chosen only when no
    // valid clip is set, so building this scene again does not replace music already selected.
    if (!AudioMusicSource::CurrentClip.IsValid())
        AudioMusicSource::CurrentClip = AudioMaster::Generic.BG_Ambient;
    Singleton<AudioManager>("AudioManager");
    Singleton<AudioMaster>("AudioMaster");
    // Survives scene loads; a second one removes itself.
    Singleton<AudioMusicSource>("AudioMusicSource");
    Singleton<HapticsManager>("HapticsManager");
    Singleton<AdManager>("AdManager");
    Singleton<AchievementManager>("AchievementManager");
    Singleton<SocialServices>("SocialServices");
    Singleton<TutorialManager>("TutorialManager");
    GameObject::Create("Ranks")->AddComponent<Ranks>();
    BuildVisitors();
    // Looks for an existing SceneObjectManager and sets the scatter boxes on it. The caller must
    // have created that object before this function runs, or the boxes keep the values they had.
    BuildBackdrop();
    return out;
}

// Expects the set returned by BuildFlightControllers and fills in its generic and ingame members;
// the other members are not touched.
void BuildFlightInterface(FlightSceneObjects& objects) {
    // The screens find their parts among their children when they wake: build them whole first.
    vx::BuildScope build;
    // The shared screen first: the in-flight screen's creation step looks for its fade.
    GameObject* genericObj = GameObject::Create("UI_Generic");
    auto* generic = genericObj->AddComponent<UI_Generic>();
    vx::Canvas* genericCanvas = vx::Canvas::Create("GenericCanvas", CanvasOrder::Generic);
    genericCanvas->transform().SetParent(&genericObj->transform(), false);
    // Given the object and not the shared canvas, because it brings its own canvas with a lower
    // order.
    BuildDeathEffect(&genericObj->transform());
    // The order of these calls is the draw order within the shared canvas: the pause page covers
    // the top bar and the tutorial, and the fade comes last so that it can cover them all.
    BuildHud(&genericCanvas->transform());
    BuildTutorialView(&genericCanvas->transform());
    BuildPausePage(&genericCanvas->transform());
    BuildFade(generic, &genericCanvas->transform());
    objects.generic = generic;

    GameObject* ingameObj = GameObject::Create("UI_Ingame");
    auto* ingame = ingameObj->AddComponent<UI_Ingame>();
    vx::Canvas* canvas = vx::Canvas::Create("IngameCanvas", CanvasOrder::Ingame);
    canvas->transform().SetParent(&ingameObj->transform(), false);
    vx::Transform* c = &canvas->transform();
    // Drawn first, hit last: every other control of the screen lies over the tap button.
    BuildTapButton(c);
    ingame->m_uiMain = BuildMainScreen(c);
    BuildBoostMeter(c);
    BuildLandingBonus(c);
    BuildTapMarker(c);
    // Built last, so the panel's dim lies over the tap button, the meter and the main screen and
    // takes the taps meant for them.
    ingame->m_uiGameOver = BuildGameOver(c);
    objects.ingame = ingame;
}

// Gives other scene builders the meter alone, on a canvas of their choice. No BuildScope is opened
// here, and the meter's fields are set after the component is added, so the caller should hold a
// scope open around the call.
PusherMeter* BuildFlightBoostMeter(vx::Transform* canvas) {
    return BuildBoostMeter(canvas);
}

// Brings the pulsing start label along with the full-screen button. As with the meter, the caller
// holds the BuildScope, and it should call this before it adds other controls to the canvas, so
// that they lie above the button.
void BuildFlightTapButton(vx::Transform* canvas) {
    BuildTapButton(canvas);
}
