/*
 * Runs the shark shop: browsing the turntable, paying with gems and switching the player's shark.
 * The record on show is not stored here; Shown() reads it back from the turntable's marker, so
 * drawing, buying and selecting all act on the same shark. Ownership is kept in the key-value
 * store. The buy and select buttons lead to one handler, which buys if needed and then selects.
 * nextShark serves the badge and is looked up again after a purchase.
 */
#include "game/abilities/SharkShopUI.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilityButtonController.h"
#include "game/abilities/SharkShopRenderManager.h"
#include "game/abilities/SharksManager.h"
#include "game/abilities/ShopSnakeID.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyConvertor.h"
#include "game/ui/GameWindowObject.h"

namespace {
// The fewest decimals that read back as the same float, never with an exponent: 10 shows as 10, 2.5 as 2.5.
std::string Shortest(float v) {
    // Room for any finite float: at most a sign, 39 digits, a point and nine decimals, 50
    // characters in all.
    char text[64];
    for (int decimals = 0; decimals <= 9; decimals++) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
        // For 2.5 the text without decimals reads back as a whole number and fails, then "2.5"
        // matches and ends the loop. If nothing matches, the text with nine decimals stands.
        if (std::strtof(text, nullptr) == v) break;
    }
    return text;
}
}  // namespace

std::string SharkShopUI::OwnedKey(int id) { return "Shark-" + std::to_string(id); }

std::string SharkShopUI::ParamsLine(const SharkData& s) {
    return "+" + std::to_string(s.earnings) + "% earnings +" + Shortest(s.speed) + "% speed +" + Shortest(s.strength) +
           "% strength";
}

void SharkShopUI::Wake() {
    engine().store->SetInt(OwnedKey(0), 1);  // the white shark is always the player's
    if (nextItem) nextClick = nextItem->OnClick.Subscribe(this, [this] { NextItem(); });
    if (openWindowButton) openClick = openWindowButton->OnClick.Subscribe(this, [this] { OpenWindow(); });
    if (closeWindowButton) closeClick = closeWindowButton->OnClick.Subscribe(this, [this] { CloseWindow(); });
    if (prevItem) prevClick = prevItem->OnClick.Subscribe(this, [this] { PrevItem(); });
    if (selectSharkButton) selectClick = selectSharkButton->OnClick.Subscribe(this, [this] { OnSelectButtonClick(); });
    if (buyButton) buyClick = buyButton->OnClick.Subscribe(this, [this] { OnSelectButtonClick(); });
    // The stage hangs before the main camera, so it would be in view during play if it stayed on.
    if (cameraRender) cameraRender->SetActive(false);
}

void SharkShopUI::Start() {
    // This first check covers the whole catalogue; from the first Update on, the badge follows
    // nextShark alone.
    ShowBadge(bHaveNewSharkToEvolve());
    nextShark = GetNextSharkData();
}

void SharkShopUI::Update() {
    if (shopButton) shopButton->SetActive(!bTutorial);
    ShowBadge(bEnoughtToEvolve());
}

bool SharkShopUI::Owned(int id) const { return engine().store->GetInt(OwnedKey(id)) == 1; }

bool SharkShopUI::Affordable(const SharkData& s) const {
    const GameCore* core = GameCore::instance;
    const int level = core && core->levelManager ? core->levelManager->currentLVL : 0;
    // currentLVL runs one behind the required level: a shark for level 5 passes from currentLVL 4.
    // A wallet that equals the price is enough.
    return core && core->diamondAmount() >= s.price && level >= s.lvlRequire - 1;
}

// Gives the first reason that applies, in this order: owned, coming soon, level, gems. Buyable is
// reached only with a core present, which OnSelectButtonClick relies on when it takes the gems.
ShopRefusal SharkShopUI::Refusal(const SharkData& s) const {
    if (Owned(static_cast<int>(s.snakeID))) return ShopRefusal::AlreadyOwned;
    if (s.bComingSoon) return ShopRefusal::ComingSoon;
    const GameCore* core = GameCore::instance;
    const int level = core && core->levelManager ? core->levelManager->currentLVL : 0;
    if (level < s.lvlRequire - 1) return ShopRefusal::LevelTooLow;
    if (!core || core->diamondAmount() < s.price) return ShopRefusal::NotEnoughGems;
    return ShopRefusal::Buyable;
}

