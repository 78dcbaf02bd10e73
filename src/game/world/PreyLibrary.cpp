#include "game/world/PreyLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Layers.h"
#include "game/shark/FoodObject.h"

const PreyTemplate* PreyLibrary::Find(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

std::vector<std::string> PreyLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, t] : templates) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

GameObject* PreyLibrary::Spawn(const std::string& name, GameObject* parent, const glm::vec3& localPosition) {
    const PreyTemplate* t = Find(name);
    if (!t) {
        Log::Error("no prey template named '%s'", name.c_str());
        return nullptr;
    }
    GameObject* prey = scene.CreateObject(name, parent);
    // Built asleep and woken once its values are set, as a template copy would be.
    prey->SetActive(false);
    prey->tag = "Food";
    prey->layer = Layers::Food;
    prey->transform.localPosition = localPosition;
    auto* sphere = prey->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = t->sizeR;
    auto* food = prey->AddComponent<FoodObject>();
    food->sizeR = t->sizeR;
    food->rotationRandom = t->rotationRandom;
    if (dress) dress(prey, *t);
    prey->SetActive(true);
    spawned++;
    return prey;
}
