/*
 * Runs one window that serves whichever ability it was last set up for. SetupWindow binds a
 * controller, fills in the texts and logo and opens the window; Update then keeps the recharge
 * line current from that controller until CloseWindow clears the open flag. The free button goes
 * to the controller, while the offer button asks the ads manager for the reward kept at setup.
 */
#include "game/abilities/AbilityChargeWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/abilities/SnakeAbilityController.h"
#include "game/bonus/DoubleMoney.h"
#include "game/ui/GameWindowObject.h"

// Each tag adds "|tag|, " and the last two characters are cut, so A and B give "|A|, |B|". The
// size check keeps an empty list from wrapping below zero.
std::string AbilityChargeWindow::TagsLine(const SnakeAbilityTagsDataBase* tags, const std::vector<SnakeAbilitiesTags>& list) {
    std::string line;
    for (SnakeAbilitiesTags tag : list) line += "|" + (tags ? tags->GetTag(tag) : std::string()) + "|, ";
    if (line.size() >= 2) line.resize(line.size() - 2);
    return line;
}

std::string AbilityChargeWindow::RechargeLine(float secondsLeft) {
    return "Recharging: " + Runtime2XManager::TimerLine(secondsLeft);
}

void AbilityChargeWindow::Wake() {
    if (closeWindowButton) closeClick = closeWindowButton->OnClick.Subscribe(this, [this] {
        // A bound controller gets the click in place of the window, which closes itself here only
        // when there is none.
        if (currentCintroller) currentCintroller->OnCloseButtonClick();
        else CloseWindow();
    });
    if (collectForFree) freeClick = collectForFree->OnClick.Subscribe(this, [this] { OnCollectForFreeButtonClick(); });
    if (offerButton) offerClick = offerButton->OnClick.Subscribe(this, [this] { OnOfferButtonClick(); });
}

void AbilityChargeWindow::Update() {
    // CloseWindow leaves the controller bound, so the flag is what stops the updates.
    if (!bWindowOpen || !currentCintroller) return;
    if (rechargeTimer) rechargeTimer->SetActive(currentCintroller->bRecharing);
    if (rechargeTimerText) rechargeTimerText->text = RechargeLine(currentCintroller->rechargeTimer);
}

void AbilityChargeWindow::SetupWindow(SnakeAbilityController* controller, const std::string& abilityName,
                                      const std::string& abilityDescription, SnakeAbilities snakeAbility,
                                      const std::vector<SnakeAbilitiesTags>& tags, GameAdsManager::Reward rewardType, bool bFree) {
    currentCintroller = controller;
    bWindowOpen = true;
    if (tagsText) tagsText->text = TagsLine(&tagsDataBase, tags);
    // Exactly one of the two ways to charge is offered, by bFree.
    if (collectForFree) collectForFree->gameObject->SetActive(bFree);
    if (offerButton) offerButton->gameObject->SetActive(!bFree);
    reward = rewardType;
    // Without a controller the timer is hidden and its text keeps the old value.
    if (rechargeTimer) rechargeTimer->SetActive(controller && controller->bRecharing);
    if (rechargeTimerText && controller) rechargeTimerText->text = RechargeLine(controller->rechargeTimer);
    ActivateAbilityLogo(snakeAbility);
    if (abilityNameTxt) abilityNameTxt->text = abilityName;
    if (abilityDescTxt) abilityDescTxt->text = abilityDescription;
    // Opened last, once the content belongs to the new ability.
    if (mainWindow) mainWindow->ShowWindow();
}

void AbilityChargeWindow::CloseWindow() {
    bWindowOpen = false;
    // A window already hidden is not closed a second time; only the flag is cleared.
    if (mainWindow && mainWindow->mainWindow && mainWindow->mainWindow->activeSelf()) mainWindow->CloseWindow();
}

void AbilityChargeWindow::OnCollectForFreeButtonClick() {
    if (currentCintroller) currentCintroller->ChargeAbility();
}

void AbilityChargeWindow::OnOfferButtonClick() {
    if (GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(reward);
}

void AbilityChargeWindow::ActivateAbilityLogo(SnakeAbilities ability) {
    for (const SnakeAbilitiesDataLinker& l : abilitiesDataLinkers)
        if (l.ability) l.ability->SetActive(l.abilityType == ability);
}
