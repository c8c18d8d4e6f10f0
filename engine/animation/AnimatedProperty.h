#pragma once
// How clips reach properties that live outside the Transform: colours through an interface that
// render and interface components implement, other floats through named setters.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace vx {

class GameObject;

// A component whose colour an animation clip may drive (images, labels, sprites, materials).
// Clips read the current colour first so a track that animates only alpha keeps the rgb.
class IColorAnimatable {
  public:
    virtual ~IColorAnimatable() = default;
    virtual glm::vec4 GetAnimatedColor() const = 0;
    virtual void SetAnimatedColor(const glm::vec4& color) = 0;
};

// Process-wide table of float properties a clip can animate by name ("Image.fillAmount"). A
// module registers its setters once at start-up; the setter finds its component on the object.
class AnimatedFloats {
  public:
    using Setter = std::function<void(GameObject&, float)>;

    // Replaces a setter registered under the same name.
    static void Register(std::string name, Setter setter);
    static void Unregister(std::string_view name);
    // Null if the name is unknown.
    static const Setter* Find(std::string_view name);
};

}  // namespace vx
