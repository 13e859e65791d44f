// EngineWindowFeed: passes what the window reports on to the running engine: its framebuffer size to the
// screen (the canvas scalers lay the UI out again), the mouse to the pointer, focus and iconification to
// the pause.
#pragma once

#include "device/window/FocusPause.h"
#include "device/window/MousePointer.h"
#include "device/window/WindowEvents.h"

namespace platform {
class Engine;
}

namespace device::window {

class EngineWindowFeed : public WindowEvents {
public:
    explicit EngineWindowFeed(platform::Engine& engine);

    void OnResize(glm::ivec2 framebuffer, glm::ivec2 window) override;
    void OnPointerButton(bool pressed, glm::dvec2 cursor) override;
    void OnCursorMove(glm::dvec2 cursor) override;
    void OnFocus(bool focused) override;
    void OnIconify(bool iconified) override;

    bool Paused() const { return pause_.Paused(); }
    // What the window last said of its focus, which a recording keeps.
    bool Focused() const { return pause_.Focused(); }
    bool Iconified() const { return pause_.Iconified(); }

private:
    MousePointer mouse_;
    FocusPause pause_;
};

} // namespace device::window
