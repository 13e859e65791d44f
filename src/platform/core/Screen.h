// Screen: the size of the screen in pixels, as the device reports it.
//
// UI layout reads it through the canvas scaler. It starts as a 1080 x 1920 portrait phone, so headless
// runs and tests lay out the UI as the game was designed; the device sets the real size.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static glm::vec2 Size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // A size that is not positive in both directions is refused with a warning.
    static void SetSize(int width, int height);

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

} // namespace platform
