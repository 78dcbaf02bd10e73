#pragma once
// The desktop window with its GL context (SDL2). Opens portrait, tries GL ES 3.0 first and falls
// back to desktop GL 3.3 core; works with SDL_VIDEODRIVER=offscreen for screenshots and tests.
#include <string>

class Engine;

struct WindowOptions {
    std::string title = "Game";  // the app names itself
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool desktopGlFirst = false;  // try desktop GL 3.3 before GL ES 3.0 (to check the fallback)
};

class Window {
public:
    bool quitRequested = false;  // the player closed the window

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with a log line, when no window or context can be made (no display, no GL).
    bool Open(const WindowOptions& options = {});
    void Close();
    bool isOpen() const { return window != nullptr; }
    // True when the context is desktop GL (the renderer then needs desktop shaders).
    bool isDesktopGl() const { return desktopGl; }

    // Turns SDL events into engine.input (the mouse is the finger; touches in window pixels),
    // focus changes into engine.SetFocus, minimizing into engine.SetPaused, closing into quitRequested.
    void PollEvents(Engine& engine);
    void Swap();
    // Makes this window's GL context the current one again (after another window was opened).
    void MakeCurrent();
    // The size of the picture in pixels (larger than the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;

    // The GL function loader for GlRenderer::Init.
    static void* GetProcAddress(const char* name);

private:
    void* window = nullptr;   // SDL_Window
    void* context = nullptr;  // SDL_GLContext
    bool desktopGl = false;
    bool minimized = false;
    bool ownsVideo = false;
    long long activeTouch = -1;  // the finger that drives the pointer; others are ignored
};
