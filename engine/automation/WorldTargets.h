#pragma once
// Where a named scene object is on screen, for scripts that tap world objects the way a player
// would: at the point the main camera shows it. Only an object that can be seen and hit counts:
// active, with an enabled collider or renderer (on itself or a child), in front of the main
// camera and inside its view.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace vx {

struct WorldTarget {
    bool exists = false;               // an object of that name is in the scene
    std::optional<glm::vec2> screen;   // where it shows, in screen pixels (origin bottom-left)
};

class WorldTargets {
  public:
    static WorldTarget Find(std::string_view name);
};

}  // namespace vx
