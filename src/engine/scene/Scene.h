#pragma once
// A scene owns its game objects and runs their components through the frame:
//   starts of new components, physics steps (PhysicsStep, then the systems' step), Update,
//   routines, tweens, AfterUpdate, then the removals that are due.
// Systems (physics, the canvas' input) hang off the scene and get the same beats.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TweenRunner.h"
#include "engine/scene/GameObject.h"

class Engine;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void BeforeFrame() {}                // before starts and physics (input handling)
    virtual void PhysicsStep(float /*step*/) {}  // after every component's PhysicsStep
    virtual void AfterFrame() {}                 // after AfterUpdate, before removals
    virtual void OnObjectRemoved(GameObject*) {}
    virtual void OnComponentRemoved(Component*) {}
    virtual void OnComponentAdded(Component*) {}  // before it wakes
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

    GameObject* Find(const std::string& objectName) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    // Components are kept by their exact type as well, so a search looks only at the types that
    // are (or derive from) T instead of asking every component.
    template <typename T>
    T* FindComponent() const {
        T* first = nullptr;
        for (size_t b : BucketsCastingTo(typeid(T), &CastsTo<T>))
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
        const auto& matching = BucketsCastingTo(typeid(T), &CastsTo<T>);
        for (size_t b : matching)
            for (Component* c : buckets[b])
                if (c && !c->removed) out.push_back(static_cast<T*>(c));
        if (matching.size() > 1)
            std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->registryIndex < b->registryIndex; });
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    size_t LiveComponentCount() const {
        size_t n = 0;
        for (Component* c : components) n += c && !c->removed;
        return n;
    }

    template <typename T>
    T& System() {
        auto it = systems.find(std::type_index(typeid(T)));
        if (it == systems.end()) {
            auto s = std::make_unique<T>(*this);
            T* raw = s.get();
            systemOrder.push_back(raw);
            systems.emplace(std::type_index(typeid(T)), std::move(s));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <typename T>
    T* FindSystem() const {
        auto it = systems.find(std::type_index(typeid(T)));
        return it == systems.end() ? nullptr : static_cast<T*>(it->second.get());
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

private:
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
    // The buckets whose type casts to `wanted`, found once per wanted type and kept up to date.
    const std::vector<size_t>& BucketsCastingTo(const std::type_info& wanted, bool (*casts)(Component*)) const;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // in the order they were added; null where removed
    std::vector<Component*> pendingStart;
    // The components that still answer each beat (Update, PhysicsStep, AfterUpdate), and those
    // holding routines, in the order they were added; null where one dropped out.
    std::vector<Component*> beatCallers[3];
    std::vector<Component*> routineHolders;
    std::vector<Component*> newRoutineHolders;  // started while the routines were being ticked
    bool tickingRoutines = false;
    size_t gaps = 0;  // null entries left in the lists below since they were last closed
    static constexpr size_t kGapsBeforeCompacting = 256;
    // Every component by its exact type: one bucket per type, in the order added, null where removed.
    std::unordered_map<std::type_index, size_t> bucketOfType;
    std::vector<std::vector<Component*>> buckets;
    struct Castable {
        size_t bucketsSeen = 0;
        std::vector<size_t> matching, unasked;
    };
    mutable std::unordered_map<std::type_index, Castable> castable;
    std::vector<GameObject*> removeAtEnd;
    std::vector<Component*> removeComponentsAtEnd;
    struct Delayed {
        Handle<GameObject> object;
        double remaining;
    };
    std::vector<Delayed> delayed;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems;
    std::vector<SceneSystem*> systemOrder;
    double physicsAccumulator = 0;
    bool active = false;
    bool shuttingDown = false;
    bool silent = false;
};
