#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

// clang-format off
EM_JS(void, SharkAudioArm, (int sampleRate), {
    const audio = { context: null, kind: null, ready: false, pushed: 0, played: 0, push: null };
    Module.sharkAudio = audio;
    /* Runs on the audio thread: plays the blocks the game mixed, in order, and silence when none is left. */
    const speakers = () => {
        class SharkSpeakers extends AudioWorkletProcessor {
            constructor() {
                super();
                this.queue = [];
                this.readAt = 0;
                this.played = 0;
                this.told = 0;
                this.port.onmessage = (e) => this.queue.push(e.data);
            }
            process(inputs, outputs) {
                const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
                for (let i = 0; i < left.length; i++) {
                    while (this.queue.length && this.readAt * 2 >= this.queue[0].length) {
                        this.queue.shift();
                        this.readAt = 0;
                    }
                    if (!this.queue.length) { left[i] = 0; right[i] = 0; continue; }
                    const block = this.queue[0];
                    left[i] = block[this.readAt * 2];
                    right[i] = block[this.readAt * 2 + 1];
                    this.readAt++;
                    this.played++;
                }
                /* The page hears how far the sound got a few times per 100 ms, not on every block. */
                if (this.played - this.told >= 1024 || (this.played !== this.told && !this.queue.length)) {
                    this.port.postMessage(this.played);
                    this.told = this.played;
                }
                return true;
            }
        }
        registerProcessor("shark-speakers", SharkSpeakers);
    };
    /* Only for browsers without AudioWorklet (or pages not served over https): the same queue on the page's thread. */
    const scriptProcessor = () => {
        const queue = [];
        let readAt = 0;
        const node = audio.context.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = (ev) => {
            const left = ev.outputBuffer.getChannelData(0), right = ev.outputBuffer.getChannelData(1);
            for (let i = 0; i < left.length; i++) {
                while (queue.length && readAt * 2 >= queue[0].length) {
                    queue.shift();
                    readAt = 0;
                }
                if (!queue.length) { left[i] = 0; right[i] = 0; continue; }
                left[i] = queue[0][readAt * 2];
                right[i] = queue[0][readAt * 2 + 1];
                readAt++;
                audio.played++;
            }
        };
        node.connect(audio.context.destination);
        audio.push = (block) => queue.push(block);
        audio.kind = "script";
        audio.ready = true;
    };
    const worklet = () => {
        const url = URL.createObjectURL(new Blob(["(" + speakers.toString() + ")()"], { type: "text/javascript" }));
        audio.context.audioWorklet.addModule(url).then(() => {
            const node = new AudioWorkletNode(audio.context, "shark-speakers",
                                              { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
            node.port.onmessage = (e) => { audio.played = e.data; };
            node.connect(audio.context.destination);
            audio.push = (block) => node.port.postMessage(block, [block.buffer]);
            audio.kind = "worklet";
            audio.ready = true;
        }).catch((e) => {
            console.log("WebAudioDevice: no audio worklet here (" + e + "); playing from the page instead");
            scriptProcessor();
        }).finally(() => URL.revokeObjectURL(url));
    };
    const start = () => {
        if (!audio.context) {
            const Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            try {
                audio.context = new Context({ sampleRate: sampleRate });
            } catch (e) {
                audio.context = new Context();
            }
            if (audio.context.audioWorklet && window.AudioWorkletNode) worklet(); else scriptProcessor();
        }
        if (audio.context.state === "suspended") audio.context.resume();
    };
    for (const name of ["touchend", "mousedown", "keydown"])
        document.addEventListener(name, start, { capture: true });
});
EM_JS(int, SharkAudioQueued, (), {
    const audio = Module.sharkAudio;
    if (!audio || !audio.ready || audio.context.state !== "running") return -1;
    return Math.max(0, audio.pushed - audio.played);
});
EM_JS(void, SharkAudioPush, (const float* samples, int frames), {
    const audio = Module.sharkAudio;
    audio.push(HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2));
    audio.pushed += frames;
});
// clang-format on

#include <algorithm>

void WebAudioDevice::Open() { SharkAudioArm(kAudioSampleRate); }

bool WebAudioDevice::isRunning() const { return SharkAudioQueued() >= 0; }

void WebAudioDevice::Pump(AudioSystem& audio) {
    const double now = emscripten_get_now();
    const double frameMs = lastPumpMs > 0 ? now - lastPumpMs : 16.7;
    lastPumpMs = now;
    const int queued = SharkAudioQueued();
    if (queued < 0) return;
    // Slow frames (a busy phone, software drawing) need a longer queue or the sound breaks up.
    const double aheadMs = std::clamp(2.0 * frameMs, 100.0, 250.0);
    const int high = static_cast<int>(kAudioSampleRate * aheadMs / 1000.0);
    if (queued >= high * 6 / 10) return;
    const int frames = high - queued;
    scratch.resize(static_cast<size_t>(frames) * 2);
    audio.Mix(scratch.data(), frames);
    SharkAudioPush(scratch.data(), frames);
}
#endif
