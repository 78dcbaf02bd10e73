#pragma once
// A seagull or small plane flying its loop above the sea until the shark snaps it out of the air.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ObjectPool.h"
#include "engine/scene/Component.h"
#include "game/world/behaviours/FlyElementType.h"

class GameObject;

enum class PathType { Linear = 0, CatmullRom = 1 };

class SeagullFly : public Component {
public:
    GameObject* target = nullptr;       // the node moved along the path (the flyer itself when unset)
    PathType pathType = PathType::CatmullRom;
    std::vector<GameObject*> points;    // the path's waypoints
    float speed = 4;                    // seconds of one lap
    bool bClosePath = true;
    ObjectPool::Builder featherFX;
    bool bTutorial = false;
    GameObject* pointer = nullptr;      // shown while bTutorial
    GameObject* arrowPointer = nullptr;
    FlyElementType flyType = FlyElementType::Seagull;
    std::vector<glm::vec3> waypoints;   // the positions of `points`, refreshed each frame

    void Start() override;
    void Update() override;

    // Eaten: feathers fly and the loop stops where it is; the mouth takes it from here.
    void Kill();
    // The burst, with the explosion sound for planes.
    void PlayFX();
    bool killed() const { return bKilled; }

private:
    void RefreshWaypoints();
    void Burst();
    bool bKilled = false;
};
