// OffscreenGlContext: an OpenGL ES 3.0 context with no window and no display, for screenshots and
// rendering tests.
//
// It opens EGL on Mesa's surfaceless platform (software llvmpipe where there is no GPU) and makes the
// context current without a surface; drawing goes into an OffscreenFrame. The context is current on the
// thread that created it for as long as the object lives.
#pragma once

#include <memory>
#include <string>

namespace device::gl {

class OffscreenGlContext {
    // Lets Create build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // Opens the display and makes an OpenGL ES 3 context current; null with `error` set to what was asked
    // for and what the system offered when that fails.
    static std::unique_ptr<OffscreenGlContext> Create(std::string& error);

    // EGL's handles are plain pointers (EGLDisplay, EGLContext); the header keeps EGL's own out. Takes
    // over an initialised display.
    OffscreenGlContext(Token token, void* display);

    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;
    OffscreenGlContext(OffscreenGlContext&&) = delete;
    OffscreenGlContext& operator=(OffscreenGlContext&&) = delete;
    ~OffscreenGlContext();

    // The context's OpenGL ES version, as GL_MAJOR_VERSION and GL_MINOR_VERSION report it.
    int MajorVersion() const { return majorVersion_; }
    int MinorVersion() const { return minorVersion_; }
    // GL_VERSION and GL_RENDERER, for logs and error reports.
    const std::string& VersionText() const { return versionText_; }
    const std::string& Renderer() const { return renderer_; }

private:
    bool CreateContext(std::string& error);
    bool MakeCurrent(std::string& error);
    bool ReadVersion(std::string& error);

    void* display_;
    void* context_ = nullptr;
    int majorVersion_ = 0;
    int minorVersion_ = 0;
    std::string versionText_;
    std::string renderer_;
};

} // namespace device::gl
