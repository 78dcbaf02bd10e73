#pragma once
// The tutorial's pointing hand, drawn by code once: an index finger up (or down) over a small fist,
// light skin with a dark rim so it reads over bright water and cards. The pressing picture has the
// finger's tip flattened a little and a tap ring round it.
struct Texture2D;

namespace HandArt {
// Pictures live for the whole program; `down` turns the finger toward the bottom of the screen.
const Texture2D* Released(bool down = false);
const Texture2D* Holding(bool down = false);
}  // namespace HandArt
