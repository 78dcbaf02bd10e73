#pragma once
// The sharknado offer among the bonus popups: a pulsing button that stays ten seconds; pressed, its
// window gives the sharknado, free the very first time and by the reward offer afterwards. A taken
// sharknado spins the shark through the prey for twenty seconds under a countdown.
#include "game/bonus/PopupBonusCore.h"

class GameWindowObject;
class Image;
class Text;

class SnakenadoUI : public PopupBonusCore {
public:
    Image* sharknadoIcon = nullptr;  // its fill shows the offer's time left
    float sharknadoTimer = 0;
    bool bShow = false;
    GameWindowObject* mainWindowObject = nullptr;
    Button* sharknadoActiveButton = nullptr;  // the HUD button: opens the window
    Button* offerButton = nullptr;
    Button* collectFreeSnakenado = nullptr;
    Button* closeWindowButton = nullptr;
    Text* sharknadoTimer_text = nullptr;
    GameObject* sharknadoTimerWindow = nullptr;
    bool bWork = false;            // the window is open
    bool bSharknadoActive = false;  // a sharknado of this offer runs
    bool bTutorial = false;
    Event<> OnSharknadoStarted, OnSharknadoEnded;

    SnakenadoUI() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void Activate() override;
    void GivePlayerSharknadoEffect();
    void ShowWindow();
    void CloseWindow();
    void HidePopup();
    void TakeOffer();

private:
    void Withdraw();
    void Finish();
    Subscription taps[4];
};
