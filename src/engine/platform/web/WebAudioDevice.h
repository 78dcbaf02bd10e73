#pragma once
// The page's speakers: a Web Audio context, made on the player's first touch, click or key as browsers
// require. Like the desktop device it is fed from the main loop (no threads): each frame Pump mixes what
// keeps the page's queue about two frames (at least 100 ms) ahead, and a script processor plays the queue.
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
