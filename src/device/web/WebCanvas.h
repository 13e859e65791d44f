// WebCanvas: the page's canvas as the game's screen: its WebGL 2 context, its size in device pixels, and
// what happens on it (touches, the mouse, the page hidden or shown), told to WindowEvents as the desktop
// window tells them, so the game's input and pause are the desktop's own.
//
// The first touch on the canvas is the finger; other fingers are ignored (TouchFinger). Touch handlers
// take their events (preventDefault), so the browser sends no mouse events made up from touches, which
// would come late and press twice. The mouse plays on browsers with one.
#pragma once

#include "device/window/TouchFinger.h"
#include "device/window/WindowEvents.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

namespace device::web {

class WebCanvas {
    struct Token {
        explicit Token() = default;
    };

public:
    // The canvas found by `selector` with a current WebGL 2 context; null with `error` set when the
    // browser gives none.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& error);
    WebCanvas(Token token, std::string selector, int context);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Who hears the canvas's events from now on; null for nobody.
    void SetEvents(device::window::WindowEvents* events);
    // Called inside the handler of every touch or click, after the game has heard it: what must happen
    // within a gesture (vibration, starting sound) happens here.
    void SetOnGesture(std::function<void()> onGesture) { onGesture_ = std::move(onGesture); }

    // Matches the drawing buffer to the canvas's size on the page times the screen's pixel ratio; tells
    // the events when it changed. Once a frame.
    void FollowPageSize();
    glm::ivec2 FramebufferSize() const { return framebuffer_; }
    glm::ivec2 CssSize() const { return css_; }
    const std::string& Selector() const { return selector_; }
    // What draws the context: the GPU's or the software rasteriser's own name where the browser tells it,
    // else what WebGL calls itself.
    std::string RendererName() const;

    // Event plumbing for the browser's callbacks; not for callers.
    void Touch(device::window::TouchFinger::Phase phase, long id, glm::dvec2 point);
    void Mouse(device::window::TouchFinger::Phase phase, int button, glm::dvec2 point);
    void Gestured();
    void Visibility(bool hidden);

private:
    std::string selector_;
    int context_ = 0;
    device::window::WindowEvents* events_ = nullptr;
    std::function<void()> onGesture_;
    glm::ivec2 framebuffer_{0, 0};
    glm::ivec2 css_{0, 0};
    std::optional<device::window::TouchFinger> finger_;
};

} // namespace device::web
