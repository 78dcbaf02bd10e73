#pragma once
// Prestige trades the run for a lasting multiplier: the window shows the multiplier now, what a
// prestige at the shark's size level would add (read from the prestige curve) and the result.
// Confirming stores the new multiplier, resets the attributes, the level and the coins, and after a
// second starts the game again from the start-up scene. Gems are kept.
#include <string>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameAttribute;
class GameWindowObject;
class Text;

class PrestigeManager : public Component {
public:
    static constexpr double kRestartDelaySeconds = 1;

    GameAttribute* sizeAtt = nullptr;
    Curve prestigeCurve;
    Button* prestigeButton = nullptr;
    Button* closeButton = nullptr;
    Button* prestigeNowButton = nullptr;
    GameWindowObject* mainWindow = nullptr;
    Text* currentPrestigeTxt = nullptr;
    Text* addPrestigeTxt = nullptr;
    Text* finalPrestigeTxt = nullptr;
    Text* buttonPrestigeTxt = nullptr;
    bool bRestarting = false;  // confirmed; the start-up scene loads shortly

    void Wake() override;
    void Start() override;

    float CalculatePrestigeAmount() const;
    void OpenPrestigeWindow();
    void CloseWindow();
    void PrestigeNow();

    // "12.346" for 12.34567: at least one integer digit and three decimals.
    static std::string Format(float multiplier);

private:
    void RefreshButton();
    Routine RestartRoutine();
    Subscription openClick, closeClick, confirmClick;
};
