#pragma once
// The game's physics layers (one bit each in a layer mask).
namespace Layers {
constexpr int Default = 0;
constexpr int Food = 8;
constexpr int Player = 9;
constexpr int Pointer = 10;
}  // namespace Layers
