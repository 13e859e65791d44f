#include "platform/core/Screen.h"

#include "platform/core/Log.h"

#include <string>

namespace platform {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A minimised window reports 0 x 0; keeping the last size keeps the layout usable.
        Log::Warning("Screen::SetSize: refused " + std::to_string(width) + " x " + std::to_string(height) +
                     " (both sides must be positive)");
        return;
    }
    width_ = width;
    height_ = height;
}

} // namespace platform
