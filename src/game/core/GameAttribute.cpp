/*
 * Sells one attribute level at a time: the price is read from the curve at the current level,
 * compared with the coin wallet in GameCore, and paid on a tap. Update enables or disables the
 * button each frame, while OnButtonClick checks the wallet again before it calls Lvlup, which
 * charges without asking. Wake loads the stored level first, because prices and labels both follow
 * from it.
 */
#include "game/core/GameAttribute.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"
#include "game/ui/PopupDrawManagerUI.h"

void GameAttribute::Wake() {
    upgradeAmount = 1;
    if (upgrade_button) click = upgrade_button->OnClick.Subscribe(this, [this] { OnButtonClick(); });
    Load();
}

void GameAttribute::Update() {
    const bool enough = bEnoughMoneyToUpgrade();
    if (upgrade_button) upgrade_button->interactable = enough;
    if (arrowUpgrade && arrowUpgrade->activeSelf() != enough) arrowUpgrade->SetActive(enough);
}

// Copies the curve's keys along with the level, because CalculatePriceToUpgrade compares both with
// the live ones; an edited key is then noticed without any call to announce it.
int GameAttribute::Reprice() const {
    pricedKeys = priceCurve.keys;
    pricedLvl = currentLvl;
    priced = true;
    pricedValue = PriceFromCurve();
    return pricedValue;
}

int GameAttribute::PriceFromCurve() const {
    const double value = std::nearbyint(static_cast<double>(priceCurve.Evaluate(static_cast<float>(currentLvl))));
    // NaN has to go first: it fails every comparison, so the next line would turn it into INT_MAX.
    // A curve value of 2.5 has become 2 by now, and 3.5 has become 4.
    if (std::isnan(value)) return 0;
    if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
    if (value < static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

bool GameAttribute::bEnoughMoneyToUpgrade() const {
    const GameCore* core = GameCore::instance;
    return core && core->moneyAmount() >= CalculatePriceToUpgrade();
}

void GameAttribute::OnButtonClick() {
    // The button's look is refreshed once a frame; a second tap in the same frame must see the wallet.
    if (!bEnoughMoneyToUpgrade()) {
        Log::Info("upgrade: %s costs %d, the wallet holds less; nothing bought", attributeName.c_str(),
                  CalculatePriceToUpgrade());
        return;
    }
    Lvlup();
}

void GameAttribute::Lvlup() {
    OnUpgrade.Invoke();
    if (particleEffect) particleEffect->Play();
    GameCore* core = GameCore::instance;
    if (core && core->popupDrawManager)
        core->popupDrawManager->ShowUpgradeTextPopup(attributeName + " +1", {0, 0}, upgradePopupRoot);
    // Read before the level moves, since the price depends on currentLvl; taken after the
    // increment it would charge for the following level.
    const int price = CalculatePriceToUpgrade();
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    if (SFXManager::instance) SFXManager::instance->PlayerAttributeUpgradeSound();
    currentLvl = GameCore::Saturate(static_cast<int64_t>(currentLvl) + upgradeAmount);
    if (core) core->AddMoney(-static_cast<int64_t>(price));
    if (SFXManager::instance) SFXManager::instance->PlayUpgradeSound();
    UpdateStats();
    Save();
}

void GameAttribute::UpdateStats() {
    currentPrice = CalculatePriceToUpgrade();
    if (lvl_text) lvl_text->text = "lvl." + MoneyConvertor::Convert(GameCore::Saturate(static_cast<int64_t>(currentLvl) + 1));
    if (price_text) price_text->text = MoneyConvertor::Convert(currentPrice);
}

void GameAttribute::Load() {
    if (attributeName.empty()) Log::Warning("upgrade: an attribute has no name; its level is stored under an empty key");
    currentLvl = engine().store->GetInt(attributeName);
    isLoaded = true;
    UpdateStats();
}

void GameAttribute::Save() { engine().store->SetInt(attributeName, currentLvl); }

// The kept price notices the new level by itself, but the labels and currentPrice stay as they
// were until UpdateStats runs.
void GameAttribute::ResetLevel(int lvl) {
    currentLvl = lvl;
    Save();
}
