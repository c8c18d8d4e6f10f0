#pragma once
// The size of the drawable surface in pixels and its density. The window sets these; headless
// runs keep the portrait default so camera and interface math work without a display.

namespace vx {

class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static float Dpi() { return s_dpi; }
    static void Set(int width, int height, float dpi) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
        s_dpi = dpi > 0 ? dpi : 96.0f;
    }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
    static inline float s_dpi = 96.0f;
};

}  // namespace vx
