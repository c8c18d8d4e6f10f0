/*
 * Provides the small building blocks from which the screens are put together. Node, Stretched and
 * Fixed create and place a node, the Add functions put one graphic on a node that exists already,
 * and Label, Card and Button combine these into finished pieces. Keys, ScaleClip and AlphaClip
 * shorten the writing of animations. A Button comes complete with press animation, sounds and
 * colour groups, and DimWithButton later adds further texts and images to its third group.
 */
#include "game/scenes/ScreenWidgets.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioButtons.h"
#include "game/content/ScreenSounds.h"
#include "game/widgets/BetterButton.h"
#include "game/widgets/ButtonAnimation.h"

namespace ScreenWidgets {

vx::Transform* T(vx::RectTransform* rt) {
    return &rt->transform();
}

using vx::Image;
using vx::RectTransform;
using vx::Text;

RectTransform* Node(const char* name, vx::Transform* parent) {
    return RectTransform::Create(name, parent);
}

RectTransform* Stretched(const char* name, vx::Transform* parent) {
    RectTransform* rt = Node(name, parent);
    rt->Stretch();
    return rt;
}

// Places a node of fixed size at one anchor point. A negative pivot.x means "same as the anchor":
// with anchor {1, 1} the node's own upper right corner is used, so position {-24, -24} leaves 24
// units to both edges. Pass a pivot for nodes that must scale around another point.
RectTransform* Fixed(const char* name, vx::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position, glm::vec2 pivot) {
    RectTransform* rt = Node(name, parent);
    rt->SetFixed(anchor, size, position);
    rt->pivot = pivot.x < 0 ? anchor : pivot;
    return rt;
}

Image* AddImage(RectTransform* rt, glm::vec4 color, bool raycast) {
    Image* img = rt->gameObject().AddComponent<Image>();
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

Image* AddRounded(RectTransform* rt, glm::vec4 color, float radius, bool raycast) {
    Image* img = AddImage(rt, color, raycast);
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = radius;
    return img;
}

// Icons never take the pointer, so a tap on one goes to whatever lies behind it, such as the
// button that carries it.
Image* AddIcon(RectTransform* rt, const vx::TexturePtr& texture, glm::vec4 color) {
    Image* img = AddImage(rt, color, false);
    img->texture = texture;
    img->preserveAspect = true;
    return img;
}

Text* AddLabel(RectTransform* rt, std::string_view text, float size, bool bold, glm::vec4 color) {
    Text* t = rt->gameObject().AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->outline = true;
    t->outlineColor = ScreenStyle::Ink;
    // Large text gets a heavier outline. The limit is exclusive: size 60 still has 3 units, size
    // 66 has 4.
    t->outlineDistance = size > 60 ? 4.0f : 3.0f;
    // Text stays on one line by default, and callers that need a long text to fit turn on bestFit
    // themselves.
    t->wrap = false;
    return t;
}

Text* Label(const char* name, vx::Transform* parent, std::string_view text, float size,
            glm::vec2 anchor, glm::vec2 position, glm::vec2 box, bool bold, glm::vec4 color) {
    return AddLabel(Fixed(name, parent, anchor, box, position), text, size, bold, color);
}

// Builds an edge plate with a slightly shorter face on top and returns the face, not the plate.
// Content goes on the returned node, but moving or hiding the whole card has to be done on its
// parent.
RectTransform* Card(const char* name, vx::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position, glm::vec4 face, glm::vec4 edge) {
    RectTransform* root = Fixed(name, parent, anchor, size, position);
    // The card catches the pointer so taps on it never reach what lies behind.
    AddRounded(root, edge, ScreenStyle::CornerRadius + 8, true);
    RectTransform* faceRt = Node("Face", &root->transform());
    faceRt->Stretch(0, 16, 0, 0);
    AddRounded(faceRt, face, ScreenStyle::CornerRadius + 8);
    return faceRt;
}

// Each pair is a time in seconds followed by the value at that time.
vx::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    vx::AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// Puts the same keys on X and Y, so the target keeps its proportions. An empty path means the
// object with the player.
std::shared_ptr<vx::AnimationClip> ScaleClip(const char* name, const char* path,
                                             std::initializer_list<std::pair<float, float>> keys) {
    auto clip = vx::AnimationClip::Create(name);
    clip->SetCurve(path, vx::TrackProperty::ScaleX, Keys(keys));
    clip->SetCurve(path, vx::TrackProperty::ScaleY, Keys(keys));
    return clip;
}

// Animates the alpha of a CanvasGroup, so the object at the path needs that component.
std::shared_ptr<vx::AnimationClip> AlphaClip(const char* name, const char* path,
                                             std::initializer_list<std::pair<float, float>> keys) {
    auto clip = vx::AnimationClip::Create(name);
    clip->SetFloatCurve(path, "CanvasGroup.alpha", Keys(keys));
    return clip;
}

namespace {

// Scales the colour channels and leaves alpha alone, so a half transparent button gets an equally
// transparent edge. A channel of 0.5 becomes 0.31.
glm::vec4 Darker(glm::vec4 c) {
    return glm::vec4(glm::vec3(c) * 0.62f, c.a);
}

// One pair of press clips shared by every button: the face dips and springs back.
std::shared_ptr<vx::AnimationClip> PressDown() {
    // Created on the first call and then shared, so a change to this clip affects each button that
    // uses it. The path requires a child named "Face".
    static std::shared_ptr<vx::AnimationClip> clip = [] {
        auto c = vx::AnimationClip::Create("ButtonDown");
        // The face sinks by 3 units less than FaceLift, so it stops just short of the full inset
        // it has on the edge plate.
        c->SetCurve("Face", vx::TrackProperty::PositionY,
                    Keys({{0, 0}, {0.05f, -(ScreenStyle::FaceLift - 3)}}));
        c->SetCurve("Face", vx::TrackProperty::ScaleX, Keys({{0, 1}, {0.05f, 0.97f}}));
        return c;
    }();
    return clip;
}

std::shared_ptr<vx::AnimationClip> PressUp() {
    static std::shared_ptr<vx::AnimationClip> clip = [] {
        auto c = vx::AnimationClip::Create("ButtonUp");
        // Starts from the exact values where PressDown ends, so the release continues without a
        // jump. The face then overshoots to 3 and settles at 0. Change the end of one clip
        // together with the start of the other.
        c->SetCurve("Face", vx::TrackProperty::PositionY,
                    Keys({{0, -(ScreenStyle::FaceLift - 3)}, {0.07f, 3}, {0.14f, 0}}));
        c->SetCurve("Face", vx::TrackProperty::ScaleX,
                    Keys({{0, 0.97f}, {0.07f, 1.02f}, {0.14f, 1}}));
        return c;
    }();
    return clip;
}

}  // namespace

ButtonParts Button(const char* name, vx::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, glm::vec4 color, std::string_view caption,
                   float captionSize) {
    ButtonParts b;
    b.root = Fixed(name, parent, anchor, size, position);
    // The edge plate covers the full size and is the part that takes the pointer, so the hit area
    // stays still while the face moves.
    Image* edge = AddRounded(b.root, Darker(color), ScreenStyle::CornerRadius, true);
    b.face = Node("Face", &b.root->transform());
    b.face->Stretch(0, ScreenStyle::FaceLift, 0, 0);
    Image* face = AddRounded(b.face, color, ScreenStyle::CornerRadius);

    b.button = b.root->gameObject().AddComponent<BetterButton>();
    UI_Disableable faces;
    faces.Images = {vx::Ref<Image>(face)};
    faces.EnabledColor = color;
    faces.DisabledColor = ScreenStyle::Disabled;
    UI_Disableable edges;
    edges.Images = {vx::Ref<Image>(edge)};
    edges.EnabledColor = Darker(color);
    edges.DisabledColor = Darker(ScreenStyle::Disabled);
    // Starts without members. DimWithButton fills this group afterwards, and its members share one
    // pair of colours, white and DisabledInk.
    UI_Disableable inks;
    inks.EnabledColor = ScreenStyle::White;
    inks.DisabledColor = ScreenStyle::DisabledInk;
    // The order matters: DimWithButton reaches the inks by index 2. The groups are copied here, so
    // later changes to the local variables would have no effect.
    b.button->m_disableables = {faces, edges, inks};

    auto* animator = b.root->gameObject().AddComponent<vx::AnimationPlayer>();
    auto* press = b.root->gameObject().AddComponent<ButtonAnimation>();
    press->SetClips(animator, PressDown(), PressUp());

    auto* sound = b.root->gameObject().AddComponent<ButtonAudio>();
    sound->m_downAudio = ScreenSounds::Get().ButtonDown;
    sound->m_upAudio = ScreenSounds::Get().ButtonUp;

    // Without a caption, b.label is not assigned here and no Caption node exists. This step has to
    // follow the assignment of m_disableables, since DimWithButton writes into it.
    if (!caption.empty()) {
        b.label = AddLabel(Stretched("Caption", &b.face->transform()), caption, captionSize);
        DimWithButton(b, b.label);
    }
    return b;
}

// Adds the text to the ink group, so it follows the button's enabled state. A missing button or
// text is skipped. Leave out texts that should keep a colour of their own.
void DimWithButton(const ButtonParts& b, Text* text) {
    if (b.button && text) b.button->m_disableables[2].Texts.emplace_back(text);
}

void DimWithButton(const ButtonParts& b, Image* image) {
    if (b.button && image) b.button->m_disableables[2].Images.emplace_back(image);
}

}  // namespace ScreenWidgets
