#pragma once
// A scene owns its game objects and runs their components through the frame:
//   starts of new components, physics steps (PhysicsStep, then the systems' step), Update,
//   routines, tweens, AfterUpdate, then the removals that are due.
// Systems (physics, the canvas' input) hang off the scene and get the same beats.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/TweenRunner.h"
#include "engine/scene/GameObject.h"

class Engine;

// Every system is told of every frame and of every addition and removal; most answer a few.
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

    // The followed objects (Transform::Follow) whose local values or parent changed since the list
    // was last taken, each once, in the order they first changed; objects removed since are left
    // out. Their marks are cleared, so the next change lists them again.
    void TakeMoved(std::vector<GameObject*>& out);

    GameObject* Find(const std::string& objectName) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    // The first live T (or subtype of T) in the order the components were added.
    template <typename T>
    T* FindComponent() const {
        return static_cast<T*>(FirstOfKind(TypeKey<T>(), &CastsTo<T>));
    }
    // In the order the components were added.
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* c) { out.push_back(c); });
        return out;
    }
    // The same components in the same order as FindComponents, handed to `f` one by one with no
    // list made. `f` must not add or remove components.
    template <typename T, typename F>
    void ForEachComponent(F&& f) const {
        using Fn = std::remove_reference_t<F>;
        Fn& fn = f;
        VisitKind(TypeKey<T>(), &CastsTo<T>, [](void* p, Component* c) { (*static_cast<Fn*>(p))(static_cast<T*>(c)); },
                  const_cast<void*>(static_cast<const void*>(&fn)));
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const;
    size_t LiveComponentCount() const;

    // Made on first use, with the scene as its one argument.
    template <typename T>
    T& System() {
        if (SceneSystem* s = SystemAt(TypeKey<T>())) return static_cast<T&>(*s);
        return static_cast<T&>(AddSystem(TypeKey<T>(), std::make_unique<T>(*this)));
    }
    template <typename T>
    T* FindSystem() const {
        return static_cast<T*>(SystemAt(TypeKey<T>()));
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

private:
    // Components, objects and transforms tell their scene about themselves.
    friend class Component;
    friend class GameObject;
    friend class Transform;
    void Register(Component* c);
    void WakeAndEnable(Component* c);
    void RefreshEnabled(Component* c);
    void HoldsRoutines(Component* c);   // the component has a routine to tick from now on
    void MarkLive(Component* c);        // after its enabled, started, removed or resting state changed
    void BeatsChanged(Component* c);    // after it joined or left beats
    std::vector<GameObject*>* MovedList();

    using Casts = bool (*)(Component*);
    template <typename T>
    static bool CastsTo(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    // The components of the type numbered `kind` (and its subtypes), in the order added; `casts`
    // tells whether a component is one, for a type not met before.
    Component* FirstOfKind(size_t kind, Casts casts) const;
    void VisitKind(size_t kind, Casts casts, void (*visit)(void*, Component*), void* context) const;
    bool IsKind(Component* c, size_t kind, Casts casts) const;
    SceneSystem* SystemAt(size_t key) const;
    SceneSystem& AddSystem(size_t key, std::unique_ptr<SceneSystem> system);

    void RunPhysics();
    void StartPending();
    void ProcessRemovals();
    void RemoveNow(GameObject* object);
    void RemoveComponentNow(Component* c);
    void TickRoutines();

    struct Lists;  // every list the scene keeps (Scene.cpp)
    std::unique_ptr<Lists> lists;
    bool active = false;
    bool shuttingDown = false;
    bool silent = false;
};
