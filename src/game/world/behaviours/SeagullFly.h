#pragma once
// A seagull or small plane flying its loop above the sea until the shark snaps it out of the air.
// The PreyPacer gives it its pace: every frame near the shark, a step every few frames out in the
// fog (its loop keeps time, so it is where it should be at each step), none where nothing sees it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ObjectPool.h"
#include "game/world/PreyPacer.h"
#include "game/world/behaviours/FlyElementType.h"

class GameObject;

enum class PathType { Linear = 0, CatmullRom = 1 };

class SeagullFly final : public PacedPrey {
public:
    GameObject* target = nullptr;       // the node moved along the path (the flyer itself when unset)
    PathType pathType = PathType::CatmullRom;
    std::vector<GameObject*> points;    // the path's waypoints
    GameObject* pathRoot = nullptr;     // what holds the waypoints: it goes when the flyer goes
    float speed = 4;                    // seconds of one lap
    bool bClosePath = true;
    ObjectPool::Builder featherFX;
    bool bTutorial = false;
    GameObject* pointer = nullptr;      // shown while bTutorial
    GameObject* arrowPointer = nullptr;
    FlyElementType flyType = FlyElementType::Seagull;
    std::vector<glm::vec3> waypoints;   // the positions of `points`, refreshed at each step and written nowhere else

    void Wake() override;
    void Start() override;
    void OnRemoved() override;
    void Advance(float dt, int frames) override;
    void Rest() override;

    // Eaten: feathers fly and the loop stops where it is; the mouth takes it from here.
    void Kill();
    // The burst, with the explosion sound for planes.
    void PlayFX();
    bool killed() const { return bKilled; }

private:
    void RefreshWaypoints();
    void Burst();
    Handle<GameObject> path;  // pathRoot, taken on wake
    bool bKilled = false;
    bool stepDue = true;  // the gate of the loop's tween: open for the frame after a step
};
