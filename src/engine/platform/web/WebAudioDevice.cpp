/*
 * Plays the game's mix through a queue of sample blocks kept on the page's side. Open installs
 * gesture listeners that create or resume the audio context. Pump, called each frame, asks how
 * many frames are still queued and mixes enough to refill the queue, while the script processor's
 * callback takes them out. The queue state lives in Module.sharkAudio, so Open must come before
 * the first push.
 */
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
                // A browser may refuse the requested rate; its default rate is used then.
                audio.context = new Context();
            }
            const node = audio.context.createScriptProcessor(1024, 0, 2);
            node.onaudioprocess = (ev) => {
                const left = ev.outputBuffer.getChannelData(0), right = ev.outputBuffer.getChannelData(1);
                for (let i = 0; i < left.length; i++) {
                    // Blocks are interleaved stereo, so length / 2 is their frame count. Used-up
                    // blocks are dropped before the next frame is read.
                    while (audio.queue.length && audio.readAt >= audio.queue[0].length / 2) {
                        audio.queue.shift();
                        audio.readAt = 0;
                    }
                    // An empty queue plays silence rather than stale samples.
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
// Gives -1 until the context is running, which Pump takes as a sign not to mix.
EM_JS(int, SharkAudioQueued, (), {
    const audio = Module.sharkAudio;
    if (!audio || !audio.context || audio.context.state !== "running") return -1;
    return audio.queued;
});
// slice copies the samples out of the wasm heap, so the caller may reuse its buffer at once. The
// shift turns a byte address into a float index.
EM_JS(void, SharkAudioPush, (const float* samples, int frames), {
    const audio = Module.sharkAudio;
    audio.queue.push(HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2));
    audio.queued += frames;
});
// clang-format on

#include <algorithm>

void WebAudioDevice::Open() { SharkAudioArm(kAudioSampleRate); }

bool WebAudioDevice::isRunning() const { return SharkAudioQueued() >= 0; }

void WebAudioDevice::Pump(AudioSystem& audio) {
    const double now = emscripten_get_now();
    const double frameMs = lastPumpMs > 0 ? now - lastPumpMs : 16.7;
    // Stored even when nothing is mixed, so the first frame after the start is not measured as a
    // very long one.
    lastPumpMs = now;
    const int queued = SharkAudioQueued();
    if (queued < 0) return;
    // Slow frames (a busy phone, software drawing) need a longer queue or the sound breaks up.
    const double aheadMs = std::clamp(2.0 * frameMs, 100.0, 250.0);
    // A 16.7 ms frame gives the 100 ms minimum, 80 ms gives 160 ms, and 200 ms is capped at 250
    // ms.
    const int high = static_cast<int>(kAudioSampleRate * aheadMs / 1000.0);
    // Refilling waits until the queue is below 60% of the target, which makes fewer, larger
    // blocks.
    if (queued >= high * 6 / 10) return;
    const int frames = high - queued;
    scratch.resize(static_cast<size_t>(frames) * 2);
    audio.Mix(scratch.data(), frames);
    SharkAudioPush(scratch.data(), frames);
}
#endif
