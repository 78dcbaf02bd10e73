/*
 * Ties the page's canvas to the engine: it makes the WebGL2 context, sizes the drawing buffer and
 * passes browser events on. Open comes first because it stores the selector that Attach and
 * UpdateSize use to find the canvas. Attach then registers static callbacks that get this object
 * back through their user pointer, so it must stay at the same address. UpdateSize also refreshes
 * the scale by which touch and mouse positions become drawing pixels. Touch and mouse share one
 * pointer, and page visibility reaches the engine through Focus, which drops repeats.
 */
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// The page's GL calls are linked by name (prototypes on); the renderer's list says which ones.
#include <GLES3/gl3.h>
#undef GL_GLES_PROTOTYPES
#include "engine/render/GlFunctions.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace {
// Null until Attach; a later Attach on another canvas takes its place.
WebCanvas* pageCanvas = nullptr;  // the one canvas the page's pagehide/pageshow reach
}

// C linkage gives the plain name that the script calls with a leading underscore, and the
// keepalive mark stops the linker from dropping a function no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void SharkPageShown(int shown) {
    if (pageCanvas) pageCanvas->PageShown(shown != 0);
}

// clang-format off
EM_JS(void, SharkListenPageShow, (), {
    window.addEventListener("pagehide", () => _SharkPageShown(0));
    window.addEventListener("pageshow", () => _SharkPageShown(1));
});
// clang-format on

struct WebCanvasEvents {
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
        WebCanvas& c = *static_cast<WebCanvas*>(user);
        if (!c.engine) return EM_TRUE;
        Input& in = c.engine->input;
        const bool ending = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        // The list of an ending touch still holds the lifted finger, marked as changed. With two
        // fingers down and one lifting, numTouches is 2 and the count becomes 1.
        in.touchCount = 0;
        for (int i = 0; i < e->numTouches; i++)
            if (!(ending && e->touches[i].isChanged)) in.touchCount++;
        for (int i = 0; i < e->numTouches; i++) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            // Positions are relative to the canvas in CSS pixels. On a canvas 360 CSS pixels wide
            // with a 720 pixel buffer, x = 100 becomes 200.
            const glm::vec2 p{float(t.targetX) * c.PixelsPerCssX(), float(t.targetY) * c.PixelsPerCssY()};
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // The first finger to land takes the pointer; later ones only add to touchCount.
                if (c.activeTouch < 0) {
                    c.activeTouch = t.identifier;
                    in.PointerDown(p);
                }
            } else if (t.identifier == c.activeTouch) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    in.PointerMove(p);
                } else {
                    // A cancelled touch ends up here too and counts as a lift, otherwise the
                    // pointer would stay pressed after the browser took the touch away.
                    c.activeTouch = -1;
                    in.PointerUp(p);
                }
            }
        }
        // Handled here: no scrolling, zooming or copied mouse events.
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
        WebCanvas& c = *static_cast<WebCanvas*>(user);
        // While a finger steers, the mouse must not move or release the same pointer.
        if (!c.engine || c.activeTouch >= 0) return EM_FALSE;
        Input& in = c.engine->input;
        const glm::vec2 p{float(e->targetX) * c.PixelsPerCssX(), float(e->targetY) * c.PixelsPerCssY()};
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
            c.mouseDown = true;
            in.PointerDown(p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
            // A release counts only if the press began on the canvas and has not already been
            // ended by leaving it, so one press never gives two lifts.
            if (c.mouseDown) in.PointerUp(p);
            c.mouseDown = false;
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            in.PointerMove(p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSELEAVE && c.mouseDown) {
            // A drag that leaves the canvas ends there, or the finger would stay down for good.
            c.mouseDown = false;
            in.PointerUp(p);
        }
        return EM_TRUE;
    }

    static EM_BOOL Key(int type, const EmscriptenKeyboardEvent* e, void* user) {
        WebCanvas& c = *static_cast<WebCanvas*>(user);
        if (!c.engine) return EM_FALSE;
        Input& in = c.engine->input;
        // code names the physical key, whatever the keyboard layout. Returning true for F1 keeps
        // the browser from acting on it as well.
        if (std::string(e->code) == "F1") {
            if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) in.debugKeyDown = true;
            return EM_TRUE;
        }
        // Other keys are left to the browser. Space is claimed even when it repeats, since the
        // page would otherwise scroll while it is held.
        if (std::string(e->code) != "Space") return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            if (!e->repeat) {
                in.spaceDown = true;
                in.spacePressed = true;
            }
        } else {
            in.spacePressed = false;
        }
        return EM_TRUE;
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        static_cast<WebCanvas*>(user)->Focus(!e->hidden);
        return EM_FALSE;
    }
};

