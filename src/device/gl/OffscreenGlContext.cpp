/*
 * Opens EGL's surfaceless display, creates an OpenGL ES 3 context on it and makes that current on
 * the calling thread. Create runs the steps in a fixed order, display, context, make current, read
 * version, since each uses what the one before set up. The first step that fails writes the error;
 * once the object exists, its destructor does the clean-up. The contexts share one display,
 * counted in displayUsers under displayMutex, and the destructor that brings the count to 0
 * terminates it.
 */
#include "device/gl/OffscreenGlContext.h"

#include "device/gl/GlDrivers.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <array>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace device::gl {
namespace {

// EGL has one display per platform in a process and eglInitialize does not count: the first context
// initialises it and the last one to go terminates it, so contexts never pull the display from under
// each other.
std::mutex displayMutex;
// Read and changed only with displayMutex held. Create adds one for each object it builds and the
// destructor takes one away, so the two must stay paired.
int displayUsers = 0;

// EGL and GL answer a query they can not with null, and an empty list with "".
std::string Text(const char* text) {
    return text != nullptr && *text != '\0' ? text : "none";
}

// Compares whole words of the space-separated list, so a longer extension name that merely starts
// with `name` does not match, as a plain substring search would. Without a further space, substr
// takes the rest of the list and the loop ends after it. A null list counts as empty.
bool HasExtension(const char* extensions, std::string_view name) {
    std::string_view rest = extensions != nullptr ? extensions : "";
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
}

std::string ErrorName(EGLint code) {
    static constexpr std::array<std::pair<EGLint, const char*>, 14> kNames{{
        {EGL_SUCCESS, "EGL_SUCCESS"},
        {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
        {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
        {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
        {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
        {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
        {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
        {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
        {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
        {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
        {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP"},
        {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW"},
        {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
        {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
    }};
    for (const auto& [value, name] : kNames) {
        if (value == code) {
            return name;
        }
    }
    return "EGL error " + std::to_string(code);
}

// eglGetError reports on this thread's latest EGL call and resets the stored code, so a second
// call in a row gives EGL_SUCCESS.
std::string LastError() {
    return ErrorName(eglGetError());
}

// What the display is and what it can render, for the error when it cannot give us what we ask.
std::string DescribeDisplay(EGLDisplay display) {
    return "EGL " + Text(eglQueryString(display, EGL_VERSION)) + " by " +
           Text(eglQueryString(display, EGL_VENDOR)) +
           ", client APIs: " + Text(eglQueryString(display, EGL_CLIENT_APIS));
}

// Asks twice, first with no array to learn the count, then to fill a vector of that size. The
// renderable types of the configs are joined into one mask, so an API is named once however many
// configs offer it: "12 configs rendering OpenGL ES 2 OpenGL". With no configs the text is "0
// configs rendering".
std::string DescribeRenderableTypes(EGLDisplay display) {
    EGLint count = 0;
    eglGetConfigs(display, nullptr, 0, &count);
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count > 0 ? count : 0));
    eglGetConfigs(display, configs.data(), count, &count);
    EGLint types = 0;
    for (EGLConfig config : configs) {
        EGLint type = 0;
        eglGetConfigAttrib(display, config, EGL_RENDERABLE_TYPE, &type);
        types |= type;
    }
    static constexpr std::array<std::pair<EGLint, const char*>, 4> kTypes{{
        {EGL_OPENGL_ES2_BIT, " OpenGL ES 2"},
        {EGL_OPENGL_ES3_BIT, " OpenGL ES 3"},
        {EGL_OPENGL_BIT, " OpenGL"},
        {EGL_OPENVG_BIT, " OpenVG"},
    }};
    std::string text = std::to_string(count) + " configs rendering";
    for (const auto& [bit, name] : kTypes) {
        if ((types & bit) != 0) {
            text += name;
        }
    }
    return text;
}

// Called with displayMutex held, so that another context's destructor can not terminate the
// display between eglInitialize here and the count going up in Create. On failure it returns
// EGL_NO_DISPLAY with `error` set, and the count stays as it was.
EGLDisplay OpenSurfacelessDisplay(std::string& error) {
    // Asking with EGL_NO_DISPLAY gives the extensions of EGL itself, which are needed before there
    // is a display to ask. An EGL that does not support this query answers null, which
    // HasExtension treats as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_EXT_platform_base") ||
        !HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform: asked for EGL_MESA_platform_surfaceless and "
                "EGL_EXT_platform_base, EGL's client extensions are: " +
                Text(clientExtensions);
        return EGL_NO_DISPLAY;
    }
    // eglGetProcAddress hands every entry point back as one function type; this is its real one.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "EGL lists EGL_EXT_platform_base but has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = "EGL gave no surfaceless display (EGL_PLATFORM_SURFACELESS_MESA): " + LastError();
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0;
    EGLint minor = 0;
    // Asking for the same platform display again gives the same handle, and initialising one that
    // is already initialised succeeds without effect, so a second context goes through here too.
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
        error = "EGL could not initialise the surfaceless display (EGL_PLATFORM_SURFACELESS_MESA): " +
                LastError();
        return EGL_NO_DISPLAY;
    }
    // The driver is loaded now; kept loaded, a context that fails after this leaves no unnamed leak.
    GlDrivers::KeepLoaded();
    return display;
}

} // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(std::string& error) {
    std::unique_ptr<OffscreenGlContext> context;
    {
        const std::lock_guard lock(displayMutex);
        EGLDisplay display = OpenSurfacelessDisplay(error);
        if (display == EGL_NO_DISPLAY) {
            return nullptr;
        }
        // Counted before the object is built because its destructor takes one away, also when a
        // later step fails.
        ++displayUsers;
        context = std::make_unique<OffscreenGlContext>(Token{}, display);
    }
    // The lock has been released by now, and must be: when a step fails, returning destroys
    // `context`, whose destructor locks displayMutex itself, and a std::mutex locked twice by one
    // thread would hang. The || stops at the first failure, so `error` holds that step's message.
    if (!context->CreateContext(error) || !context->MakeCurrent(error) || !context->ReadVersion(error)) {
        return nullptr;
    }
    return context;
}

OffscreenGlContext::OffscreenGlContext(Token /*token*/, void* display) : display_(display) {}

OffscreenGlContext::~OffscreenGlContext() {
    if (context_ != nullptr) {
        // EGL only marks a context for deletion while it is current, so it is released first. A
        // context that is current on another thread is not released by this call. Both steps come
        // before the eglTerminate below, as they need the display initialised.
        if (eglGetCurrentContext() == context_) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(display_, context_);
    }
    const std::lock_guard lock(displayMutex);
    if (--displayUsers == 0) {
        eglTerminate(display_);
        // Frees this thread's EGL state, which would otherwise live until the thread ends.
        eglReleaseThread();
    }
}

bool OffscreenGlContext::CreateContext(std::string& error) {
    // The bound API is state of the calling thread, and eglCreateContext makes a context for
    // whichever one is bound.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = "EGL can not render OpenGL ES (" + LastError() + "); " + DescribeDisplay(display_);
        return false;
    }
    // Frames go to framebuffer objects, so the config's own buffers do not matter; any surface type does.
    const std::array<EGLint, 5> configAttributes{EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                                 EGL_NONE};
    // EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT, so leaving out the 0 above would drop configs
    // that can not draw to windows.
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well
    // as the result.
    if (eglChooseConfig(display_, configAttributes.data(), &config, 1, &configCount) != EGL_TRUE ||
        configCount < 1) {
        error = "EGL's surfaceless display has no config for OpenGL ES 3 (EGL_OPENGL_ES3_BIT); it offers " +
                DescribeRenderableTypes(display_) + "; " + DescribeDisplay(display_);
        return false;
    }
    const std::array<EGLint, 5> contextAttributes{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                                  EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes.data());
    if (context_ == EGL_NO_CONTEXT) {
        // Null is what the destructor tests to tell that there is no context to destroy.
        context_ = nullptr;
        error = "EGL could not create an OpenGL ES 3.0 context (" + LastError() + "); " +
                DescribeDisplay(display_);
        return false;
    }
    return true;
}

bool OffscreenGlContext::MakeCurrent(std::string& error) {
    const char* extensions = eglQueryString(display_, EGL_EXTENSIONS);
    // This is an extension of the display, so it is looked up with display_, unlike the client
    // extensions checked before the display was opened. Checking first lets the error name what is
    // missing.
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context")) {
        error =
            "EGL can not make a context current without a surface: asked for EGL_KHR_surfaceless_context, "
            "the display's extensions are: " +
            Text(extensions);
        return false;
    }
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
        error =
            "EGL could not make the OpenGL ES 3.0 context current without a surface (" + LastError() + ")";
        return false;
    }
    return true;
}

// Needs the context to be current, since glGetString and glGetIntegerv answer for the current one.
bool OffscreenGlContext::ReadVersion(std::string& error) {
    const auto text = [](GLenum name) {
        // GL hands its strings back as unsigned bytes; they are plain text.
        return Text(reinterpret_cast<const char*>(glGetString(name)));
    };
    versionText_ = text(GL_VERSION);
    renderer_ = text(GL_RENDERER);
    glGetIntegerv(GL_MAJOR_VERSION, &majorVersion_);
    glGetIntegerv(GL_MINOR_VERSION, &minorVersion_);
    // rfind with position 0 matches only at the start, so "OpenGL ES 3.2 Mesa" passes while a
    // desktop "4.6" text or the "none" of a null answer is refused. A version query that writes
    // nothing leaves majorVersion_ at 0, which is refused too.
    if (versionText_.rfind("OpenGL ES ", 0) != 0 || majorVersion_ < 3) {
        error = "asked for OpenGL ES 3.0, the context is " + versionText_ + " on " + renderer_;
        return false;
    }
    return true;
}

} // namespace device::gl
