#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

// clang-format off
EM_JS(void, SharkAudioArm, (int sampleRate), {
    const audio = { context: null, queue: [], queued: 0, readAt: 0, played: 0 };
    Module.sharkAudio = audio;
    const start = () => {
        if (!audio.context) {
            const Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            try {
                audio.context = new Context({ sampleRate: sampleRate });
            } catch (e) {
                audio.context = new Context();
            }
            const node = audio.context.createScriptProcessor(1024, 0, 2);
            node.onaudioprocess = (ev) => {
                const left = ev.outputBuffer.getChannelData(0), right = ev.outputBuffer.getChannelData(1);
                for (let i = 0; i < left.length; i++) {
                    while (audio.queue.length && audio.readAt >= audio.queue[0].length / 2) {
                        audio.queue.shift();
                        audio.readAt = 0;
                    }
                    if (!audio.queue.length) { left[i] = 0; right[i] = 0; continue; }
                    const block = audio.queue[0];
                    left[i] = block[audio.readAt * 2];
                    right[i] = block[audio.readAt * 2 + 1];
                    audio.readAt++;
                    audio.queued--;
                    audio.played++;
                }
            };
            node.connect(audio.context.destination);
        }
        if (audio.context.state === "suspended") audio.context.resume();
    };
    for (const name of ["touchend", "mousedown", "keydown"])
        document.addEventListener(name, start, { capture: true });
});
EM_JS(int, SharkAudioQueued, (), {
    const audio = Module.sharkAudio;
    if (!audio || !audio.context || audio.context.state !== "running") return -1;
    return audio.queued;
});
EM_JS(void, SharkAudioPush, (const float* samples, int frames), {
    const audio = Module.sharkAudio;
    audio.queue.push(HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2));
    audio.queued += frames;
});
// clang-format on

namespace {
constexpr int kLowFrames = kAudioSampleRate * 60 / 1000;
constexpr int kHighFrames = kAudioSampleRate * 100 / 1000;
}  // namespace

void WebAudioDevice::Open() { SharkAudioArm(kAudioSampleRate); }

bool WebAudioDevice::isRunning() const { return SharkAudioQueued() >= 0; }

void WebAudioDevice::Pump(AudioSystem& audio) {
    const int queued = SharkAudioQueued();
    if (queued < 0 || queued >= kLowFrames) return;
    const int frames = kHighFrames - queued;
    scratch.resize(static_cast<size_t>(frames) * 2);
    audio.Mix(scratch.data(), frames);
    SharkAudioPush(scratch.data(), frames);
}
#endif
