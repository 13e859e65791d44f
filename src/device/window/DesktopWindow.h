// DesktopWindow: the game's window on the desktop (GLFW on X11) with its OpenGL ES 3.0 context, made
// through EGL so the renderer runs on the same GL subset as offscreen and in the browser.
//
// The context is current on the thread that opened the window for as long as the object lives. Events
// reach the WindowEvents given to SetEvents while PollEvents runs.
#pragma once

#include "device/window/WindowEvents.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct GLFWwindow;

namespace device::window {

struct WindowOptions {
    glm::ivec2 size{540, 960};
    std::string title = "Hemline";
};

class DesktopWindow {
    // Lets Open build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };
    struct Destroy {
        void operator()(GLFWwindow* window) const;
    };
    // GLFW itself, set up once the window opens and shut down after it is gone.
    struct Library {
        Library() = default;
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;
        ~Library();
    };

public:
    enum class Failure { NoDisplay, NoContext };

    // Null with `failure` and `error` set when there is no display to open on, or no OpenGL ES 3 context
    // on it (the error names what was asked for and what the system offered).
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, Failure& failure,
                                               std::string& error);

    explicit DesktopWindow(Token token);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    DesktopWindow(DesktopWindow&&) = delete;
    DesktopWindow& operator=(DesktopWindow&&) = delete;
    ~DesktopWindow();

    // Where events go; null for nowhere. Not owned: the events must outlive their use here.
    void SetEvents(WindowEvents* events) { events_ = events; }
    // Reads the window system's events, reporting them to the events.
    void PollEvents();
    void SwapBuffers();
    // Closing: the player closed the window, or the program asked.
    bool ShouldClose() const;
    void RequestClose();

    glm::ivec2 FramebufferSize() const;
    glm::ivec2 WindowSize() const;
    // GL_VERSION and GL_RENDERER of the context.
    const std::string& VersionText() const { return versionText_; }

private:
    bool Create(const WindowOptions& options, Failure& failure, std::string& error);
    void Listen();
    void ReportResize() const;
    static DesktopWindow& Of(GLFWwindow* window);

    Library library_;
    std::unique_ptr<GLFWwindow, Destroy> window_;
    WindowEvents* events_ = nullptr;
    std::string versionText_;
};

} // namespace device::window