bool SharkShopUI::bHaveNewSharkToEvolve() const {
    if (!snakeDataBase) return false;
    for (const SharkData& s : snakeDataBase->sharks)
        if (Affordable(s) && !Owned(static_cast<int>(s.snakeID)) && !s.bComingSoon) return true;
    return false;
}

bool SharkShopUI::bEnoughtToEvolve() const {
    return nextShark && Affordable(*nextShark) && !nextShark->bComingSoon && !Owned(static_cast<int>(nextShark->snakeID));
}

// The first record not owned, in catalogue order. Once all are owned it falls back to the first
// record, which keeps the badge off because that shark is owned. The pointer leads into the
// catalogue, so the list must not be rebuilt while it is held.
const SharkData* SharkShopUI::GetNextSharkData() const {
    if (!snakeDataBase || snakeDataBase->sharks.empty()) return nullptr;
    for (const SharkData& s : snakeDataBase->sharks)
        if (!Owned(static_cast<int>(s.snakeID))) return &s;
    return &snakeDataBase->sharks.front();
}

// Returns a place in the turntable's row, not a shark id; the marker on each model leads to its
// record. Only ownership and gems are weighed here. With no match the shop stays on the shark it
// last showed.
int SharkShopUI::FindAvailableShark() const {
    if (!sharkRenderManager || !snakeDataBase) return currentID;
    for (int i = 0; i < sharkRenderManager->count(); i++) {
        const ShopSnakeID* marker = sharkRenderManager->sharkList[i] ? sharkRenderManager->sharkList[i]->GetComponent<ShopSnakeID>() : nullptr;
        const SharkData* s = marker ? snakeDataBase->GetSnakeData(static_cast<int>(marker->snakeID)) : nullptr;
        if (s && !Owned(static_cast<int>(s->snakeID)) && GameCore::instance && GameCore::instance->diamondAmount() >= s->price)
            return i;
    }
    return currentID;
}

void SharkShopUI::OpenWindow() {
    OnOpenedWindow.Invoke();
    if (cameraRender) cameraRender->SetActive(true);
    currentID = FindAvailableShark();
    // The shark is chosen and drawn before the window opens, so the opening does not show the
    // previous contents.
    SetItem();
    if (mainWindow) mainWindow->ShowWindow();
    UpdateSelectButton();
}

void SharkShopUI::CloseWindow() {
    if (cameraRender) cameraRender->SetActive(false);
    if (mainWindow) mainWindow->CloseWhenIdle();
}

void SharkShopUI::NextItem() {
    currentID++;
    SetItem();
}

void SharkShopUI::PrevItem() {
    currentID--;
    SetItem();
}

void SharkShopUI::SetItem() {
    const int n = sharkRenderManager ? sharkRenderManager->count() : 0;
    if (n == 0) return;
    // Wraps at both ends: with seven models, Next from 6 goes to 0 and Prev from 0 goes to 6.
    if (currentID < 0) currentID = n - 1;
    if (currentID >= n) currentID = 0;
    sharkRenderManager->SetObject(currentID);
    UpdateSelectButton();
}

const SharkData* SharkShopUI::Shown() const {
    if (!sharkRenderManager || !sharkRenderManager->currentSnakeID || !snakeDataBase) return nullptr;
    return snakeDataBase->GetSnakeData(static_cast<int>(sharkRenderManager->currentSnakeID->snakeID));
}

void SharkShopUI::DisableAbilities() {
    for (AbilityButtonController* icon : snakeAbilitiesList)
        if (icon) icon->gameObject->SetActive(false);
}

