#include "game/world/behaviours/IslandTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"
#include "game/world/NavigationArea.h"
#include "game/world/behaviours/MiniBossController.h"

void IslandTrigger::OnEnable() { scene().System<NavigationArea>().AddIsland(this); }

void IslandTrigger::OnDisable() {
    // Looked up with a null check, so disabling an island when there is no area does nothing.
    if (auto* area = scene().FindSystem<NavigationArea>()) area->RemoveIsland(this);
}

void IslandTrigger::OnTriggerEnter(Collider& other) {
    // Only what swims or floats is cleared: sea prey carry a FoodObject, the gulls and planes whose
    // loops dip over the land do not, and a mini-boss swims on through.
    GameObject* o = other.gameObject;
    if (!o->CompareTag("Food") || !o->GetComponent<FoodObject>() || o->GetComponent<MiniBossController>()) return;
    scene().Destroy(o);
}
