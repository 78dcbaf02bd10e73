#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (gameObject && gameObject->scene) gameObject->scene->RefreshEnabled(this);
}

bool Component::isActiveAndEnabled() const { return enabledState && !removed; }

Transform& Component::transform() const { return gameObject->transform; }
Scene& Component::scene() const { return *gameObject->scene; }
Engine& Component::engine() const { return *gameObject->scene->engine; }
Time& Component::time() const { return gameObject->scene->engine->time; }

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return 0;
    if (!isActiveAndEnabled()) {
        Log::Warning("routine not started: %s on '%s' is not active", typeid(*this).name(),
                     gameObject ? gameObject->name.c_str() : "?");
        return 0;
    }
    const RoutineId id = nextRoutineId++;
    routines.push_back(std::make_unique<RunningRoutine>(RunningRoutine{id, std::move(routine), time().frameCount}));
    RunningRoutine* running = routines.back().get();
    scene().HoldsRoutines(this);
    tickingRoutines++;
    running->routine.Begin();
    if (running->routine.Done()) running->stopped = true;
    tickingRoutines--;
    if (tickingRoutines == 0) std::erase_if(routines, [](const auto& r) { return r->stopped; });
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& r : routines)
        if (r->id == id) r->stopped = true;
    if (tickingRoutines == 0) std::erase_if(routines, [](const auto& r) { return r->stopped; });
}

void Component::StopAllRoutines() {
    for (auto& r : routines) r->stopped = true;
    if (tickingRoutines == 0) routines.clear();
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return std::any_of(routines.begin(), routines.end(), [&](const auto& r) { return r->id == id && !r->stopped; });
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(), [](const auto& r) { return !r->stopped; }));
}

void Component::TickRoutines(double scaledDelta, double realDelta, int frame) {
    if (routines.empty()) return;
    tickingRoutines++;
    const size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); i++) {
        RunningRoutine* r = routines[i].get();
        if (r->stopped || r->startFrame == frame) continue;
        r->routine.Tick(scaledDelta, realDelta);
        if (r->routine.Done()) r->stopped = true;
    }
    tickingRoutines--;
    if (tickingRoutines == 0) std::erase_if(routines, [](const auto& r) { return r->stopped; });
}
