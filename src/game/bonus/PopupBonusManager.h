#pragma once
// Takes turns between the bonus popups: waits showBonusTime after the last popup has gone, then puts
// up the sharknado offer or (from level 16, every other time on average) the VIP coins.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class PopupBonusCore;
class SnakenadoUI;

class PopupBonusManager : public Component {
public:
    SnakenadoUI* sharknado = nullptr;
    PopupBonusCore* vipBonus = nullptr;
    float showBonusTime = 60;
    float timer = 0;
    bool bShow = false;  // a popup is up and has not reported closed or ended
    static constexpr int kVipFromLevel = 16;

    PopupBonusManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void ShowRandomPopup();
    // Which popup a draw of r (0 or 1) picks at this experience level.
    static bool PicksVip(int level, int r) { return level >= kVipFromLevel && r == 0; }

private:
    void PopupGone();
    Subscription gone[4];
};
