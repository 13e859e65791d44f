/*
 * Stores no size itself: reads and writes go to the current engine's context, so the answer
 * follows whichever engine is current.
 */
#include "platform/core/Screen.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"

#include <string>

namespace platform {

glm::ivec2 Screen::CurrentSize() {
    // HasCurrent is asked first, so layout code can read a size, 1080 x 1920, before an engine
    // exists.
    return EngineContext::HasCurrent() ? EngineContext::Current().screenSize_
                                       : glm::ivec2(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

int Screen::Width() {
    return CurrentSize().x;
}

int Screen::Height() {
    return CurrentSize().y;
}

glm::vec2 Screen::Size() {
    return glm::vec2(CurrentSize());
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A minimised window reports 0 x 0; keeping the last size keeps the layout usable.
        Log::Warning("Screen::SetSize: refused " + std::to_string(width) + " x " + std::to_string(height) +
                     " (both sides must be positive)");
        return;
    }
    // The size lives in the context, so without one the request is dropped and reads keep giving
    // the default.
    if (!EngineContext::HasCurrent()) {
        Log::Warning("Screen::SetSize: no engine is running to take " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    EngineContext::Current().screenSize_ = {width, height};
}

} // namespace platform
