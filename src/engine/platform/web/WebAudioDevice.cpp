/*
 * Plays the game's mix through Web Audio by keeping a queue of stereo blocks filled ahead of the
 * browser. Open only registers gesture listeners; the first gesture creates the context and starts
 * either the worklet or the script processor, both of which read the queue with the same fill
 * function. The page counts frames pushed and frames played, and their difference tells Pump how
 * much is still waiting. Until the player is ready and the context runs, that count is -1 and Pump
 * mixes nothing.
 */
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

// clang-format off
EM_JS(void, SharkAudioArm, (int sampleRate), {
    const audio = { context: null, kind: null, ready: false, pushed: 0, played: 0, push: null };
    Module.sharkAudio = audio;
    /* Plays the queued stereo blocks into two channels, silence once none is left; gives the frames played. */
    const fill = (queue, left, right) => {
        let played = 0;
        for (let i = 0; i < left.length; i++) {
            // readAt counts frames and a block holds two floats per frame: a block of 8 floats is
            // used up when readAt reaches 4.
            while (queue.blocks.length && queue.readAt * 2 >= queue.blocks[0].length) {
                queue.blocks.shift();
                queue.readAt = 0;
            }
            // Silence is not counted as played, otherwise played would overtake pushed and the
            // queue length would be wrong from then on.
            if (!queue.blocks.length) { left[i] = 0; right[i] = 0; continue; }
            left[i] = queue.blocks[0][queue.readAt * 2];
            right[i] = queue.blocks[0][queue.readAt * 2 + 1];
            queue.readAt++;
            played++;
        }
        return played;
    };
    /* Runs on the audio thread (its own scope: fill comes in as the argument): plays the blocks the game mixed. */
    const speakers = (fill) => {
        class SharkSpeakers extends AudioWorkletProcessor {
            constructor() {
                super();
                this.queue = { blocks: [], readAt: 0 };
                this.played = 0;
                this.told = 0;
                this.port.onmessage = (e) => this.queue.blocks.push(e.data);
            }
            process(inputs, outputs) {
                this.played += fill(this.queue, outputs[0][0], outputs[0][1] || outputs[0][0]);
                /* The page hears how far the sound got a few times per 100 ms, not on every block. */
                if (this.played - this.told >= 1024 || (this.played !== this.told && !this.queue.blocks.length)) {
                    // Sends the running total, not the difference, so the page simply overwrites
                    // its count. 1024 frames are about 21 ms at 48000 Hz; the second condition
                    // reports the remainder when the queue runs dry.
                    this.port.postMessage(this.played);
                    this.told = this.played;
                }
                // Keeps the processor alive although no input is connected to it.
                return true;
            }
        }
        registerProcessor("shark-speakers", SharkSpeakers);
    };
    /* Only for browsers without AudioWorklet (or pages not served over https): the same queue on the page's thread. */
    const scriptProcessor = () => {
        const queue = { blocks: [], readAt: 0 };
        const node = audio.context.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = (ev) => {
            audio.played += fill(queue, ev.outputBuffer.getChannelData(0), ev.outputBuffer.getChannelData(1));
        };
        node.connect(audio.context.destination);
        audio.push = (block) => queue.blocks.push(block);
        audio.kind = "script";
        audio.ready = true;
    };
    const worklet = () => {
        const source = "(" + speakers.toString() + ")(" + fill.toString() + ")";
        const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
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
            // The worklet module loads in the background and ready stays false until it is in; if
            // loading fails, worklet itself turns to the script processor. The listeners stay
            // registered, so later gestures can resume a suspended context.
            if (audio.context.audioWorklet && window.AudioWorkletNode) worklet(); else scriptProcessor();
        }
        if (audio.context.state === "suspended") audio.context.resume();
    };
    for (const name of ["touchend", "mousedown", "keydown"])
        document.addEventListener(name, start, { capture: true });
});
// -1 means nothing can play yet, while 0 means playing but empty. With the worklet, played arrives
// by message, so the result can be too high by the frames played since the last report.
EM_JS(int, SharkAudioQueued, (), {
    const audio = Module.sharkAudio;
    if (!audio || !audio.ready || audio.context.state !== "running") return -1;
    return Math.max(0, audio.pushed - audio.played);
});
// Call only after SharkAudioQueued gave 0 or more, as push is null before that. The address is in
// bytes and HEAPF32 counts floats, hence the shift by 2. slice makes a copy, so the caller may
// reuse its buffer and the worklet can be handed ownership of the block.
EM_JS(void, SharkAudioPush, (const float* samples, int frames), {
    const audio = Module.sharkAudio;
    audio.push(HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2));
    audio.pushed += frames;
});
// clang-format on

#include <algorithm>

// Call once: each call adds another set of listeners and starts a new playback record.
void WebAudioDevice::Open() { SharkAudioArm(kAudioSampleRate); }

bool WebAudioDevice::isRunning() const { return SharkAudioQueued() >= 0; }

void WebAudioDevice::Pump(AudioSystem& audio) {
    const double now = emscripten_get_now();
    const double frameMs = lastPumpMs > 0 ? now - lastPumpMs : 16.7;
    // Updated even while nothing plays, so the first frame time after the sound starts is a real
    // one and not the whole wait.
    lastPumpMs = now;
    const int queued = SharkAudioQueued();
    if (queued < 0) return;
    // Slow frames (a busy phone, software drawing) need a longer queue or the sound breaks up.
    const double aheadMs = std::clamp(2.0 * frameMs, 100.0, 250.0);
    // At 48000 Hz, 16.7 ms frames give the minimum of 100 ms, or 4800 frames; 60 ms frames give
    // 120 ms, or 5760.
    const int high = static_cast<int>(kAudioSampleRate * aheadMs / 1000.0);
    // Refills only below 60 percent, which makes fewer and larger blocks. With a target of 4800
    // the limit is 2880: at 3000 queued nothing happens, at 2000 the next 2800 frames are mixed.
    if (queued >= high * 6 / 10) return;
    const int frames = high - queued;
    scratch.resize(static_cast<size_t>(frames) * 2);
    audio.Mix(scratch.data(), frames);
    SharkAudioPush(scratch.data(), frames);
}
#endif
