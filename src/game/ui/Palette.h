#pragma once
// The game's colours, in one place so every window looks like the same game.
#include <glm/vec4.hpp>

namespace Palette {
constexpr glm::vec4 kSkyTop{0.36f, 0.70f, 0.96f, 1};
constexpr glm::vec4 kSkyHorizon{0.62f, 0.85f, 0.98f, 1};
constexpr glm::vec4 kSeaShallow{0.10f, 0.62f, 0.78f, 1};
constexpr glm::vec4 kSeaDeep{0.04f, 0.33f, 0.55f, 1};
constexpr glm::vec4 kDim{0.02f, 0.08f, 0.16f, 0.62f};
constexpr glm::vec4 kDimLight{0.02f, 0.08f, 0.16f, 0.38f};  // for windows that may stack
constexpr glm::vec4 kCard{0.98f, 0.98f, 1.0f, 1};
constexpr glm::vec4 kInk{0.10f, 0.16f, 0.26f, 1};
constexpr glm::vec4 kInkSoft{0.30f, 0.36f, 0.46f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kWhiteSoft{1, 1, 1, 0.85f};
constexpr glm::vec4 kAction{0.15f, 0.74f, 0.36f, 1};   // the button that moves the player on
constexpr glm::vec4 kLink{0.20f, 0.52f, 0.92f, 1};
constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.15f, 1};
constexpr glm::vec4 kGem{0.45f, 0.85f, 1.0f, 1};
constexpr glm::vec4 kHudPlate{0.03f, 0.15f, 0.28f, 0.55f};
constexpr glm::vec4 kCoinRim{0.86f, 0.55f, 0.05f, 1};
constexpr glm::vec4 kCoinSoft{1.0f, 0.95f, 0.78f, 1};
constexpr glm::vec4 kGemDeep{0.16f, 0.55f, 0.92f, 1};
constexpr glm::vec4 kExp{0.62f, 0.40f, 0.98f, 1};    // experience: the level badge, bar and sparks
constexpr glm::vec4 kExpDeep{0.40f, 0.22f, 0.78f, 1};
constexpr glm::vec4 kChest{0.62f, 0.36f, 0.16f, 1};
constexpr glm::vec4 kChestLid{0.50f, 0.27f, 0.11f, 1};
constexpr glm::vec4 kShadow{0.02f, 0.10f, 0.20f, 0.5f};  // under popup texts
constexpr glm::vec4 kActionLight{0.36f, 0.86f, 0.52f, 1};
constexpr glm::vec4 kSize{0.98f, 0.45f, 0.25f, 1};      // the three attributes' own colours
constexpr glm::vec4 kSpeed{0.18f, 0.65f, 0.98f, 1};
constexpr glm::vec4 kStrength{0.90f, 0.25f, 0.40f, 1};
}  // namespace Palette
