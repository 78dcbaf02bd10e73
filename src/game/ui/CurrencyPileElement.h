#pragma once
// One coin of a level-up burst: flies from where it was placed to the coin counter, then lands its share
// of the burst's grant (GameCore::BeginGrant).
// Focus loss or quit credits it at once, and only once.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class ObjectPool;

class CurrencyPileElement : public Component {
public:
    ObjectPool* mainPool = nullptr;
    int amountOfEarn = 0;
    float timeToFlyToPoint = 2;
    glm::vec2 pointDestination{0, 0};  // the counter, in popup coordinates (CanvasPoint.h)

    void OnFocusChanged(bool hasFocus) override {
        if (!hasFocus) Settle();
    }
    void OnQuit() override { Settle(); }

    void OnSpawned(ObjectPool* pool) { mainPool = pool; }
    // The creator has placed the element already; `startPoint` is not used.
    void SetupPopup(int moneyAmount, glm::vec2 startPoint, glm::vec2 pointToMove, glm::vec2 scale, float flyDuration);
    // Credits the coin now if it is still on its way; the flight goes on but pays nothing more.
    void Settle();

private:
    Routine FlyRoutine();
    RoutineId fly = 0;
    bool owed = false;
};
