/*
 * Connects a page's canvas to the game: Open makes the WebGL context current, registers the
 * browser's callbacks and takes the first size. The callbacks carry a raw pointer to the WebCanvas
 * and go through its public plumbing methods, which pass touches and the mouse to the finger, and
 * size and visibility straight to the listener. Until SetEvents names a listener, input is dropped
 * and sizes are only remembered. The destructor withdraws the callbacks before the context goes.
 */
#include "device/web/WebCanvas.h"

#include <cmath>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// The canvas's top-left corner in the page's client coordinates, for mouse events heard on the document.
EM_JS(void, hemline_canvas_corner, (const char* selector, double* left, double* top), {
    var box = document['querySelector'](UTF8ToString(selector))['getBoundingClientRect']();
    HEAPF64[left >> 3] = box['left'];
    HEAPF64[top >> 3] = box['top'];
});

// Returns a string in malloc'ed memory that the caller must free. The context must be current, as
// GLctx is the one asked; without the debug extension the plain RENDERER name is given. The extra
// byte holds the closing zero, which lengthBytesUTF8 does not count.
EM_JS(char*, hemline_renderer_name, (), {
    var gl = GLctx;
    var info = gl['getExtension']('WEBGL_debug_renderer_info');
    var name = String(gl['getParameter'](info ? info['UNMASKED_RENDERER_WEBGL'] : gl['RENDERER']));
    var size = lengthBytesUTF8(name) + 1;
    var memory = _malloc(size);
    stringToUTF8(name, memory, size);
    return memory;
});

namespace device::web {
namespace {

using Phase = device::window::TouchFinger::Phase;

// Serves start, move, end and cancel alike; a cancelled touch counts as Up, so a press the browser
// takes away does not stay held.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                                                             : Phase::Up;
    auto* canvas = static_cast<WebCanvas*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event lists the fingers that rest unchanged too; passing those on would repeat their
        // phase for a finger that did nothing.
        if (touch.isChanged) {
            canvas->Touch(phase, touch.identifier,
                          {static_cast<double>(touch.targetX), static_cast<double>(touch.targetY)});
        }
    }
    if (phase != Phase::Move) {
        canvas->Gestured();
    }
    return EM_TRUE;
}

// Moves and releases are heard on the document, so their positions are relative to the page's
// view. The canvas's corner is subtracted, read anew each time because the page may scroll or lay
// itself out again: a client x of 250 with the canvas at 100 becomes 150.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    const Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? Phase::Move
                                                             : Phase::Up;
    auto* canvas = static_cast<WebCanvas*>(data);
    glm::dvec2 corner{0.0, 0.0};
    hemline_canvas_corner(canvas->Selector().c_str(), &corner.x, &corner.y);
    canvas->Mouse(phase, event->button,
                  glm::dvec2{static_cast<double>(event->clientX), static_cast<double>(event->clientY)} -
                      corner);
    if (phase != Phase::Move) {
        canvas->Gestured();
    }
    // Only a press, heard on the canvas itself, is taken from the browser; moves and releases come
    // from the whole document and keep their usual effect on the rest of the page.
    return phase == Phase::Down ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebCanvas*>(data)->Visibility(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Without an alpha channel the page behind the canvas does not show through, whatever alpha
    // the renderer leaves in the buffer.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer smooths its own edges in its own buffers; the page's buffer only shows them.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    // The callbacks below keep this object's address, so it is on the heap before they are
    // registered and must stay there until its destructor has withdrawn them.
    auto canvas = std::make_unique<WebCanvas>(Token{}, selector, static_cast<int>(context));
    const char* target = canvas->selector_.c_str();
    emscripten_set_touchstart_callback(target, canvas.get(), EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, canvas.get(), EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, canvas.get(), EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, canvas.get(), EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, canvas.get(), EM_TRUE, OnMouse);
    // A drag that leaves the canvas still moves and lets go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, canvas.get(), EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, canvas.get(), EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(canvas.get(), EM_TRUE, OnVisibility);
    // No listener is set yet, so this only stores the first size and sizes the buffer; a listener
    // set later reads it from FramebufferSize and CssSize.
    canvas->FollowPageSize();
    return canvas;
}

WebCanvas::WebCanvas(Token /*token*/, std::string selector, int context)
    : selector_(std::move(selector)), context_(context) {}

// Passes the same targets as Open, with null handlers, so no later event reaches a destroyed
// object. A callback registered in Open needs its counterpart here.
WebCanvas::~WebCanvas() {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_webgl_destroy_context(context_);
}

std::string WebCanvas::RendererName() const {
    char* name = hemline_renderer_name();
    std::string text = name != nullptr ? name : "";
    std::free(name);
    return text;
}

// Both sizes are rounded from the unrounded CSS size: 390.4 wide at a ratio of 3 gives 390 CSS
// pixels and 1171 buffer pixels, not 1170.
void WebCanvas::FollowPageSize() {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size(selector_.c_str(), &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 css{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
    const glm::ivec2 framebuffer{static_cast<int>(std::lround(width * ratio)),
                                 static_cast<int>(std::lround(height * ratio))};
    // Setting a canvas's size clears it even when the size is the same, so an unchanged one must
    // return here. Both are compared because zooming or another screen can change one without the
    // other.
    if (css == css_ && framebuffer == framebuffer_) {
        return;
    }
    css_ = css;
    framebuffer_ = framebuffer;
    emscripten_set_canvas_element_size(selector_.c_str(), framebuffer.x, framebuffer.y);
    if (events_ != nullptr) {
        events_->OnResize(framebuffer_, css_);
    }
}

// The finger is rebuilt for each listener, so a press begun under the old one is not carried over
// to the new. With null there is no finger, and Touch and Mouse do nothing.
void WebCanvas::SetEvents(device::window::WindowEvents* events) {
    events_ = events;
    finger_.reset();
    if (events != nullptr) {
        finger_.emplace(*events);
    }
}

void WebCanvas::Touch(device::window::TouchFinger::Phase phase, long id, glm::dvec2 point) {
    if (finger_) {
        finger_->Touch(phase, id, point);
    }
}

void WebCanvas::Mouse(device::window::TouchFinger::Phase phase, int button, glm::dvec2 point) {
    if (finger_) {
        finger_->Mouse(phase, button, point);
    }
}

void WebCanvas::Gestured() {
    if (onGesture_) {
        onGesture_();
    }
}

void WebCanvas::Visibility(bool hidden) {
    if (events_ != nullptr) {
        events_->OnIconify(hidden);
    }
}

} // namespace device::web
