#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a transform and its components.
// Game objects are made and removed through their Scene.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class Scene;

class GameObject : public Object {
public:
    std::string tag = "Untagged";
private:
    int objectLayer = 0;  // next to the transform: a physics sync reads both

public:
    int layer() const { return objectLayer; }
    // A layer change is a move as far as whoever follows the object is concerned.
    void SetLayer(int value) {
        objectLayer = value;
        transform.Changed();
    }
    Transform transform;
    Scene* scene = nullptr;

    GameObject();
    ~GameObject() override;

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            // The scene remembers which component types are a T, so no cast is asked twice.
            return static_cast<T*>(FirstOfKind(TypeKey<T>(), &CastsTo<T>));
        } else {
            for (auto& c : components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed) return t;
            return nullptr;
        }
    }
    // `c` (one of this object's components) as a T, or null: the same answer as a dynamic_cast, but
    // the scene remembers it for each component type, so a walk over many widgets asks no casts.
    template <typename T>
    T* As(Component* c) const {
        static_assert(std::is_base_of_v<Component, T>);
        return IsKind(c, TypeKey<T>(), &CastsTo<T>) ? static_cast<T*>(c) : nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : transform.children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return;
        if constexpr (std::is_base_of_v<Component, T>) {
            for (auto& c : components)
                if (!c->removed && IsKind(c.get(), TypeKey<T>(), &CastsTo<T>)) out.push_back(static_cast<T*>(c.get()));
        } else {
            for (auto& c : components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed) out.push_back(t);
        }
        for (GameObject* child : transform.children()) child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform.parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    bool CompareTag(const std::string& t) const { return tag == t; }
    // The first child (at any depth) with this name.
    GameObject* FindChild(const std::string& childName) const;

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    template <typename T>
    static bool CastsTo(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    // The first live component that is a `kind` (casts tells for a type not met before).
    Component* FirstOfKind(size_t kind, bool (*casts)(Component*)) const;
    bool IsKind(Component* c, size_t kind, bool (*casts)(Component*)) const;
    // Recomputes activeInHierarchy for this object and its children and tells the components.
    void RefreshActive();
    static constexpr size_t kFirstComponents = 8;

    bool selfActive = true;
    bool hierarchyActive = true;
    bool destroyed = false;
    size_t sceneSlot = 0;  // where its scene's list of objects holds it
    std::vector<std::unique_ptr<Component>> components;
};
