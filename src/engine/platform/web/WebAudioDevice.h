#pragma once
// The page's speakers: a Web Audio context, made on the player's first touch, click or key as browsers
// require. The mixing stays in the game: each frame Pump mixes what keeps the queue about two frames (at
// least 100 ms) ahead and hands the blocks to an audio worklet, which plays them on the browser's audio
// thread (a script processor on the page's thread only where the browser has no audio worklet).
#include <vector>

class AudioSystem;

class WebAudioDevice {
public:
    // Arms the first-gesture start; the game is silent until then.
    void Open();
    bool isRunning() const;
    void Pump(AudioSystem& audio);

private:
    std::vector<float> scratch;
    double lastPumpMs = 0;
};
