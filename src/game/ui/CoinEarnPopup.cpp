/*
 * Lands the carried coins in the coin wallet and plays one coin sound; a missing singleton skips
 * its part.
 */
#include "game/ui/CoinEarnPopup.h"

#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"

void CoinEarnPopup::Credit() {
    if (GameCore* core = GameCore::instance) core->LandGrant(Wallet::Coins, amountAdd);
}

void CoinEarnPopup::PlayArrival() {
    if (SFXManager::instance) SFXManager::instance->PlayCoinSoundSingle();
}
