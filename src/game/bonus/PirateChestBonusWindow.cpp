/*
 * Turns arrived chest icons into a saved row of slots and pays out the one chosen in the chest
 * window. Start wires the buttons and rebuilds the row from the store; after that AddChestBox adds
 * slots and PayOut removes them, each saving the list. A tapped slot is found by its chest id and
 * held as the selection, which both the free button and the reward offer pay through PayOut. The
 * selection and the visible window together are what permit a payment.
 */
#include "game/bonus/PirateChestBonusWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/GameAdsManager.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/bonus/VIPChestTimer.h"
#include "game/core/GameCore.h"
#include "game/ui/ChestEarnPopup.h"
#include "game/ui/MoneyEarnDrawUI.h"

namespace {
std::string ListKey(size_t i) { return "VIPChestListID" + std::to_string(i); }
}  // namespace

void PirateChestBonusWindow::Start() {
    if (GameAdsManager::instance)
        GameAdsManager::instance->SetGrant(GameAdsManager::Reward::PirateChestBonus, this, [this] { GivePlayerAdsRewardBonus(); });
    arrived = ChestEarnPopup::OnChestBoxArrived.Subscribe(this, [this] { AddChestBox(); });
    if (closeButton) closeTap = closeButton->OnClick.Subscribe(this, [this] { CloseWindow(); });
    if (collectFreeReward) freeTap = collectFreeReward->OnClick.Subscribe(this, [this] { CollectFree(); });
    if (collect3xButton)
        offerTap = collect3xButton->OnClick.Subscribe(this, [] {
            if (GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::PirateChestBonus);
        });
    if (window) window->SetActive(false);
    LoadSlots();
}

void PirateChestBonusWindow::LoadSlots() {
    KeyValueStore* store = engine().store;
    if (!store) return;
    storedCount = store->GetInt("VIPChestAmount");
    // A damaged or larger list is cut to the row: with four places, a stored 6 gives 4 and a
    // stored -1 gives 0.
    int count = std::clamp(storedCount, 0, std::max(0, maxChests));
    if (count != storedCount)
        Log::Warning("chests: the save lists %d chest slots; keeping %d (the row holds %d)", storedCount, count, maxChests);
    for (int i = 0; i < count; i++) {
        const int id = store->GetInt(ListKey(static_cast<size_t>(i)));
        // Ids must be unique in the row, because OpenChest stops at the first match and a second
        // slot with the same id could not be reached.
        const bool taken = std::any_of(boxList.begin(), boxList.end(), [id](const Handle<VIPChestTimer>& h) {
            return h && h->currentChestID == id;
        });
        if (taken) {
            Log::Warning("chests: the save lists chest %d twice; keeping one", id);
            continue;
        }
        VIPChestTimer* slot = MakeSlot();
        if (!slot) break;
        slot->LoadVipChestStat(id);
        Listen(slot);
    }
    // Writes the list back without the dropped entries. storedCount still holds the old length
    // here, which is how Save knows which surplus keys to delete.
    Save();
}

VIPChestTimer* PirateChestBonusWindow::MakeSlot() {
    if (!pirateChestAdded || !pirateChestsRoot) {
        Log::Warning("chests: the chest row has no slot template; the chest is kept out of the row");
        return nullptr;
    }
    VIPChestTimer* slot = pirateChestAdded(pirateChestsRoot);
    if (slot) slot->gameObject->SetActive(true);  // wakes: the slot draws its reward
    return slot;
}

void PirateChestBonusWindow::Listen(VIPChestTimer* slot) {
    boxList.push_back(Handle<VIPChestTimer>(slot));
    slotClicks.push_back(slot->OnClick.Subscribe(this, [this](int id) { OpenChest(id); }));
    Layout();
}

// Places come from the index in boxList, so this must run after each insertion or removal. With
// the default spacing the first three slots stand at x 0, -150 and -300.
void PirateChestBonusWindow::Layout() {
    // Right to left from the root, oldest nearest the edge.
    for (size_t i = 0; i < boxList.size(); i++)
        if (VIPChestTimer* s = boxList[i].Get())
            if (auto* r = s->gameObject->GetComponent<RectTransform>()) r->anchoredPosition = {-slotSpacing * float(i), 0};
}

void PirateChestBonusWindow::AddChestBox() {
    // A full row returns before OnCollected, so its listeners do not hear of a lost chest.
    if (static_cast<int>(boxList.size()) >= maxChests) {
        Log::Info("chests: all %d chest slots are full; the chest is lost", maxChests);
        return;
    }
    OnCollected.Invoke();
    int nextId = 0;
    // One past the highest id in the row, so it cannot clash with a live slot: ids 0 and 2 give 3.
    // An empty row starts again at 0, so ids are reused over time.
    for (const auto& h : boxList)
        if (h) nextId = std::max(nextId, h->currentChestID + 1);
    VIPChestTimer* slot = MakeSlot();
    if (!slot) return;
    slot->currentChestID = nextId;
    Listen(slot);
    if (pirateChestSpawnManager && pirateChestSpawnManager->bTutorial) slot->DisableReloading();
    else slot->SetupTimer();
    slot->StoreStat();  // its reward and lock are in the save from now on, whatever happens next
    Save();
}

