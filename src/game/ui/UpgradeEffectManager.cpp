/*
 * Plays a particle effect whenever the size, speed or strength attribute reports an upgrade; Wake
 * subscribes each effect through PlayOn and keeps the returned subscriptions as members.
 */
#include "game/ui/UpgradeEffectManager.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"

namespace {
Subscription PlayOn(Component* owner, GameAttribute* attribute, ParticleSystem* effect) {
    if (!attribute) return {};
    // The callback keeps a handle instead of the raw pointer, so an effect destroyed before the
    // upgrade resolves to null and is skipped.
    Handle<ParticleSystem> played(effect);
    return attribute->OnUpgrade.Subscribe(owner, [played] {
        if (ParticleSystem* p = played.Get()) p->Play();
    });
}
}  // namespace

void UpgradeEffectManager::Wake() {
    GameCore* core = GameCore::instance;
    if (!core) {
        Log::Warning("upgrade effects: no game core; the upgrades play no effect");
        return;
    }
    sizeUp = PlayOn(this, core->sizeAttribute, sizeEffect);
    speedUp = PlayOn(this, core->speedAttribute, speedEffect);
    strengthUp = PlayOn(this, core->strengthAttribute, strengthEffect);
}