bool WebCanvas::Open(const std::string& canvasSelector) {
    selector = canvasSelector;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // An opaque canvas: alpha values left in the drawing buffer do not let the page show through.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_TRUE;
    attrs.premultipliedAlpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector.c_str(), &attrs);
    // Valid handles are positive; zero or a negative number is an error code.
    if (ctx <= 0) {
        Log::Error("WebCanvas: this browser gives no WebGL2 context (error %d)", int(ctx));
        return false;
    }
    context = int(ctx);
    emscripten_webgl_make_context_current(ctx);
    int w = 0, h = 0;
    // Gives the buffer its real size before the first frame; the returned values are not needed
    // here.
    UpdateSize(w, h);
    return true;
}

void WebCanvas::Attach(Engine& target) {
    // Set before the callbacks are registered, because they ignore events while there is no
    // engine.
    engine = &target;
    pageCanvas = this;
    const char* s = selector.c_str();
    emscripten_set_touchstart_callback(s, this, EM_TRUE, &WebCanvasEvents::Touch);
    emscripten_set_touchmove_callback(s, this, EM_TRUE, &WebCanvasEvents::Touch);
    emscripten_set_touchend_callback(s, this, EM_TRUE, &WebCanvasEvents::Touch);
    emscripten_set_touchcancel_callback(s, this, EM_TRUE, &WebCanvasEvents::Touch);
    emscripten_set_mousedown_callback(s, this, EM_TRUE, &WebCanvasEvents::Mouse);
    emscripten_set_mouseup_callback(s, this, EM_TRUE, &WebCanvasEvents::Mouse);
    emscripten_set_mousemove_callback(s, this, EM_TRUE, &WebCanvasEvents::Mouse);
    emscripten_set_mouseleave_callback(s, this, EM_TRUE, &WebCanvasEvents::Mouse);
    // Keys are heard on the window, because a canvas gets no key events unless it has the keyboard
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebCanvasEvents::Key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebCanvasEvents::Key);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebCanvasEvents::Visibility);
    SharkListenPageShow();
}

void WebCanvas::UpdateSize(int& outWidth, int& outHeight) {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(selector.c_str(), &cw, &ch);
    // Past two drawing pixels per page pixel a phone's eye sees no more detail, but its GPU pays for
    // every one of them: the canvas is drawn at most at 2 and the browser scales it up.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), 2.0);
    // A canvas of 390x844 CSS pixels at a device ratio of 3 is drawn at 780x1688. A hidden canvas
    // measures 0 and still gets a 1x1 buffer.
    const int w = std::max(1, int(std::lround(cw * ratio)));
    const int h = std::max(1, int(std::lround(ch * ratio)));
    // Setting a canvas's size clears it even when the size is the same, so it is done only on a
    // change.
    if (w != width || h != height) {
        emscripten_set_canvas_element_size(selector.c_str(), w, h);
        width = w;
        height = h;
    }
    // Stored on each call, even when the buffer keeps its size, because the pointer scale divides
    // by it.
    cssWidth = cw;
    cssHeight = ch;
    outWidth = width;
    outHeight = height;
}

// Uses the real buffer size and not the device ratio, so the cap of 2 and the rounding are
// included. Before a size is known the scale is 1.
float WebCanvas::PixelsPerCssX() const { return cssWidth > 0 ? float(width / cssWidth) : 1.0f; }
float WebCanvas::PixelsPerCssY() const { return cssHeight > 0 ? float(height / cssHeight) : 1.0f; }

// Only the calls the renderer loads: emscripten's own loader would bring the glue of every WebGL call.
void* WebCanvas::GetProcAddress(const char* name) {
// Becomes one comparison per listed function: an entry named Clear would match "glClear" and
// return the address of glClear. A name that is not in the list gives null.
#define WEB_GL_ENTRY(ret, fn, args) \
    if (std::strcmp(name, "gl" #fn) == 0) return reinterpret_cast<void*>(&gl##fn);
    ENGINE_GL_FUNCTIONS(WEB_GL_ENTRY)
#undef WEB_GL_ENTRY
    return nullptr;
}

void WebCanvas::PageShown(bool shown) { Focus(shown); }

void WebCanvas::Focus(bool hasFocus) {
    // visibilitychange and pagehide both fire on leaving; the game hears it once.
    if (!engine || hasFocus == focused) return;
    // focused starts as true, so the pageshow of a normal page load changes nothing and the engine
    // first hears of a real loss of focus.
    focused = hasFocus;
    engine->SetFocus(hasFocus);
}
#endif
