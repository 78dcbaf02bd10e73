#pragma once
// The welcome back: after more than three minutes away the return window tells how long the player
// was gone and offers the coins earned meanwhile (growing with the time away up to 30 minutes, and
// with the strength level), to collect as they are or six times over through a reward offer.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameWindowObject;
class Text;

class ReturnRewardManager : public Component {
public:
    static constexpr double kAwaySeconds = 180;   // longer than this opens the window
    static constexpr double kCappedSeconds = 1800;  // the most time away that earns
    static constexpr int kOfferMultiplier = 6;
    static constexpr double kStampSeconds = 10;   // how often play refreshes the moment last seen

    GameWindowObject* retutrnWindowObj = nullptr;
    Text* returnText = nullptr;
    double secondsMiss = 0;
    Text* moneyEearned = nullptr;
    Text* potenitialMoneyForAds = nullptr;
    int moneyAdd = 0;
    Button* closeButton = nullptr;
    Button* collectMoneyForAdsButton = nullptr;
    int defaultMoney = 0;
    float moneyAddPerLvl = 0;
    bool bOpen = false;  // the window offers an amount not paid yet

    ReturnRewardManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;
    void OnQuit() override;
    void OnRemoved() override;

    void Close();
    void ShowAdsForMultiX();
    void AddMultiX();
    bool bAway3Minutes();
    int CalculateMoney(float seconds) const;
    void OpenWindow();

    // "You were away for 02h:00m:00s" (whole days dropped).
    static std::string AwayLine(double seconds);
    // The plain amount times the offer's multiplier, held inside the int range.
    static int OfferAmount(int plain);

private:
    int64_t Now() const;
    void Pay(int amount);
    double stampClock = 0;
    Subscription closeClick, offerClick;
};
