#pragma once
// The prey templates of the game by name: a prey is a "Food"-tagged object with a FoodObject and a
// trigger sphere of its size; its look is added by `dress` (set by the scene builder).
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"

struct PreyTemplate {
    std::string name;
    std::string model;           // the look's name
    float sizeR = 1;
    glm::vec3 rotationRandom{0, 0, 0};
    std::string behaviour;       // how it moves, once behaviours exist ("fish", "swimmer", "boat", …)
    unsigned colorSeed = 0;
};

class PreyLibrary : public SceneSystem {
public:
    explicit PreyLibrary(Scene& scene) : scene(scene) {}

    std::function<void(GameObject* prey, const PreyTemplate& t)> dress;

    void Register(const PreyTemplate& t) { templates[t.name] = t; }
    const PreyTemplate* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    // A new prey of the template at a local position under `parent`; null (and an error line) for
    // an unknown name.
    GameObject* Spawn(const std::string& name, GameObject* parent, const glm::vec3& localPosition);
    long spawned = 0;

private:
    Scene& scene;
    std::unordered_map<std::string, PreyTemplate> templates;
};
