#pragma once
// The one place that turns game events into short-lived popups on the interface canvas: the coins
// of an eaten prey, the level-up coin burst, the "not big enough" warning, damage numbers and
// upgrade texts. Instances come from the scene's pool ("CurrencyEarnPopup", "CurrencyPileElement",
// "SimpleTextPopup"); positions are popup coordinates (CanvasPoint.h).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

class Canvas;
class GameObject;
class ObjectPool;
class RectTransform;

class PopupDrawManagerUI : public Component {
public:
    ObjectPool* popupPool = nullptr;  // the scene's pool unless set
    Canvas* canvas = nullptr;
    RectTransform* coinsRoot = nullptr;  // the coin counter: bursts fly to it
    GameObject* parentPopups = nullptr;  // full-canvas parent of world-anchored popups

    void Wake() override;

    void ShowCurrencyEarnPopup3D(int moneyAmount, glm::vec3 point);
    void CreatePileOfCoins(glm::vec3 point, int sum);
    void ShowYouAreNotBigEnoughPopup(int sharkSizeNeed, glm::vec3 point);
    void ShowDamageTextPopup(const std::string& showText, glm::vec3 pointWorld, glm::vec4 color);
    void ShowTextPopup3D(const std::string& showText, glm::vec3 point, glm::vec4 color, glm::vec2 size,
                         float moveYValue, float flyDuration);
    void ShowUpgradeTextPopup(const std::string& showText, glm::vec2 point, GameObject* root);
    void ShowTextPopup2D(const std::string& showText, glm::vec2 point, glm::vec4 color, glm::vec2 size,
                         float moveYValue, GameObject* root, float flyDuration);

    // The coins a prey worth `moneyAmount` pays with the prestige and money multipliers.
    static int EarnedCoins(int moneyAmount, float prestige, float multiMoney);
    // A world point in popup coordinates.
    glm::vec2 ToCanvas(glm::vec3 world) const;

private:
    ObjectPool& Pool();
};
