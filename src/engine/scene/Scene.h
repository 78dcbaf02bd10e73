#pragma once
// A scene owns its game objects and runs their components through the frame:
//   starts of new components, physics steps (PhysicsStep, then the systems' step), Update,
//   routines, tweens, AfterUpdate, then the removals that are due.
// Systems (physics, the canvas' input) hang off the scene and get the same beats.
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
    template <typename T>
    T* FindComponent() const {
        for (Component* c : components)
            if (c && !c->removed)
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : components)
            if (c && !c->removed)
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    size_t ComponentCount() const { return components.size(); }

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

private:
    void RunPhysics();
    void StartPending();
    void ProcessRemovals();
    void RemoveNow(GameObject* object);
    void RemoveComponentNow(Component* c);
    template <typename F>
    void ForEachLive(F&& f);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // in the order they were added; null where removed
    std::vector<Component*> pendingStart;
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
    bool componentsDirty = false;
};
