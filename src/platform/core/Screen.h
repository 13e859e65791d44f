// Screen: the size in pixels of the running engine's screen, as its device reports it.
//
// UI layout reads it through the canvas scaler. Each engine starts with a 1080 x 1920 portrait phone, so
// headless runs and tests lay out the UI as the game was designed; the device sets the real size. With
// no engine running it reads that default size.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    static glm::vec2 Size();
    // Sets the running engine's size. A size that is not positive in both directions is refused with a
    // warning, and so is any size while no engine runs.
    static void SetSize(int width, int height);

private:
    static glm::ivec2 CurrentSize();
};

} // namespace platform
