#pragma once
// The one window that refills an empty ability: its name, description and tags, the recharge countdown,
// and either the free first charge or the reward offer that charges it at once.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/abilities/SharkContent.h"
#include "game/bonus/GameAdsManager.h"

class Button;
class GameObject;
class GameWindowObject;
class SnakeAbilityController;
class Text;

struct SnakeAbilitiesDataLinker {
    SnakeAbilities abilityType = SnakeAbilities::SnakeRush;
    GameObject* ability = nullptr;  // its logo in the window
};

class AbilityChargeWindow : public Component {
public:
    GameAdsManager::Reward reward = GameAdsManager::Reward::Snakerush;
    SnakeAbilityTagsDataBase tagsDataBase;
    SnakeAbilityController* currentCintroller = nullptr;
    Button* closeWindowButton = nullptr;
    Button* collectForFree = nullptr;
    Button* offerButton = nullptr;
    GameWindowObject* mainWindow = nullptr;
    GameObject* rechargeTimer = nullptr;
    Text* rechargeTimerText = nullptr;
    Text* abilityNameTxt = nullptr;
    Text* abilityDescTxt = nullptr;
    Text* tagsText = nullptr;
    bool bWindowOpen = false;
    std::vector<SnakeAbilitiesDataLinker> abilitiesDataLinkers;

    AbilityChargeWindow() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void SetupWindow(SnakeAbilityController* controller, const std::string& abilityName, const std::string& abilityDescription,
                     SnakeAbilities snakeAbility, const std::vector<SnakeAbilitiesTags>& tags, GameAdsManager::Reward rewardType,
                     bool bFree);
    void CloseWindow();
    void OnCollectForFreeButtonClick();
    void OnOfferButtonClick();
    void ActivateAbilityLogo(SnakeAbilities ability);

    // "|A|, |B|" for two tags with the texts A and B; empty for none.
    static std::string TagsLine(const SnakeAbilityTagsDataBase* tags, const std::vector<SnakeAbilitiesTags>& list);
    // "Recharging: 01:15" for 75.4 s left (hours dropped).
    static std::string RechargeLine(float secondsLeft);

private:
    Subscription closeClick, freeClick, offerClick;
};
