#pragma once
// The prey templates of the game by name: a prey is a "Food"-tagged object with a FoodObject and a
// trigger sphere of its size; its look is added by `dress` (set by the scene builder).
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

class FoodObject;

struct PreyTemplate {
    std::string name;
    std::string model;           // the look's name
    float sizeR = 1;
    glm::vec3 rotationRandom{0, 0, 0};
    // How it moves: "fish" and "swimmer" wander, "boat" carries its `rider`, "rider" sits aboard,
    // "ragdoll" is a limp body, "seagull" and "plane" fly loops, "island" clears prey off its land.
    std::string behaviour;
    unsigned colorSeed = 0;
    float swimSpeed = 1;         // fish and swimmers, units a second
    std::string rider;           // boats: the template of the person aboard
    std::string ragdoll;         // swimmers and riders: the limp body they become
    float lapSeconds = 6;        // flyers: one loop
    float flyHeight = 3;         // flyers: above the surface
};

class PreyLibrary : public SceneSystem {
public:
    explicit PreyLibrary(Scene& scene);

    std::function<void(GameObject* prey, const PreyTemplate& t)> dress;

    void Register(const PreyTemplate& t) { templates[t.name] = t; }
    const PreyTemplate* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    // A new prey of the template at a local position under `parent`, with the behaviours its
    // template names; null (and an error line) for an unknown name.
    GameObject* Spawn(const std::string& name, GameObject* parent, const glm::vec3& localPosition);
    long spawned = 0;
    long limpBodies = 0;  // limp bodies made since the scene started

    // A random stream for the next prey, of its own: made from the game's seed and how many streams
    // came before, so how often one prey steps (or when it is knocked) never shifts another's draws
    // or the spawners'.
    Random NewPreyStream() { return StreamOf(streamsGiven++); }

private:
    void AddBehaviours(GameObject* prey, const PreyTemplate& t);
    void AddPerson(GameObject* prey, const PreyTemplate& t, FoodObject* vehicle);
    void BuildLimpBody(GameObject* prey, const PreyTemplate& t, Random& random);
    Random StreamOf(uint64_t number) const;
    GameObject* SpawnFlyer(const PreyTemplate& t, GameObject* parent, const glm::vec3& localPosition);
    GameObject* SpawnIsland(const PreyTemplate& t, GameObject* parent, const glm::vec3& localPosition);
    Scene& scene;
    std::unordered_map<std::string, PreyTemplate> templates;
    uint64_t streamSeed = 0;  // drawn from the game's seed when the scene was built
    uint64_t streamsGiven = 0;
    // The stream a knocked person's limp body is to draw from (kept for it when the person was laid).
    static constexpr uint64_t kNoStream = UINT64_MAX;
    uint64_t limpStream = kNoStream;
};
