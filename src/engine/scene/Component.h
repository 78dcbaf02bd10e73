#pragma once
// The base of every behaviour on a game object. The scene calls, in the game's own words:
//   Wake          once, when the object is first active in an active scene (every component of a
//                 loading scene wakes before any starts)
//   OnEnable / OnDisable   when the component becomes active and enabled, or stops being so
//   Start         once, before the first Update
//   Update        each frame;  PhysicsStep  each fixed physics step;  AfterUpdate  after all updates
//   OnTriggerEnter / Stay / Exit   physics contacts
//                 (these six only for the beats the component joined: JoinBeats)
//   OnFocusChanged, OnPauseChanged, OnQuit   the app's state
//   OnRemoved     just before the component is destroyed
// Routines started here belong to the component: they stop when it is disabled or removed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

class GameObject;
class Transform;
class Scene;
class Engine;
struct Time;
class Collider;

using RoutineId = uint64_t;

// The calls a component takes part in, each a flag: a component joins the ones it wants by saying
// so (JoinBeats), in its constructor or in Wake, and may join or leave any of them later.
enum class Beat : uint8_t {
    None = 0,
    Update = 1,
    PhysicsStep = 2,
    AfterUpdate = 4,
    TriggerEnter = 8,
    TriggerStay = 16,
    TriggerExit = 32,
    Contacts = TriggerEnter | TriggerStay | TriggerExit,
};
constexpr Beat operator|(Beat a, Beat b) { return Beat(uint8_t(a) | uint8_t(b)); }
constexpr Beat operator&(Beat a, Beat b) { return Beat(uint8_t(a) & uint8_t(b)); }
constexpr Beat operator~(Beat a) { return Beat(~uint8_t(a) & uint8_t(0x3f)); }

// A small number for each type that asks for one, given out in the order they first ask: the scene
// keeps its tables by type (systems, which component types are which) in plain arrays by it.
size_t NextTypeKey();
template <typename T>
size_t TypeKey() {
    static const size_t key = NextTypeKey();
    return key;
}

class Component : public Object {
public:
    GameObject* gameObject = nullptr;

    Component() = default;
    ~Component() override;

    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Called only for the beats the component joined (JoinBeats).
    virtual void Update() {}
    virtual void PhysicsStep() {}
    virtual void AfterUpdate() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnRemoved() {}

    bool InBeat(Beat beat) const { return (beats & beat) != Beat::None; }
    // Physics looks for contacts only where a component joined one of the contact calls.
    bool MayHearContacts() const { return InBeat(Beat::Contacts); }

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, in the active scene.
    bool isActiveAndEnabled() const { return enabledState && !removed; }

    // Kept at hand from when the component joined its object and scene: game code asks for them
    // all the time, and the way through the object, the scene and the engine is three reads apart.
    Transform& transform() const { return transformRef ? *transformRef : ObjectTransform(); }
    Scene& scene() const { return sceneRef ? *sceneRef : ObjectScene(); }
    Engine& engine() const { return engineRef ? *engineRef : SceneEngine(); }
    Time& time() const { return timeRef ? *timeRef : EngineTime(); }

    // Starts a routine: it runs at once until its first wait, then once per frame after the updates.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    size_t RunningRoutineCount() const;

protected:
    // Takes part in these beats from now on (before the next call of each), or stops taking part.
    // The contact calls are joined in the constructor: physics lists who hears contacts as
    // components are added, and learns of a later leave only from within a contact call.
    void JoinBeats(Beat joined);
    void LeaveBeats(Beat left);
    // A component whose Update has nothing to do until something of its own wakes it (a particle
    // system that has stopped with nothing left alive) steps out of the Update beat, and back in
    // when it has work again: a scene full of idle effects then pays nothing for them each frame.
    void SetUpdateResting(bool resting);

private:
    friend class Scene;
    friend class GameObject;

    struct RunningRoutine {
        RoutineId id;
        Routine routine;
        int startFrame;
        bool stopped = false;
    };
    void TickRoutines(double scaledDelta, double realDelta, int frame);
    Transform& ObjectTransform() const;
    Scene& ObjectScene() const;
    Engine& SceneEngine() const;
    Time& EngineTime() const;

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    bool isEnabled = true;
    bool woke = false;
    bool started = false;
    bool enabledState = false;  // OnEnable was called and OnDisable has not been since
    bool removed = false;
    bool queuedStart = false;
    bool updateResting = false;
    size_t registryIndex = 0;
    Beat beats = Beat::None;
    size_t beatSlot[3] = {kNoSlot, kNoSlot, kNoSlot};  // where the scene lists it for Update, PhysicsStep, AfterUpdate
    size_t routineSlot = kNoSlot;
    size_t typeBucket = kNoSlot, bucketSlot = kNoSlot;  // where the scene keeps it by type
    Transform* transformRef = nullptr;
    Scene* sceneRef = nullptr;
    Engine* engineRef = nullptr;
    Time* timeRef = nullptr;
    int tickingRoutines = 0;
    bool stopsWhileTicking = false;  // a routine was stopped while they ran: swept once they are done
    // Held by value (a routine is only a handle): one read less per routine per frame. A routine that
    // starts another may move them, so they are found again by index after each resume.
    std::vector<RunningRoutine> routines;
    RoutineId nextRoutineId = 1;
};
