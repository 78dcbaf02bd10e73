#pragma once
// A scene with a Master -> Music / SFX mixer and one source on each child group, for audio tests.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

// A clip holding one steady level, so what is heard can be compared exactly.
inline ClipRef SteadyClip(float level, float seconds) {
    return std::make_shared<const AudioClip>("steady", 1, std::vector<float>(static_cast<size_t>(seconds * kAudioSampleRate), level));
}

struct AudioTestRig : ::testing::Test {
    Engine engine;
    AudioSystem audio;
    AudioSource* music = nullptr;
    AudioSource* sfx = nullptr;

    void SetUp() override {
        engine.audio = &audio;
        audio.mixer.AddGroup("Master");
        audio.mixer.AddGroup("Music", "Master");
        audio.mixer.AddGroup("SFX", "Master");
        audio.mixer.ExposeParameter("GlobalVolume", "Master");
        audio.mixer.ExposeParameter("MusicVolume", "Music");
        audio.mixer.ExposeParameter("SfxVolume", "SFX");
        engine.RegisterScene(0, "t", [this](Scene& s) {
            music = s.CreateObject("music")->AddComponent<AudioSource>();
            music->outputGroup = "Music";
            sfx = s.CreateObject("sfx")->AddComponent<AudioSource>();
            sfx->outputGroup = "SFX";
        });
        engine.LoadScene(0);
        engine.Tick(1.0 / 120);
    }

    struct Heard {
        float music = 0, sfx = 0, musicGroup = 0, sfxGroup = 0, output = 0;
    };
    // Mixes `seconds` in 10 ms blocks and keeps the loudest of each meter.
    Heard Listen(float seconds) {
        Heard h;
        std::vector<float> block(480 * 2);
        for (int frames = static_cast<int>(seconds * kAudioSampleRate + 0.5f); frames > 0; frames -= 480) {
            audio.Mix(block.data(), std::min(frames, 480));
            h.music = std::max(h.music, music->LastPeak());
            h.sfx = std::max(h.sfx, sfx->LastPeak());
            h.musicGroup = std::max(h.musicGroup, audio.GroupLevel("Music").peak);
            h.sfxGroup = std::max(h.sfxGroup, audio.GroupLevel("SFX").peak);
            h.output = std::max(h.output, audio.OutputLevel().peak);
        }
        return h;
    }
};
