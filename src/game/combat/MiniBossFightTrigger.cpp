/*
 * Keeps a trigger volume at a fixed forward distance from its mini-boss and starts the fight when
 * the shark enters. Start measures the distance, Update follows the creature or destroys the
 * volume once it is gone, and OnTriggerEnter asks the manager for the fight.
 */
#include "game/combat/MiniBossFightTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/world/behaviours/MiniBossController.h"

namespace {
// The shark's volumes sit on children of the object tagged "Player".
bool IsPlayer(const GameObject* o) {
    for (; o; o = o->transform.parent())
        if (o->CompareTag("Player")) return true;
    return false;
}
}  // namespace

void MiniBossFightTrigger::Start() {
    if (MiniBossController* c = controller.Get()) offset = {0, 0, c->transform().position().z - transform().position().z};
}

void MiniBossFightTrigger::Update() {
    MiniBossController* c = controller.Get();
    if (!c) {
        scene().Destroy(gameObject);
        return;
    }
    // Side and height match the creature; just the gap in z is kept. A creature at z 50 with its
    // volume at 47 gives 3, so at 60 the volume stands at 57.
    transform().SetPosition(c->transform().position() - glm::vec3(0, 0, offset.z));
}

void MiniBossFightTrigger::OnTriggerEnter(Collider& other) {
    MiniBossController* c = controller.Get();
    if (!c || !c->Fightable() || !IsPlayer(other.gameObject)) return;
    GameCore* core = GameCore::instance;
    PlayerController* player = core ? core->playerController : nullptr;
    if (!player || player->currentState != SharkState::Default || !core->miniBossFightManager) return;
    core->miniBossFightManager->StartMiniBossFight(c);
}
