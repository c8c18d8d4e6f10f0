#pragma once
// One finger on the screen (the mouse's primary button counts as finger 0).

#include <glm/vec2.hpp>

namespace vx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame (zero when it began)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace vx
