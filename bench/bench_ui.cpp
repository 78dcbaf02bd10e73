// The HUD's cost per frame: 200 texts laid out and turned into quads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace {

// Holds an engine with one canvas of 200 labels. The scene owns the labels and texts only points
// at them, so the pointers last no longer than the scene. The builder captures this, so a Hud must
// stay where it was constructed.
struct Hud {
    Engine engine;
    std::vector<Text*> texts;
    Hud() {
        engine.input.screenWidth = 540;
        engine.input.screenHeight = 960;
        engine.RegisterScene(0, "bench", [this](Scene& s) {
            Canvas* canvas = UiBuild::MakeCanvas(s, "Canvas");
            for (int i = 0; i < 200; i++) {
                char name[32];
                std::snprintf(name, sizeof name, "Row%d", i);
                // Four columns 260 apart and 50 rows 36 apart: label 199 lands in column 3, row
                // 49, at (800, 1784).
                RectTransform* row = UiBuild::Rect(canvas->gameObject, name, {0, 0}, {0, 0},
                                                   {20.0f + (i % 4) * 260.0f, 20.0f + (i / 4) * 36.0f}, {250, 34}, {0, 0});
                Text* t = UiBuild::Label(row->gameObject, std::string(name) + "Text", "", 28);
                t->wrap = true;
                texts.push_back(t);
            }
        });
        engine.LoadScene(0);
        engine.Tick(1.0 / 60);
    }
    void SetTexts(int frame) {
        char buf[64];
        for (size_t i = 0; i < texts.size(); i++) {
            // The colour tag makes each label pass through rich-text handling as well as layout.
            std::snprintf(buf, sizeof buf, "<color=#FFD700>%d</color> coins x%zu", frame, i);
            texts[i]->text = buf;
        }
    }
};

void BM_LayOutAndDraw200ChangingTexts(benchmark::State& state) {
    Hud hud;
    DrawList2D list;
    UiSystem& ui = hud.engine.ActiveScene()->System<UiSystem>();
    int frame = 0;
    for (auto _ : state) {
        // The new frame number alters all 200 strings, so no layout from the previous pass still
        // fits. Formatting the strings is timed too.
        hud.SetTexts(frame++);
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_LayOutAndDraw200ChangingTexts)->Unit(benchmark::kMicrosecond);

void BM_Draw200SteadyTexts(benchmark::State& state) {
    Hud hud;
    // Set once, outside the loop, so the difference from the changing case shows what new text
    // costs.
    hud.SetTexts(12345);
    DrawList2D list;
    UiSystem& ui = hud.engine.ActiveScene()->System<UiSystem>();
    for (auto _ : state) {
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_Draw200SteadyTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