void SharkShopUI::UpdateSelectButton() {
    // Clears the last shark's icons first, since the loop below only switches icons on.
    DisableAbilities();
    const SharkData* rec = Shown();
    if (!rec) return;
    if (sharkNameText) sharkNameText->text = rec->sharkName;
    if (sharkParamsText) sharkParamsText->text = ParamsLine(*rec);
    const bool owned = Owned(static_cast<int>(rec->snakeID));
    // Centres the row: three abilities start one iconSpacing left of the middle and end one to the
    // right. For an empty list x is not used, as the loop does not run.
    float x = -0.5f * iconSpacing * static_cast<float>(rec->abilities.size() - 1);
    for (SnakeAbilities a : rec->abilities) {
        const size_t slot = static_cast<size_t>(a);
        // An ability without an icon is skipped before x advances, so it leaves no gap.
        if (slot >= snakeAbilitiesList.size() || !snakeAbilitiesList[slot]) continue;
        snakeAbilitiesList[slot]->gameObject->SetActive(true);
        // The shark's own abilities side by side, in its order.
        if (auto* r = snakeAbilitiesList[slot]->gameObject->GetComponent<RectTransform>()) r->anchoredPosition = {x, 0};
        x += iconSpacing;
        if (owned) snakeAbilitiesList[slot]->UnhideAbility();
        else snakeAbilitiesList[slot]->HideAbility();
    }
    if (sharkRenderManager) sharkRenderManager->SetSilhouette(!owned);
    if (locker) locker->SetActive(!owned);
    if (comingSoonText) comingSoonText->gameObject->SetActive(!owned && rec->bComingSoon);
    if (owned) {
        if (levelRequireText) levelRequireText->gameObject->SetActive(false);
        if (buyButton) buyButton->gameObject->SetActive(false);
        if (selectSharkButton) selectSharkButton->gameObject->SetActive(true);
        return;
    }
    if (selectButton_text) selectButton_text->text = MoneyConvertor::Convert(rec->price);
    const bool affordable = Affordable(*rec);
    if (levelRequireText) {
        levelRequireText->gameObject->SetActive(!affordable && !rec->bComingSoon);
        levelRequireText->text = "Level " + std::to_string(rec->lvlRequire) + " required";
    }
    if (buyButton) buyButton->interactable = affordable;
    if (selectSharkButton) selectSharkButton->gameObject->SetActive(false);
    if (buyButton) buyButton->gameObject->SetActive(!rec->bComingSoon);
}

void SharkShopUI::OnSelectButtonClick() {
    const SharkData* rec = Shown();
    if (!rec) return;
    const int id = static_cast<int>(rec->snakeID);
    if (!Owned(id)) {
        // Asked again now: the wallet or the level may have changed since the buttons were drawn.
        const ShopRefusal why = Refusal(*rec);
        if (why != ShopRefusal::Buyable) {
            Log::Info("shop: %s is not bought (reason %d)", rec->sharkName.c_str(), static_cast<int>(why));
            UpdateSelectButton();
            return;
        }
        // The cast comes before the minus, so the price is negated as a signed 64-bit number.
        GameCore::instance->AddDiamonds(-static_cast<int64_t>(rec->price));
        engine().store->SetInt(OwnedKey(id), 1);
        if (SFXManager::instance) SFXManager::instance->PlayBossWinSound();
        UpdateSelectButton();
        // The bought shark no longer counts, so the badge moves on to the next one not owned.
        nextShark = GetNextSharkData();
    }
    // Reached by an owned shark and by one just bought, so a purchase also puts the player in that
    // shark at once.
    SelectShark();
}

void SharkShopUI::SelectShark() {
    const SharkData* rec = Shown();
    if (rec && GameCore::instance && GameCore::instance->sharksManager) GameCore::instance->sharksManager->SwitchShark(rec->snakeID);
    if (mainWindow) mainWindow->CloseWhenIdle();  // bought during the opening: closes once it has opened
    if (cameraRender) cameraRender->SetActive(false);
}

// The badge and the shine carry the same message and are switched together.
void SharkShopUI::ShowBadge(bool on) {
    if (newItemIsReady) newItemIsReady->SetActive(on);
    if (shinyEffect) shinyEffect->SetActive(on);
}
