/*
 * Reuses game objects by template name: Despawn deactivates an object and puts it on its
 * template's free list, and Spawn takes from that list before building a new one. `origin` maps
 * each built object to its template name, which is how Despawn finds the right list.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Log.h"

// Registering a name again replaces only the builder; the free list and spawned count stay.
void ObjectPool::RegisterTemplate(const std::string& name, Builder build) { templates[name].build = std::move(build); }

GameObject* ObjectPool::Spawn(const std::string& name, const glm::vec3& localPosition, GameObject* parent) {
    auto it = templates.find(name);
    if (it == templates.end()) {
        Log::Error("pool: no template named '%s'", name.c_str());
        return nullptr;
    }
    Entry& e = it->second;
    GameObject* object = nullptr;
    // Handles that yield null are discarded until a usable object turns up or the list runs out.
    while (!e.free.empty() && !object) {
        object = e.free.back().Get();
        e.free.pop_back();
    }
    if (!object) {
        object = e.build(scene, parent);
        if (!object) return nullptr;
        origin[object] = name;
    } else if (object->transform.parent() != parent) {
        object->SetParent(parent, false);
    }
    object->transform.SetLocalPosition(localPosition);
    e.spawned++;
    // Activated last, once parent and position are set.
    object->SetActive(true);
    return object;
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object || !object->Alive()) return;
    auto it = origin.find(object);
    if (it == origin.end()) {
        Log::Warning("pool: '%s' was not spawned from a pool; removing it", object->name.c_str());
        scene.Destroy(object);
        return;
    }
    Entry& e = templates[it->second];
    if (!object->activeSelf()) return;  // already back in the pool
    object->SetActive(false);
    if (e.spawned > 0) e.spawned--;
    e.free.push_back(Handle<GameObject>(object));
}

size_t ObjectPool::FreeCount(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? 0 : it->second.free.size();
}

size_t ObjectPool::SpawnedCount(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? 0 : it->second.spawned;
}

// Addresses can be reused, so a stale entry could tie a new object to the old one's template.
void ObjectPool::OnObjectRemoved(GameObject* object) { origin.erase(object); }
