#pragma once
// The VIP bonus: a pulsing button that stays ten seconds; pressed, its window offers five times the
// dearest upgrade's price in coins, which burst into the counter. Each showing pays at most once.
#include "game/bonus/PopupBonusCore.h"

class GameWindowObject;
class Image;
class Text;

class VIPBonusController : public PopupBonusCore {
public:
    bool bActivated = false;  // the button is up and counting down
    float t = 0;
    Image* outlineFill = nullptr;
    bool bShow = false, bWork = false;  // popup shown; window in use
    GameWindowObject* mainWindowObject = nullptr;
    Button* bonusActivationButton = nullptr;
    Button* watchAdsButton = nullptr;
    Button* collectFreeBonus = nullptr;
    Button* closeWindowButton = nullptr;
    Text* moneyBonusAmountText = nullptr;
    int moneyBonusAmount = 0;
    int paid = 0;  // bonuses paid since the scene started

    VIPBonusController() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void Activate() override;
    void ShowWindow();
    void WatchAdsBonus();
    void GivePlayerVIPBonusReward();
    void CloseWindow();
    // Five times the dearest upgrade, worked out in 64 bits and held at the wallet's cap.
    static int BonusAmount(int highestPrice);

private:
    void ResetButton();
    Subscription taps[4];
};
