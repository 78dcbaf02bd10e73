#pragma once
// The strength hint: after the first boss window is closed it points at the strength upgrade
// whenever that is affordable, until the first strength upgrade ("BFUT" remembers it).
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BossFightUI;
class GameAttribute;
class GameObject;

class BossFightTutorial : public Component {
public:
    BossFightUI* bossFightUI = nullptr;
    GameObject* tutorial = nullptr;
    bool bShow = false;
    GameAttribute* strengthAtt = nullptr;

    BossFightTutorial() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
    void OnBossFightFinish() { bShow = true; }
    void OnStrengthUpgrade();

private:
    Subscription upgraded, closed;
};