void PirateChestBonusWindow::Save() {
    KeyValueStore* store = engine().store;
    if (!store) return;
    // Dead handles go first; the loop below dereferences every entry, and the stored count must
    // match the keys written.
    boxList.erase(std::remove_if(boxList.begin(), boxList.end(), [](const Handle<VIPChestTimer>& h) { return !h; }),
                  boxList.end());
    store->SetInt("VIPChestAmount", static_cast<int>(boxList.size()));
    for (size_t i = 0; i < boxList.size(); i++) store->SetInt(ListKey(i), boxList[i]->currentChestID);
    // Removes keys left from a longer list: going from 4 slots to 3 deletes the key ending in 3.
    for (size_t i = boxList.size(); i < static_cast<size_t>(std::max(storedCount, 0)); i++) store->DeleteKey(ListKey(i));
    storedCount = static_cast<int>(boxList.size());
}

VIPChestTimer* PirateChestBonusWindow::Selected() const { return currentVipChestTimer.Get(); }

bool PirateChestBonusWindow::windowShown() const { return window && window->activeSelf(); }

void PirateChestBonusWindow::OpenChest(int id) {
    for (size_t i = 0; i < boxList.size(); i++)
        if (boxList[i] && boxList[i]->currentChestID == id) {
            // This holds the position in the row, not the chest's id: with ids 0 and 2 in the row,
            // tapping chest 2 stores 1.
            currentVIPChestID = static_cast<int>(i);
            currentVipChestTimer = boxList[i];
            break;
        }
    if (!Selected()) {
        Log::Warning("chests: no chest slot %d to open", id);
        return;
    }
    ShowWindow();
}

// Needs a selected chest, which OpenChest has checked.
void PirateChestBonusWindow::ShowWindow() {
    rewardAmount = Selected()->rewardAmount;
    if (SFXManager::instance) SFXManager::instance->PirateChestOpen();
    StartRoutine(ShowRoutine());
}

Routine PirateChestBonusWindow::ShowRoutine() {
    // Until this short wait ends windowShown stays false, so neither the free button nor the offer
    // can pay yet.
    co_await WaitSeconds(0.1f);
    if (rewardSumText) rewardSumText->text = "+" + std::to_string(rewardAmount);
    if (window) window->SetActive(true);
}

void PirateChestBonusWindow::Update() {
    VIPChestTimer* slot = Selected();
    if (!slot || !windowShown()) return;
    // Read every frame while the window is up, so a chest that unlocks in front of the player
    // switches from the offer to the free button without reopening.
    const bool locked = slot->bReloading;
    if (claimFreeReward) claimFreeReward->SetActive(!locked);
    if (collectFreeReward) collectFreeReward->interactable = !locked;
    if (claimRewardAds) claimRewardAds->SetActive(locked);
    if (timerShow) timerShow->SetActive(locked);
    if (timerBG) timerBG->SetActive(locked);
    if (locked && timerText) timerText->text = slot->GetTime();
}

void PirateChestBonusWindow::CollectFree() {
    VIPChestTimer* slot = Selected();
    if (!slot || slot->bReloading) return;  // a locked chest opens only through the offer
    PayOut();
}

// Skips the lock check that CollectFree makes; the offer is the way to open a chest that is still
// reloading.
void PirateChestBonusWindow::GivePlayerAdsRewardBonus() { PayOut(); }

void PirateChestBonusWindow::PayOut() {
    VIPChestTimer* slot = Selected();
    // Paying clears the selection and hides the window, so a second tap or a late offer ends here
    // instead of paying again.
    if (!slot || !windowShown()) {
        Log::Warning("chests: no chest is open in the chest window; nothing paid");
        return;
    }
    // Copied now because the slot is cleared and destroyed before the coins are handed out.
    const int reward = slot->rewardAmount;
    OnWindowOpened.Invoke();
    slot->ClearData();
    // Taken out by hand: the slot's object lives until the end of the frame, so the dead-handle
    // sweep in Save could not be relied on to drop it.
    boxList.erase(std::remove_if(boxList.begin(), boxList.end(), [slot](const Handle<VIPChestTimer>& h) { return h.Get() == slot; }),
                  boxList.end());
    scene().Destroy(slot->gameObject);
    slot->gameObject->SetActive(false);  // out of the row this frame, gone at its end
    currentVipChestTimer.Reset();
    currentVIPChestID = -1;
    Save();
    Layout();
    if (window) window->SetActive(false);
    if (coinBlastEffect) coinBlastEffect->Play();
    GameCore* core = GameCore::instance;
    if (core && core->moneyEarnDrawUI) {
        // The burst flies twelve equal coins; what does not split evenly is paid at once, so the
        // chest pays exactly what its window showed.
        core->moneyEarnDrawUI->CreatePileOfCoins({0, 0, 0}, reward);
        // For a reward of 100, 100 / 12 * 12 is 96, so 4 coins are added here; a reward below 12
        // is added here whole.
        core->AddMoney(reward - reward / 12 * 12);
    } else if (core) {
        core->AddMoney(reward);
    }
    Log::Info("chests: a chest paid %d coins", reward);
}

// Pays nothing and leaves the chest in its slot. OnWindowOpened fires here and in PayOut, when the
// window is left, and not when it is shown.
void PirateChestBonusWindow::CloseWindow() {
    Save();
    if (window) window->SetActive(false);
    OnWindowOpened.Invoke();
}

void PirateChestBonusWindow::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) Save();
}
