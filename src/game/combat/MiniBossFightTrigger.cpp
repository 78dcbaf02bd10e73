#include "game/combat/MiniBossFightTrigger.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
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

void MiniBossFightTrigger::Wake() { gameObject->SetParent(nullptr, true); }

void MiniBossFightTrigger::Start() {
    if (MiniBossController* c = controller.Get()) offset = {0, 0, c->transform().position().z - transform().position().z};
}

void MiniBossFightTrigger::Update() {
    MiniBossController* c = controller.Get();
    if (!c) {
        scene().Destroy(gameObject);
        return;
    }
    transform().SetPosition(c->transform().position() - glm::vec3(0, 0, offset.z));
    // A still volume is not always paired with the shark by the physics: the shark's centre
    // inside the ball counts as a touch too.
    GameCore* core = GameCore::instance;
    const PlayerController* player = core ? core->playerController : nullptr;
    const SphereCollider* ball = gameObject->GetComponent<SphereCollider>();
    if (player && player->shark && ball &&
        glm::distance(player->shark->transform.position(), transform().position()) < ball->radius())
        Touched();
}

void MiniBossFightTrigger::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other.gameObject)) Touched();
}

void MiniBossFightTrigger::Touched() {
    MiniBossController* c = controller.Get();
    if (!c || !c->Fightable()) return;
    GameCore* core = GameCore::instance;
    PlayerController* player = core ? core->playerController : nullptr;
    if (!player || player->currentState != SharkState::Default || !core->miniBossFightManager) return;
    core->miniBossFightManager->StartMiniBossFight(c);
}
