#pragma once
// A scene owns its game objects and runs their components through the frame:
//   starts of new components, physics steps (PhysicsStep, then the systems' step), Update,
//   routines, tweens, AfterUpdate, then the removals that are due.
// Systems (physics, the canvas' input) hang off the scene and get the same beats.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/TweenRunner.h"
#include "engine/scene/GameObject.h"

class Engine;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // A system that leaves one of these three as it is here is not called for it again, as with a
    // component's beats: most systems want one of them, and the scene asks each every frame.
    virtual void BeforeFrame() { unusedHooks |= kBeforeFrameHook; }     // before starts and physics (input handling)
    virtual void PhysicsStep(float /*step*/) { unusedHooks |= kPhysicsStepHook; }  // after every component's PhysicsStep
    virtual void AfterFrame() { unusedHooks |= kAfterFrameHook; }       // after AfterUpdate, before removals
    // The same goes for these: the scene makes and removes objects all game long, and tells only the
    // systems that listen.
    virtual void OnObjectRemoved(GameObject*) { unusedHooks |= kObjectRemovedHook; }
    virtual void OnComponentRemoved(Component*) { unusedHooks |= kComponentRemovedHook; }
    virtual void OnComponentAdded(Component*) { unusedHooks |= kComponentAddedHook; }  // before it wakes

private:
    friend class Scene;
    static constexpr uint8_t kBeforeFrameHook = 1, kPhysicsStepHook = 2, kAfterFrameHook = 4;
    static constexpr uint8_t kComponentAddedHook = 8, kComponentRemovedHook = 16, kObjectRemovedHook = 32;
    uint8_t unusedHooks = 0;
};

class Scene {
public:
    int buildIndex = -1;
    std::string name;
    Engine* engine = nullptr;
    TweenRunner tweens;

    Scene(Engine* engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Removes the object (with its children) or the component at the end of this frame, or after
    // `delay` seconds of scaled time.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);

    // The followed objects (Transform::Follow) whose local values or parent changed since the list
    // was last taken, each once, in the order they first changed; objects removed since are left
    // out. Their marks are cleared, so the next change lists them again.
    void TakeMoved(std::vector<GameObject*>& out);

    GameObject* Find(const std::string& objectName) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    // Components are kept by their exact type as well, so a search looks only at the types that
    // are (or derive from) T instead of asking every component.
    template <typename T>
    T* FindComponent() const {
        T* first = nullptr;
        for (size_t b : BucketsCastingTo(TypeKey<T>(), &CastsTo<T>))
            for (Component* c : buckets[b])
                if (c && !c->removed) {
                    if (!first || c->registryIndex < first->registryIndex) first = static_cast<T*>(c);
                    break;
                }
        return first;
    }
    // In the order the components were added.
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        const auto& matching = BucketsCastingTo(TypeKey<T>(), &CastsTo<T>);
        for (size_t b : matching)
            for (Component* c : buckets[b])
                if (c && !c->removed) out.push_back(static_cast<T*>(c));
        if (matching.size() > 1)
            std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->registryIndex < b->registryIndex; });
        return out;
    }
    // The same components in the same order as FindComponents, handed to `f` one by one: when they
    // are all of one exact type (the usual case) straight from the scene's own list, with no list
    // made. `f` must not add or remove components.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        const auto& matching = BucketsCastingTo(TypeKey<T>(), &CastsTo<T>);
        if (matching.size() == 1) {
            const std::vector<Component*>& bucket = buckets[matching[0]];
            const size_t count = bucket.size();
            for (size_t i = 0; i < count; i++)
                if (Component* c = bucket[i]; c && !c->removed) f(static_cast<T*>(c));
            return;
        }
        if (matching.empty()) return;
        for (T* c : FindComponents<T>()) f(c);
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    size_t LiveComponentCount() const {
        size_t n = 0;
        for (Component* c : components) n += c && !c->removed;
        return n;
    }

    // Made on first use; found again by the type's own number, as components ask for it every frame.
    template <typename T>
    T& System() {
        const size_t key = TypeKey<T>();
        if (key < systemByKey.size() && systemByKey[key]) return static_cast<T&>(*systemByKey[key]);
        auto s = std::make_unique<T>(*this);
        T* raw = s.get();
        if (systemByKey.size() <= key) systemByKey.resize(key + 1, nullptr);
        systemByKey[key] = raw;
        for (auto& callers : systemCallers) callers.push_back(raw);
        systems.push_back(std::move(s));
        return *raw;
    }
    template <typename T>
    T* FindSystem() const {
        const size_t key = TypeKey<T>();
        return key < systemByKey.size() ? static_cast<T*>(systemByKey[key]) : nullptr;
    }

    bool isActive() const { return active; }

    // Called by the engine.
    void Activate();      // wakes every component of active objects, then enables them
    void Frame();         // one frame of scaled time from engine->time
    void Shutdown();      // removes everything (the scene is being replaced or the game quits)
    // Removes everything without telling any component: what a killed process would leave behind.
    void Abandon();
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    void NotifyQuit();

    // Internal: components and objects tell their scene about themselves.
    void Register(Component* c);
    void WakeAndEnable(Component* c);
    void RefreshEnabled(Component* c);
    void HoldsRoutines(Component* c);  // the component has a routine to tick from now on
    void MarkLive(Component* c);  // after its enabled, started, removed or resting state changed

