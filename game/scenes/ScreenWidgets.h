#pragma once
// The building blocks of the screens, so every panel and button of the game looks alike: rounded
// cards with a darker lower edge, buttons whose face presses down with a click and a pop, white
// bold labels with a dark outline, icons, and the small clips that make them move.

#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/render/Texture2D.h"

class BetterButton;
namespace vx {
class AnimationClip;
class AnimationCurve;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace vx

namespace ScreenStyle {
// The palette of the screens (art direction: saturated, cheerful, readable over any sky).
inline constexpr glm::vec4 White{1, 1, 1, 1};
inline constexpr glm::vec4 Gold{1.0f, 0.82f, 0.22f, 1};
inline constexpr glm::vec4 Ink{0.04f, 0.05f, 0.14f, 0.88f};      // label outlines
inline constexpr glm::vec4 Card{0.12f, 0.15f, 0.36f, 0.97f};     // popup and panel faces
inline constexpr glm::vec4 CardEdge{0.05f, 0.06f, 0.18f, 1};     // their lower edge
inline constexpr glm::vec4 Bar{0.04f, 0.05f, 0.16f, 0.55f};      // the top bar's glass
inline constexpr glm::vec4 Dim{0.01f, 0.01f, 0.06f, 0.62f};      // behind modal panels
inline constexpr glm::vec4 Blue{0.20f, 0.56f, 1.0f, 1};          // astronaut, continue
inline constexpr glm::vec4 Orange{1.0f, 0.52f, 0.16f, 1};        // pods
inline constexpr glm::vec4 Green{0.22f, 0.78f, 0.36f, 1};        // restart, rewards
inline constexpr glm::vec4 Violet{0.55f, 0.36f, 0.95f, 1};       // galaxy
inline constexpr glm::vec4 Red{0.92f, 0.24f, 0.28f, 1};          // refusals
inline constexpr glm::vec4 Disabled{0.42f, 0.44f, 0.52f, 1};     // a dimmed button's face
inline constexpr glm::vec4 DisabledInk{0.78f, 0.79f, 0.84f, 1};  // its labels and icons
// The face sits this far above its edge; a press moves it most of the way down.
inline constexpr float FaceLift = 14.0f;
inline constexpr float CornerRadius = 40.0f;
}  // namespace ScreenStyle

namespace ScreenWidgets {

// Anchor points of a parent rect (0..1 each way), the ones every screen lays its nodes out by.
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// A node's transform, to parent the next node under it (short: the builders call it on most lines).
vx::Transform* T(vx::RectTransform* rt);

vx::RectTransform* Node(const char* name, vx::Transform* parent);
vx::RectTransform* Stretched(const char* name, vx::Transform* parent);
// Anchored at a point of the parent (0..1) with a size and an offset from it. The pivot is the
// anchor unless given, so the offset is the distance between the same edges (a top-anchored node
// at y = -40 has its top 40 units under its parent's top).
vx::RectTransform* Fixed(const char* name, vx::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 position, glm::vec2 pivot = glm::vec2(-1.0f));

vx::Image* AddImage(vx::RectTransform* rt, glm::vec4 color, bool raycast = false);
vx::Image* AddRounded(vx::RectTransform* rt, glm::vec4 color,
                      float radius = ScreenStyle::CornerRadius, bool raycast = false);
vx::Image* AddIcon(vx::RectTransform* rt, const vx::TexturePtr& texture,
                   glm::vec4 color = ScreenStyle::White);
// A bold (or regular) white label with the dark outline, one line, centred unless told.
vx::Text* AddLabel(vx::RectTransform* rt, std::string_view text, float size, bool bold = true,
                   glm::vec4 color = ScreenStyle::White);
// A labelled node in one call.
vx::Text* Label(const char* name, vx::Transform* parent, std::string_view text, float size,
                glm::vec2 anchor, glm::vec2 position, glm::vec2 box, bool bold = true,
                glm::vec4 color = ScreenStyle::White);

// A rounded card with a darker lower edge; returns the face (the node to fill).
vx::RectTransform* Card(const char* name, vx::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 position, glm::vec4 face = ScreenStyle::Card,
                        glm::vec4 edge = ScreenStyle::CardEdge);

struct ButtonParts {
    BetterButton* button = nullptr;
    vx::RectTransform* root = nullptr;  // carries the edge, the hit area and the button
    vx::RectTransform* face = nullptr;  // what presses down; fill it
    vx::Text* label = nullptr;          // null when built without a caption
};
// A pressable button named `name` (the automation name) with a press clip, click and pop
// sounds, and its face and captions dimmed when it is not interactable.
ButtonParts Button(const char* name, vx::Transform* parent, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, glm::vec4 color, std::string_view caption = {},
                   float captionSize = 64.0f);
// Adds a label or an icon of a button's face to its dimming (white when on, grey when off).
void DimWithButton(const ButtonParts& b, vx::Text* text);
void DimWithButton(const ButtonParts& b, vx::Image* image);

// Curves and clips.
vx::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys);
std::shared_ptr<vx::AnimationClip> ScaleClip(const char* name, const char* path,
                                             std::initializer_list<std::pair<float, float>> keys);
std::shared_ptr<vx::AnimationClip> AlphaClip(const char* name, const char* path,
                                             std::initializer_list<std::pair<float, float>> keys);

}  // namespace ScreenWidgets
