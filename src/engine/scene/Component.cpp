/*
 * Holds a component's enabled flag, beats and routines, and tells the scene when a change affects
 * its lists. Routines sit in a vector that can grow or be stopped from inside a running routine.
 * While tickingRoutines is above zero, stopping therefore just marks an entry, and the outermost
 * StartRoutine or TickRoutines erases the marked ones afterwards.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Being a plain function rather than a template, it gives all types one shared counter, starting
// at 0.
size_t NextTypeKey() {
    static size_t next = 0;
    return next++;
}

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (gameObject && gameObject->scene) gameObject->scene->RefreshEnabled(this);
}

// Before the component has a scene, as in a constructor, the flags are simply stored.
void Component::JoinBeats(Beat joined) {
    beats = beats | joined;
    if (sceneRef) sceneRef->BeatsChanged(this);
}

void Component::LeaveBeats(Beat left) {
    beats = beats & ~left;
    if (sceneRef) sceneRef->BeatsChanged(this);
}

void Component::SetUpdateResting(bool resting) {
    if (updateResting == resting) return;
    updateResting = resting;
    if (sceneRef) sceneRef->MarkLive(this);
}

// These four serve until the cached references are set, and need a game object that is already in
// a scene.
Transform& Component::ObjectTransform() const { return gameObject->transform; }
Scene& Component::ObjectScene() const { return *gameObject->scene; }
Engine& Component::SceneEngine() const { return *gameObject->scene->engine; }
Time& Component::EngineTime() const { return gameObject->scene->engine->time; }

// Returns 0 when nothing was started; real ids begin at 1. A routine that finishes without waiting
// still gets an id, but is no longer running on return.
RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return 0;
    if (!isActiveAndEnabled()) {
        Log::Warning("routine not started: %s on '%s' is not active", typeid(*this).name(),
                     gameObject ? gameObject->name.c_str() : "?");
        return 0;
    }
    const RoutineId id = nextRoutineId++;
    const size_t at = routines.size();
    // The frame number keeps TickRoutines from advancing the routine again in the frame it
    // started, which would end a NextFrame wait too early.
    routines.push_back(RunningRoutine{id, std::move(routine), time().frameCount});
    scene().HoldsRoutines(this);
    // Raised before Begin so that a routine stopping itself is marked, not destroyed in mid-run;
    // with no erasing, the index also stays right if the vector grows.
    tickingRoutines++;
    routines[at].routine.Begin();
    if (routines[at].routine.Done()) routines[at].stopped = true;
    tickingRoutines--;
    if (tickingRoutines == 0) std::erase_if(routines, [](const RunningRoutine& r) { return r.stopped; });
    else stopsWhileTicking = true;
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& r : routines)
        if (r.id == id) r.stopped = true;
    if (tickingRoutines == 0) std::erase_if(routines, [](const RunningRoutine& r) { return r.stopped; });
    else stopsWhileTicking = true;
}

void Component::StopAllRoutines() {
    for (auto& r : routines) r.stopped = true;
    if (tickingRoutines == 0) routines.clear();
    else stopsWhileTicking = true;
}

// A stopped routine still waiting to be erased counts as not running.
bool Component::IsRoutineRunning(RoutineId id) const {
    return std::any_of(routines.begin(), routines.end(), [&](const RunningRoutine& r) { return r.id == id && !r.stopped; });
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(), [](const RunningRoutine& r) { return !r.stopped; }));
}

void Component::TickRoutines(double scaledDelta, double realDelta, int frame) {
    if (routines.empty()) return;
    tickingRoutines++;
    // Taken before the loop, so routines started during it wait for a later call.
    const size_t count = routines.size();
    bool ended = false;
    for (size_t i = 0; i < count && i < routines.size(); i++) {
        if (routines[i].stopped || routines[i].startFrame == frame) continue;
        routines[i].routine.Tick(scaledDelta, realDelta);
        if (routines[i].routine.Done()) routines[i].stopped = ended = true;
    }
    tickingRoutines--;
    // Most frames no routine ends and none is stopped: the list is left as it is.
    if (tickingRoutines == 0 && (ended || stopsWhileTicking)) {
        std::erase_if(routines, [](const RunningRoutine& r) { return r.stopped; });
        stopsWhileTicking = false;
    }
}
