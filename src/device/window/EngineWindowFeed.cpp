/*
 * Splits the window's reports between two members: sizes, clicks and cursor moves go to the
 * pointer, focus and iconification to the pause. A usable framebuffer size also goes to the static
 * screen.
 */
#include "device/window/EngineWindowFeed.h"

#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"

namespace device::window {

EngineWindowFeed::EngineWindowFeed(platform::Engine& engine)
    : mouse_(engine.GetInput()), pause_(engine.GetTime()) {}

void EngineWindowFeed::OnResize(glm::ivec2 framebuffer, glm::ivec2 window) {
    // Called outside the check below because the pointer makes its own, which also covers the
    // window's size.
    mouse_.SetSizes(framebuffer, window);
    // Iconified, the framebuffer has no size; the layout keeps the last one.
    if (framebuffer.x > 0 && framebuffer.y > 0) {
        platform::Screen::SetSize(framebuffer.x, framebuffer.y);
    }
}

void EngineWindowFeed::OnPointerButton(bool pressed, glm::dvec2 cursor) {
    mouse_.Button(pressed, cursor);
}

void EngineWindowFeed::OnCursorMove(glm::dvec2 cursor) {
    mouse_.Move(cursor);
}

void EngineWindowFeed::OnFocus(bool focused) {
    pause_.SetFocused(focused);
}

void EngineWindowFeed::OnIconify(bool iconified) {
    pause_.SetIconified(iconified);
}

} // namespace device::window
