#pragma once
// What every ability shares: a charge in seconds that drains while the ability is on, an empty charge
// that refills by itself after `timeToRecharge` (or at once through the charge window's free charge or
// reward offer), the round HUD button and the stored charge. A concrete ability adds its effect by
// overriding EnableAbility and DisableAbility (and calls the base's DisableAbility, which stores).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/abilities/SharkContent.h"
#include "game/bonus/GameAdsManager.h"

class AbilityButtonController;
class AbilityChargeWindow;
class GameObject;

class SnakeAbilityController : public Component {
public:
    std::string abilityChargeAmountKey;  // float: the charge left at the last switch-off
    std::string abilityFreeChargeKey;    // int: 1 once the ability has been charged for the first time
    GameAdsManager::Reward reward = GameAdsManager::Reward::Snakerush;
    std::string abilityName, abilityDesc;
    float timeToRecharge = 60;
    float rechargeTimer = 0;
    std::vector<SnakeAbilitiesTags> tags;
    SnakeAbilities abilityType = SnakeAbilities::SnakeRush;
    GameObject* mainUIElement = nullptr;  // the HUD button, shown while the current shark carries the ability
    bool bActivated = false;              // the current shark carries it
    bool bRecharing = false;

    bool bEmpty = false;
    bool bActive = false;  // switched on
    float seconds = 0;     // charge left
    float maxSeconds = 10;
    AbilityButtonController* abilityButtonController = nullptr;
    AbilityChargeWindow* abilityWindow = nullptr;

    SnakeAbilityController() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    // Takes the designer values of one ability.
    void Configure(const AbilityContent& content);

    virtual void ChargeAbility();
    virtual void EnableAbility() {}
    virtual void DisableAbility();  // clears bActive and stores the charge
    virtual void ActivateAbility();
    virtual void DeactivateAbility();

    void OnActiveButtonClick();
    void OnEmptyActiveButtonClick();
    void OnCloseButtonClick();
    // The charge window's offer for this ability: the dispatcher grants it at once.
    void RequestCharge();

    // A charge of zero or less cannot be used: the button shows empty and stays off.
    bool Usable() const { return maxSeconds > 0; }
    float ChargeShare() const { return Usable() ? seconds / maxSeconds : 0.0f; }
    // The stored keys of each ability.
    static const char* ChargeKey(SnakeAbilities type);
    static const char* FreeChargeKey(SnakeAbilities type);

private:
    void Toggle();
    void ShowEmpty(bool empty);
    Subscription activeClick, emptyClick;
};
