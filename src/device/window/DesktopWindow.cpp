/*
 * Opens the desktop game window through GLFW with an OpenGL ES 3.0 context and turns GLFW's
 * callbacks into WindowEvents. Open checks for a display, starts GLFW and lets Create make the
 * window, its context and its callbacks; a failure at any step yields null with a kind and a text.
 * The error callback keeps GLFW's last message for those texts. Once open, the window reports
 * input from within PollEvents, and only while a listener is set.
 */
#include "device/window/DesktopWindow.h"

#include "device/gl/GlDrivers.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <string>

namespace device::window {
namespace {

// GLFW reports errors through a callback; the last one explains a failure that follows it.
std::string& LastError() {
    static std::string error;
    return error;
}

void KeepError(int /*code*/, const char* description) {
    LastError() = description != nullptr ? description : "unknown error";
}

// Either variable will do, X11's or Wayland's; one that is set but empty counts as missing.
bool HasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// Hints outlast the window they were set for, so each request starts from the defaults. Both the
// game window and the probe in Offered come through here and differ only in version and
// visibility.
void AskForContext(int major, int minor, bool visible) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, minor);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    // A plain RGBA8 surface: the renderer encodes sRGB itself on the way out, as into offscreen frames.
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}

// What the system gives when asked for less than OpenGL ES 3.0: a hidden window's context version, or
// why there is none.
std::string Offered() {
    // Copied before the probe, whose own error would replace the message about the game window.
    const std::string refusal = LastError();
    AskForContext(2, 0, false);
    GLFWwindow* probe = glfwCreateWindow(16, 16, "", nullptr, nullptr);
    if (probe == nullptr) {
        return "no OpenGL ES context at all (" + refusal + ")";
    }
    device::gl::GlDrivers::KeepLoaded();
    // glGetString answers only for a current context, so the probe is made current before its
    // names are read and released before it is destroyed.
    glfwMakeContextCurrent(probe);
    std::string offered = GlString(GL_VERSION) + " on " + GlString(GL_RENDERER) + " (" + refusal + ")";
    glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(probe);
    return offered;
}

} // namespace

void DesktopWindow::Destroy::operator()(GLFWwindow* window) const {
    glfwDestroyWindow(window);
}

DesktopWindow::Library::~Library() {
    glfwTerminate();
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, Failure& failure,
                                                   std::string& error) {
    if (!HasDisplayVariable()) {
        failure = Failure::NoDisplay;
        error = "there is no display to open the game window on (DISPLAY is not set)";
        return nullptr;
    }
    // GLFW allows this before glfwInit, and it has to come first for a failing glfwInit to leave
    // its reason in LastError.
    glfwSetErrorCallback(KeepError);
    if (glfwInit() != GLFW_TRUE) {
        failure = Failure::NoDisplay;
        error = "the game window can not be opened: " + LastError();
        return nullptr;
    }
    auto window = std::make_unique<DesktopWindow>(Token{});
    if (!window->Create(options, failure, error)) {
        return nullptr;
    }
    return window;
}

DesktopWindow::DesktopWindow(Token /*token*/) {}

DesktopWindow::~DesktopWindow() = default;

// On failure no window is held and Offered makes a second, smaller request, so the error tells a
// system with an older OpenGL ES from one with none. Callbacks are attached last, once the context
// is current and its version text read.
bool DesktopWindow::Create(const WindowOptions& options, Failure& failure, std::string& error) {
    AskForContext(3, 0, true);
    window_.reset(glfwCreateWindow(options.size.x, options.size.y, options.title.c_str(), nullptr, nullptr));
    // The attempt loaded the driver, whether or not a context came of it (the probe below loads it too).
    device::gl::GlDrivers::KeepLoaded();
    if (!window_) {
        failure = Failure::NoContext;
        error = "OpenGL ES 3.0 through EGL was asked for the game window; the system offered " + Offered();
        return false;
    }
    // The swap interval and the GL strings below belong to the current context, so this must come
    // before them.
    glfwMakeContextCurrent(window_.get());
    // Pacing is the game's own, at the settings' frame rate.
    glfwSwapInterval(0);
    versionText_ = GlString(GL_VERSION) + " on " + GlString(GL_RENDERER);
    Listen();
    return true;
}

// Valid only for a window that Listen has given its user pointer; the probe window in Offered has
// none.
DesktopWindow& DesktopWindow::Of(GLFWwindow* window) {
    return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

void DesktopWindow::Listen() {
    GLFWwindow* window = window_.get();
    // GLFW's callbacks are plain functions without captures, so the window itself carries the way
    // back to this object. It is set before any callback that reads it, and the object must keep
    // its address while the window lives.
    glfwSetWindowUserPointer(window, this);
    // Framebuffer and window size can change separately, for instance when the scale changes, so
    // both callbacks report. One resize may therefore reach the listener twice, each time with
    // both sizes read afresh.
    glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int, int) { Of(w).ReportResize(); });
    glfwSetWindowSizeCallback(window, [](GLFWwindow* w, int, int) { Of(w).ReportResize(); });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int /*mods*/) {
        DesktopWindow& self = Of(w);
        // GLFW gives no position with a button, so the cursor is asked for here, in window
        // coordinates like those OnCursorMove gets. Other buttons are dropped.
        if (self.events_ != nullptr && button == GLFW_MOUSE_BUTTON_LEFT && action != GLFW_REPEAT) {
            glm::dvec2 cursor{0.0};
            glfwGetCursorPos(w, &cursor.x, &cursor.y);
            self.events_->OnPointerButton(action == GLFW_PRESS, cursor);
        }
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        if (WindowEvents* events = Of(w).events_) {
            events->OnCursorMove({x, y});
        }
    });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        if (WindowEvents* events = Of(w).events_) {
            events->OnFocus(focused == GLFW_TRUE);
        }
    });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
        if (WindowEvents* events = Of(w).events_) {
            events->OnIconify(iconified == GLFW_TRUE);
        }
    });
}

void DesktopWindow::ReportResize() const {
    if (events_ != nullptr) {
        events_->OnResize(FramebufferSize(), WindowSize());
    }
}

void DesktopWindow::PollEvents() {
    glfwPollEvents();
}

void DesktopWindow::SwapBuffers() {
    glfwSwapBuffers(window_.get());
}

bool DesktopWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_.get()) == GLFW_TRUE;
}

// Only raises the flag that ShouldClose reads, the same one the window's close button sets; the
// window stays open until this object is destroyed.
void DesktopWindow::RequestClose() {
    glfwSetWindowShouldClose(window_.get(), GLFW_TRUE);
}

// In pixels, while WindowSize is in screen coordinates; on a scaled display the two differ, so
// cursor positions belong with WindowSize.
glm::ivec2 DesktopWindow::FramebufferSize() const {
    glm::ivec2 size{0, 0};
    glfwGetFramebufferSize(window_.get(), &size.x, &size.y);
    return size;
}

glm::ivec2 DesktopWindow::WindowSize() const {
    glm::ivec2 size{0, 0};
    glfwGetWindowSize(window_.get(), &size.x, &size.y);
    return size;
}

} // namespace device::window
