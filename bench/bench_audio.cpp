// How long the mixer takes for a second of busy sound, and how long start-up synthesis takes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "game/audio/SoundBank.h"

static void BM_MixOneSecondOf16Sources(benchmark::State& state) {
    Engine engine;
    AudioSystem audio;
    engine.audio = &audio;
    audio.mixer.AddGroup("Master");
    audio.mixer.AddGroup("Music", "Master");
    audio.mixer.AddGroup("SFX", "Master");
    const SoundBank bank = SoundBank::Build();
    std::vector<AudioSource*> sources;
    engine.RegisterScene(0, "bench", [&](Scene& s) {
        for (int i = 0; i < 16; i++) {
            AudioSource* a = s.CreateObject("source")->AddComponent<AudioSource>();
            a->clip = i < 4 ? bank.musics[static_cast<size_t>(i) % bank.musics.size()] : bank.explosionSound;
            a->loop = true;
            a->pitch = i % 3 == 0 ? 1.0f : 0.9f + 0.05f * static_cast<float>(i % 5);
            a->outputGroup = i < 4 ? "Music" : "SFX";
            sources.push_back(a);
        }
    });
    engine.LoadScene(0);
    engine.Tick(1.0 / 60);
    for (AudioSource* a : sources) a->Play();
    std::vector<float> block(1024 * 2);
    for (auto _ : state) {
        for (int frames = 0; frames < kAudioSampleRate; frames += 1024) audio.Mix(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = static_cast<double>(audio.VoiceCount());
}
BENCHMARK(BM_MixOneSecondOf16Sources)->Unit(benchmark::kMillisecond);

static void BM_SynthesizeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::Build();
        benchmark::DoNotOptimize(bank.musics.data());
    }
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
