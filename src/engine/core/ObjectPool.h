#pragma once
// Templates spawned by name and reused: Spawn activates a free copy (or builds one), Despawn
// deactivates it and keeps it for the next Spawn. Pooled objects see OnEnable / OnDisable each time.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"

class ObjectPool : public SceneSystem {
public:
    // Builds one inactive-ready copy of the template under `parent` (may be null).
    using Builder = std::function<GameObject*(Scene&, GameObject* parent)>;

    explicit ObjectPool(Scene& scene) : scene(scene) {}

    void RegisterTemplate(const std::string& name, Builder build);
    bool HasTemplate(const std::string& name) const { return templates.count(name) != 0; }
    // Null (and an error line) for an unknown template.
    GameObject* Spawn(const std::string& name, const glm::vec3& localPosition, GameObject* parent = nullptr);
    void Despawn(GameObject* object);
    size_t FreeCount(const std::string& name) const;
    size_t SpawnedCount(const std::string& name) const;

    void OnObjectRemoved(GameObject* object) override;

private:
    struct Entry {
        Builder build;
        std::vector<Handle<GameObject>> free;
        size_t spawned = 0;
    };
    Scene& scene;
    std::unordered_map<std::string, Entry> templates;
    std::unordered_map<GameObject*, std::string> origin;
};
