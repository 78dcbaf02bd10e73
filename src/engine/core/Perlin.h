#pragma once
// Smooth 2D gradient noise in [0, 1], the same everywhere for the same input.
namespace Perlin {
float Noise(float x, float y);
}
