// What sound costs: the mixer for a second of busy sound, one headless frame of the game's usual
// voices (advanced, and rendered for comparison), building the sound bank, and synthesizing it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioRig.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SFXMusicManager.h"
#include "game/audio/SoundBank.h"

static void BM_MixOneSecondOf16Sources(benchmark::State& state) {
    Engine engine;
    AudioSystem audio;
    engine.audio = &audio;
    audio.mixer.AddGroup("Master");
    audio.mixer.AddGroup("Music", "Master");
    audio.mixer.AddGroup("SFX", "Master");
    const SoundBank bank = SoundBank::Build();
    bank.Prepare();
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

// One 1/120 s headless frame of sound with the game's rig and its usual load: a music track (looped
// here, so it never runs out), the sharknado wind, and coins, chomps and swim strokes fired the way
// play fires them. Argument 0 is the headless device as the runner uses it; 1 renders every sample.
static void BM_HeadlessAudioFrame(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    Engine engine;
    AudioSystem audio;
    engine.audio = &audio;
    SFXManager* sfx = nullptr;
    engine.RegisterScene(0, "bench", [&](Scene& s) { sfx = BuildAudioRig(*s.CreateObject("Audio")); });
    engine.LoadScene(0);
    engine.Tick(1.0 / 120);
    if (render) SoundBank::Shared()->Prepare();
    engine.ActiveScene()->FindComponent<SFXMusicManager>()->musicSource->loop = true;
    sfx->StartPlaySharknado();
    NullAudioDevice device(render);
    long frame = 0;
    double voices = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) sfx->PlayCoinSoundSingle();
        if (frame % 45 == 0) sfx->PlaySharkEatSound();
        if (frame % 60 == 0) sfx->PlaySharkSwimSound();
        audio.Update(1.0f / 120);
        device.Pump(audio, 1.0 / 120);
        voices += audio.VoiceCount();
        frame++;
    }
    state.counters["voices"] = frame ? voices / static_cast<double>(frame) : 0;
}
BENCHMARK(BM_HeadlessAudioFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// What loading the game scene pays for sound: the bank with every clip's recipe, nothing rendered.
static void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::Build();
        benchmark::DoNotOptimize(bank.musics.data());
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMicrosecond);

// What a window pays once at start (SoundBank::Prepare): every clip and track synthesized.
static void BM_SynthesizeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::Build();
        bank.Prepare();
        benchmark::DoNotOptimize(bank.musics.data());
    }
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
