/*
 * Moves edible prey toward the mouth while the player is in the Sharknado state, and counts what
 * is eaten in that time. The distances scale with SharkSize, so the effect grows with the shark.
 * BeginSpin has to be called at the start of a spin, as nothing here detects one; the count then
 * stays readable after the spin ends.
 */
#include "game/bonus/SharknadoVortex.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Layers.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"

void SharknadoVortex::Start() {
    if (!player) player = PlayerController::instance;
    if (player && player->sharkMouth)
        eaten = player->sharkMouth->OnSharkEatedFood.Subscribe(this, [this] {
            if (Spinning()) spinEaten++;
        });
}

void SharknadoVortex::BeginSpin() {
    spinEaten = 0;
    spins++;
}

bool SharknadoVortex::Spinning() const { return player && player->currentState == SharkState::Sharknado; }

float SharknadoVortex::SharkSize() const {
    return player ? player->sharkSizeProperties.GetValue(player->SizeLevel()) * player->globalSnakeSizeMultiplier : 1.0f;
}

void SharknadoVortex::Update() {
    if (!Spinning() || !player->sharknadoPointer) return;
    // Set again each frame because the shark's size can change during the spin.
    player->sharknadoPointer->transform.SetLocalPosition({-orbitRadius * SharkSize(), 0, 0});
}

void SharknadoVortex::PhysicsStep() {
    if (!Spinning() || !player->sharkMouth) return;
    PhysicsWorld* physics = scene().FindSystem<PhysicsWorld>();
    if (!physics) return;
    const float size = SharkSize();
    const glm::vec3 mouth = player->sharkMouth->transform().position();
    const float canEat = player->sharkMouth->GetSizeToEat() * player->globalSnakeSizeMultiplier;
    const float step = pullSpeed * size * time().deltaTime;
    for (Collider* c : physics->OverlapSphere(mouth, pullRange * size, 1u << Layers::Food)) {
        GameObject* prey = c->gameObject;
        if (!prey->CompareTag("Food")) continue;
        const FoodObject* food = prey->GetComponent<FoodObject>();
        // Only what the mouth can take: the rest of the sea stays where it is.
        if (!food || food->bEated || food->GetSize() > canEat) continue;
        const glm::vec3 at = prey->transform.position();
        const glm::vec3 toMouth = mouth - at;
        const float d = glm::length(toMouth);
        // Prey already at the mouth is skipped, which also avoids dividing by zero below.
        if (d < 1e-4f) continue;
        // The cap of 1 stops prey at the mouth instead of past it: at size 1 and a 0.02 s step the
        // reach is 0.28, so prey 2 away moves 14% of the way and prey 0.1 away arrives.
        prey->transform.SetPosition(at + toMouth * std::min(1.0f, step / d));
    }
}