private:
    friend class GameObject;
    void RunPhysics();
    void StartPending();
    void ProcessRemovals();
    void RemoveNow(GameObject* object);
    void RemoveComponentNow(Component* c);
    template <typename F>
    void ForEachLive(F&& f);
    template <typename F>
    void RunBeat(int beat, uint8_t bit, F&& call);
    void TickRoutines();
    void CompactCallers();
    void ForgetCaller(Component* c);
    template <typename T>
    static bool CastsTo(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    // The buckets whose type casts to the type numbered `wanted`, found once per wanted type and kept
    // up to date.
    const std::vector<size_t>& BucketsCastingTo(size_t wanted, bool (*casts)(Component*)) const;
    // Whether c is of the type numbered `kind`: asked of one component of each exact type, then known.
    bool IsKind(Component* c, size_t kind, bool (*casts)(Component*)) const {
        const size_t b = c->typeBucket;
        if (b >= buckets.size()) return casts(c);
        Castable& known = CastableOf(kind);
        if (known.verdict.size() <= b) known.verdict.resize(buckets.size(), kUnasked);
        uint8_t& verdict = known.verdict[b];
        if (verdict == kUnasked) verdict = casts(c) ? kCasts : kDoesNotCast;
        return verdict == kCasts;
    }

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // in the order they were added; null where removed
    std::vector<Component*> pendingStart;
    // The components that still answer each beat (Update, PhysicsStep, AfterUpdate), and those
    // holding routines, in the order they were added; null where one dropped out.
    std::vector<Component*> beatCallers[3];
    // Beside each list, a bit for each entry: set where the component is enabled, started and not
    // removed, so it is called. Most entries are switched off (pooled prey), and a beat finds the
    // few that are on sixty-four entries at a time.
    class LiveBits {
    public:
        bool operator[](size_t i) const { return (words[i >> 6] >> (i & 63)) & 1u; }
        void Set(size_t i, bool on) {
            const uint64_t bit = uint64_t(1) << (i & 63);
            if (on) words[i >> 6] |= bit;
            else words[i >> 6] &= ~bit;
        }
        // Room for entries below `n`; the new ones are off.
        void Grow(size_t n) {
            if (words.size() * 64 < n) words.resize((n + 63) / 64, 0);
        }
        // Entries from `n` on are switched off, so an entry added there later starts off.
        void Cut(size_t n) {
            for (size_t i = n; i < words.size() * 64 && (i & 63); i++) Set(i, false);
            for (size_t w = (n + 63) / 64; w < words.size(); w++) words[w] = 0;
        }
        // The flags of entries 64w to 64w+63, the lowest bit first.
        uint64_t Word(size_t w) const { return words[w]; }
        void Clear() { words.clear(); }

    private:
        std::vector<uint64_t> words;
    };
    LiveBits beatLive[3];
    std::vector<Component*> routineHolders;
    std::vector<Component*> newRoutineHolders;  // started while the routines were being ticked
    bool tickingRoutines = false;
    size_t gaps = 0;  // null entries left in the lists below since they were last closed
    static constexpr size_t kGapsBeforeCompacting = 256;
    // Every component by its exact type: one bucket per type, in the order added, null where removed.
    std::unordered_map<std::type_index, size_t> bucketOfType;
    // The same, found first by the address of the type's record: the name is hashed only for a
    // record not met before, not for every component added.
    std::unordered_map<const std::type_info*, size_t> bucketAt;
    size_t BucketOf(const std::type_info& type);
    std::vector<std::vector<Component*>> buckets;
    static constexpr uint8_t kUnasked = 0, kCasts = 1, kDoesNotCast = 2;
    struct Castable {
        size_t bucketsSeen = 0;
        std::vector<size_t> matching, unasked;
        std::vector<uint8_t> verdict;  // by bucket
    };
    // Asked on every GetComponent: the table is nearly always made already, and is found inline.
    Castable& CastableOf(size_t kind) const {
        if (kind < castable.size() && castable[kind]) return *castable[kind];
        return MakeCastable(kind);
    }
    Castable& MakeCastable(size_t kind) const;
    mutable std::vector<std::unique_ptr<Castable>> castable;  // by the wanted type's number
    std::vector<GameObject*> removeAtEnd;
    size_t firstRemovedSlot = static_cast<size_t>(-1);  // the earliest object removed this frame
    std::vector<Component*> removeComponentsAtEnd;
    struct Delayed {
        Handle<GameObject> object;
        double remaining;
    };
    std::vector<Delayed> delayed;
    std::vector<std::unique_ptr<SceneSystem>> systems;  // in the order they were made
    std::vector<SceneSystem*> systemByKey;              // by the system type's number
    // The systems still answering each hook (BeforeFrame, PhysicsStep, AfterFrame, OnComponentAdded,
    // OnComponentRemoved, OnObjectRemoved), in the order they were made.
    enum : int { kBeforeFrame, kPhysicsStep, kAfterFrame, kComponentAdded, kComponentRemoved, kObjectRemoved, kHooks };
    std::vector<SceneSystem*> systemCallers[kHooks];
    template <typename F>
    void RunSystems(int hook, uint8_t bit, F&& call);
    double physicsAccumulator = 0;
    bool active = false;
    friend class Transform;
    void UnlistMoved(GameObject* object);
    std::vector<GameObject*> moved;
    size_t movedGaps = 0;  // entries of `moved` left null by removed objects
    bool shuttingDown = false;
    bool silent = false;
};
