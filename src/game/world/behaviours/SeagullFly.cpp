#include "game/world/behaviours/SeagullFly.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SFXManager.h"

void SeagullFly::Wake() { path = Handle<GameObject>(pathRoot); }

void SeagullFly::Start() {
    if (!target) target = gameObject;
    RefreshWaypoints();
    JoinPacer();
    if (waypoints.size() < 2) {
        Log::Warning("flyer '%s' has %zu waypoints; it needs two to fly and stays where it is", gameObject->name.c_str(),
                     waypoints.size());
        return;
    }
    Tween::PathOptions options;
    options.samplesPerSegment = pathType == PathType::CatmullRom ? 10 : 1;
    options.closed = bClosePath;
    options.orient = true;
    options.lookAhead = 0.001f;
    options.loop = true;
    options.ease = Ease::Linear;
    options.gate = &stepDue;
    Tween::MoveCurve(target, &waypoints, speed, options, this);
}

void SeagullFly::OnRemoved() {
    // Eaten, cleared or gone with its plane: its loop (and the link to it) goes too.
    if (GameObject* loop = path.Get(); loop && loop != gameObject) scene().Destroy(loop);
}

void SeagullFly::RefreshWaypoints() {
    // Where the points are now: the world recentring moves the loop with its plane.
    waypoints.clear();
    for (GameObject* p : points)
        if (p) waypoints.push_back(p->transform.position());
}

void SeagullFly::Advance(float, int) {
    // The loop's tween moves it on the next frame, from the waypoints as they are now.
    RefreshWaypoints();
    stepDue = true;
    Rest();
}

void SeagullFly::Rest() {
    if (bTutorial && pointer) pointer->SetActive(true);
}

void SeagullFly::Burst() {
    if (!featherFX || !target) return;
    if (GameObject* fx = featherFX(scene(), nullptr)) {
        fx->transform.SetPosition(target->transform.position());
        fx->transform.SetRotation(glm::quat(1, 0, 0, 0));
    }
}

void SeagullFly::Kill() {
    Burst();
    Log::Info("DO KILL");
    bKilled = true;
    Tween::Kill(gameObject);
    LeavePacer();
}

void SeagullFly::PlayFX() {
    Burst();
    if (flyType == FlyElementType::Plane && SFXManager::instance) SFXManager::instance->PlayExplosionSound();
}
