#pragma once
// The page's canvas with its WebGL2 context (emscripten). Its drawing buffer follows the canvas's CSS
// size times the device pixel ratio (at most 2); touches, the mouse and the space key go into
// engine.input the way the desktop window delivers them, and the page being hidden or shown becomes
// engine.SetFocus.
#include <string>

class Engine;

class WebCanvas {
public:
    // False, with a log line, when the browser has no WebGL2 for the canvas.
    bool Open(const std::string& selector = "#canvas");
    // Starts delivering the page's events to `engine`, which must outlive the page.
    void Attach(Engine& engine);
    // Matches the drawing buffer to the canvas's size on screen; returns it in pixels.
    void UpdateSize(int& width, int& height);

    // The GL function loader for GlRenderer::Init.
    static void* GetProcAddress(const char* name);

    // Called from the page: pagehide (false) and pageshow (true).
    void PageShown(bool shown);

private:
    void Focus(bool hasFocus);
    float PixelsPerCssX() const;
    float PixelsPerCssY() const;

    friend struct WebCanvasEvents;
    std::string selector;
    Engine* engine = nullptr;
    int context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width = 0, height = 0;
    double cssWidth = 0, cssHeight = 0;
    long activeTouch = -1;  // the finger that steers; other fingers are ignored
    bool mouseDown = false;
    bool focused = true;
};
