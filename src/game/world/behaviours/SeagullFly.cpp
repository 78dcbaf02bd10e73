#include "game/world/behaviours/SeagullFly.h"

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"
#include "engine/core/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SFXManager.h"
#include "game/world/WorldPlace.h"
#include "game/world/behaviours/WanderSteps.h"

bool SeagullFly::LoopStands() const {
    if (!seen.valid || points.size() != seen.locals.size() || waypoints.size() != seen.locals.size()) return false;
    for (size_t i = 0; i < points.size(); i++) {
        const GameObject* p = points[i];
        if (!p || p->transform.parent() != seen.parent || !SameBits(p->transform.localPosition(), seen.locals[i]))
            return false;
    }
    glm::vec3 offset;
    return WorldPlace::MovedOnly(seen.parent->transform, offset) && SameBits(offset, seen.offset);
}

void SeagullFly::RefreshWaypoints() {
    // A loop mostly stands still from step to step (its root moves with the world's recentring): then
    // the waypoints are already what the work below would write.
    if (LoopStands()) return;
    // The waypoints of a loop share one parent: its place in the world is worked out once, not once a
    // point. The positions come out as position() gives them, so the path tween, which remakes its
    // curve only when they change, sees the same numbers from frame to frame.
    size_t n = 0;
    const GameObject* lastParent = nullptr;
    WorldPlace::Under toWorld;
    // Kept for the next step only when every point hangs below one parent that is only moved, whose
    // world place the points' own then simply add to.
    bool oneParent = true;
    seen.locals.clear();
    for (GameObject* p : points) {
        const GameObject* parent = p ? p->transform.parent() : nullptr;
        oneParent = oneParent && parent && (n == 0 || parent == lastParent);
        if (!p) continue;
        glm::vec3 at = p->transform.localPosition();
        seen.locals.push_back(at);
        if (parent) {
            if (parent != lastParent) {
                toWorld.Reset(*parent);
                lastParent = parent;
            }
            at = toWorld(at);
        }
        if (n < waypoints.size()) waypoints[n] = at;
        else waypoints.push_back(at);
        n++;
    }
    waypoints.resize(n);
    seen.parent = lastParent;
    seen.valid = oneParent && n > 0 && WorldPlace::MovedOnly(lastParent->transform, seen.offset);
}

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
