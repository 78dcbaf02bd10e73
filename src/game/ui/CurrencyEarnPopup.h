#pragma once
// The "+N" of an eaten prey: rises, fades, and only then puts its coins in the wallet (about 0.4 s
// after the bite). If the app loses focus or quits first, the coins are credited at once, and only once.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

class CanvasGroup;
class ObjectPool;
class Text;

class CurrencyEarnPopup : public Component {
public:
    glm::vec4 defColor{1, 1, 1, 1};
    ObjectPool* mainPool = nullptr;
    glm::vec2 pointDestination{0, 0};
    CanvasGroup* canvasGroup = nullptr;
    Text* text = nullptr;
    Text* shadow = nullptr;  // a dark copy under the text, so it reads over bright water
    int amountOfEarn = 0;
    float timeToFlyToPoint = 0.3f;

    void Wake() override;
    void OnFocusChanged(bool hasFocus) override {
        if (!hasFocus) Settle();
    }
    void OnQuit() override { Settle(); }

    void OnSpawned(ObjectPool* pool);
    void SetupPopup(int moneyAmount, glm::vec2 startPoint, glm::vec2 pointToMove, glm::vec2 scale, glm::vec4 color,
                    float flyDuration);
    // Credits the coins now if they are still on their way; the trip goes on but pays nothing more.
    void Settle();

private:
    Routine RiseRoutine();
    RoutineId rise = 0;
    bool owed = false;
};
