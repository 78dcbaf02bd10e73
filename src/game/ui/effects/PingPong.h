#pragma once
// The idle motions' shared time curve: rises from 0 to 1 over the first 1/speed seconds, falls back
// to 0 over the next 1/speed, and so on. `time` is the game clock (scaled seconds since the start).
namespace PingPong {
float Value(double time, float speed);
}
