/*
 * Lands the carried gems in the gem wallet and plays one gem sound; a missing singleton skips its
 * part.
 */
#include "game/ui/DiamondEarnPopup.h"

#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"

void DiamondEarnPopup::Credit() {
    if (GameCore* core = GameCore::instance) core->LandGrant(Wallet::Gems, amountAdd);
}

void DiamondEarnPopup::PlayArrival() {
    if (SFXManager::instance) SFXManager::instance->PlayDiamondSoundSingle();
}
