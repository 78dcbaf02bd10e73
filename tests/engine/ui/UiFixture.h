/*
 * Sets up an engine, a canvas and simulated touches for UI tests. Build registers a scene, loads
 * it and ticks once; canvas and the scene accessors are usable only after that. The pointer
 * helpers each pass on an event and then tick, so the scene has a frame to react before the test
 * looks. The two helper types below record log lines and button events for later checks.
 */
#pragma once
// A running scene with one canvas at a chosen window size, and a finger to touch it with.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

struct UiFixture {
    Engine engine;
    Canvas* canvas = nullptr;

    UiFixture(int width, int height, std::function<void(GameObject* root)> build) : UiFixture(width, height) {
        Build(std::move(build));
    }
    // Derived fixtures build from their own constructor body, once their members exist.
    UiFixture(int width, int height) {
        engine.input.screenWidth = width;
        engine.input.screenHeight = height;
    }
    void Build(std::function<void(GameObject* root)> build) {
        // The function keeps its own copy of build but a raw this, so the fixture must stay at its
        // address.
        engine.RegisterScene(0, "ui", [this, build](Scene& s) {
            canvas = UiBuild::MakeCanvas(s, "Canvas");
            build(canvas->gameObject);
        });
        engine.LoadScene(0);
        engine.Tick(1.0 / 60);
    }

    Scene& scene() { return *engine.ActiveScene(); }
    UiSystem& ui() { return scene().System<UiSystem>(); }
    GameObject* root() { return canvas->gameObject; }

    void Down(glm::vec2 p) {
        engine.input.PointerDown(p);
        engine.Tick(1.0 / 60);
    }
    void Move(glm::vec2 p) {
        engine.input.PointerMove(p);
        engine.Tick(1.0 / 60);
    }
    void Up(glm::vec2 p) {
        engine.input.PointerUp(p);
        engine.Tick(1.0 / 60);
    }
    void Touch(glm::vec2 p) {
        // Down ticks before Up is called, so press and release fall in separate frames.
        Down(p);
        Up(p);
    }
    void Run(double seconds) {
        // The small slack absorbs rounding in the summed steps: half a second gives 30 ticks, not
        // a 31st when the sum lands just under 0.5.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine.Tick(1.0 / 60);
    }
};

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::Sink previous;
    LogCapture() {
        previous = Log::SetSink([this](LogLevel l, const std::string& s) { lines.emplace_back(l, s); });
    }
    // The sink holds a pointer to this object, so it has to be replaced before the object dies.
    // Nested captures must end in reverse order to restore the right one.
    ~LogCapture() { Log::SetSink(previous); }
    int Count(LogLevel level, const std::string& containing) const {
        int n = 0;
        for (auto& [l, s] : lines)
            if (l == level && s.find(containing) != std::string::npos) n++;
        return n;
    }
};

// A button that counts what happened to it.
struct CountedButton {
    Button* button = nullptr;
    int downs = 0, ups = 0, clicks = 0;
    std::vector<Subscription> subs;
    // The handlers capture this, so the counter must not move while the button can still raise
    // events.
    void Attach(Button* b) {
        button = b;
        subs.push_back(b->OnPointerDown.Subscribe([this] { downs++; }));
        subs.push_back(b->OnPointerUp.Subscribe([this] { ups++; }));
        subs.push_back(b->OnClick.Subscribe([this] { clicks++; }));
    }
};
