#pragma once
// On a sea-floor plane that can carry a mini-boss: when the plane starts while the fight manager's
// spawn clock is ready, one of its candidates is placed on it (chosen at random) and the clock
// starts again. The plane takes its mini-boss with it when it goes.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class GameObject;

class MiniBossPlaneController : public Component {
public:
    std::vector<std::string> miniBosses;  // the candidate templates
    // Builds the named mini-boss on the plane; the scene sets it.
    std::function<GameObject*(GameObject* plane, const std::string& name)> build;
    Handle<GameObject> spawned;  // the mini-boss placed here, if any (it leaves the plane to fight)

    void Start() override;
    bool SpawnBoss();
};
