/*
 * Makes an SDL window with a GL context and, each time it is polled, turns SDL's event queue into
 * the engine's input, focus and pause state. Open tries two kinds of context in turn and keeps the
 * first window that gets one; the other calls work on that window and context. Close frees both,
 * and it also serves the destructor, a repeated Open and a failed Open. PollEvents measures the
 * window before it reads events, because mouse and finger positions are scaled by those sizes.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

Window::~Window() { Close(); }

// Closes what is open first, so calling it again replaces the old window and context instead of
// leaking them.
bool Window::Open(const WindowOptions& options) {
    Close();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("Window: no video (%s)", SDL_GetError());
            return false;
        }
        // Set only when this object started the video subsystem, so that Close does not shut down
        // video that somebody else started.
        ownsVideo = true;
    }
    // The mouse already stands in for the finger; SDL's synthetic touch/mouse copies would double it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Width and height fall back separately: a request for 0x800 opens 540x800 and logs the
    // warning.
    const int w = options.width > 0 ? options.width : 540;
    const int h = options.height > 0 ? options.height : 960;
    if (w != options.width || h != options.height)
        Log::Warning("Window: size %dx%d is not usable, opening %dx%d", options.width, options.height, w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The context attributes can decide how the window itself is made (EGL or GLX), so each
    // attempt sets them first and makes its own window.
    struct Attempt {
        int profile, major, minor;
        bool desktop;
        const char* name;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, false, "GL ES 3.0"},
                                {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, true, "desktop GL 3.3"}};
    SDL_GLContext ctx = nullptr;
    for (int i = 0; i < 2; i++) {
        // With desktopGlFirst the index runs 1, 0 instead of 0, 1, so the same two attempts are
        // made in the opposite order.
        const Attempt& a = attempts[options.desktopGlFirst ? 1 - i : i];
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_Window* sw =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!sw) {
            Log::Warning("Window: cannot open a %dx%d window for %s (%s)", w, h, a.name, SDL_GetError());
            continue;
        }
        ctx = SDL_GL_CreateContext(sw);
        if (ctx) {
            // The member is set only once a context exists. A window whose context failed is
            // destroyed below and never reaches Close.
            window = sw;
            desktopGl = a.desktop;
            break;
        }
        Log::Warning("Window: no %s context (%s)", a.name, SDL_GetError());
        SDL_DestroyWindow(sw);
    }
    if (!ctx) {
        Log::Error("Window: no GL context at all; nothing can be drawn");
        // Neither window nor context is set here, but the video subsystem may have been started
        // above and has to be given back.
        Close();
        return false;
    }
    context = ctx;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), ctx);
    // A refused swap interval does not fail Open; the game then runs without waiting for the
    // display.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
        Log::Info("Window: vsync is not available here (%s)", SDL_GetError());
    minimized = false;
    quitRequested = false;
    return true;
}

// The context goes before the window it was made for, and video goes last. The cleared pointers
// and flag make a second call do nothing.
void Window::Close() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    context = nullptr;
    window = nullptr;
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo = false;
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void Window::DrawableSize(int& width, int& height) const {
    // Without a window both sizes come out as 0, which PollEvents then passes on as the screen
    // size.
    width = height = 0;
    if (window) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &width, &height);
}

void Window::MakeCurrent() {
    if (window && context) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), static_cast<SDL_GLContext>(context));
}

void Window::Swap() {
    if (window) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

void Window::PollEvents(Engine& engine) {
    Input& in = engine.input;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (window) {
        SDL_GetWindowSize(static_cast<SDL_Window*>(window), &ww, &wh);
        DrawableSize(dw, dh);
    }
    // Input is in drawable pixels, the same ones the canvas lays out in.
    const float sx = ww > 0 ? float(dw) / float(ww) : 1.0f;
    // Mouse events come in window units. With a 540 wide window and a 1080 wide drawable the scale
    // is 2, so x = 100 becomes 200; a zero window size gives 1 instead of a division by zero.
    const float sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
    in.screenWidth = dw;
    in.screenHeight = dh;
    SDL_Event e;
    // The whole queue is drained in one call. A tap that begins and ends between two polls
    // therefore leaves both pointerDown and pointerUp set, with pointerPressed already false.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    in.PointerDown({float(e.button.x) * sx, float(e.button.y) * sy});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    in.PointerUp({float(e.button.x) * sx, float(e.button.y) * sy});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) in.PointerMove({float(e.motion.x) * sx, float(e.motion.y) * sy});
                break;
            case SDL_FINGERDOWN:
                // Counts the fingers down at the time of polling, including those that do not
                // drive the pointer.
                in.touchCount = SDL_GetNumTouchFingers(e.tfinger.touchId);
                if (activeTouch < 0) {
                    activeTouch = (long long)e.tfinger.fingerId;
                    // SDL gives finger positions as fractions of the window, so they are
                    // multiplied by the drawable size directly: 0.5 on a 1080 wide drawable is
                    // 540.
                    in.PointerDown({e.tfinger.x * float(dw), e.tfinger.y * float(dh)});
                }
                break;
            case SDL_FINGERMOTION:
                if ((long long)e.tfinger.fingerId == activeTouch)
                    in.PointerMove({e.tfinger.x * float(dw), e.tfinger.y * float(dh)});
                break;
            case SDL_FINGERUP:
                in.touchCount = SDL_GetNumTouchFingers(e.tfinger.touchId);
                if ((long long)e.tfinger.fingerId == activeTouch) {
                    // The pointer is free again, but a finger still resting on the screen does not
                    // take it over; the next finger to land does.
                    activeTouch = -1;
                    in.PointerUp({e.tfinger.x * float(dw), e.tfinger.y * float(dh)});
                }
                break;
            case SDL_KEYDOWN:
                // Holding the key makes the system repeat it; only the first press counts, or
                // spaceDown would be raised again and again.
                if (e.key.keysym.sym == SDLK_SPACE && !e.key.repeat) {
                    in.spaceDown = true;
                    in.spacePressed = true;
                }
                if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) in.debugKeyDown = true;
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_SPACE) in.spacePressed = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The engine hears only real changes. SDL also reports a restore when a
                        // maximized window returns to its normal size, and that must not lift a
                        // pause this window did not set.
                        if (!minimized) engine.SetPaused(true);
                        minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimized) engine.SetPaused(false);
                        minimized = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE: quitRequested = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}
