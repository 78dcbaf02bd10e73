#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

GameObject::GameObject() { transform.gameObject = this; }

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    selfActive = value;
    RefreshActive();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    transform.SetParent(parent, worldPositionStays);
    RefreshActive();
}

void GameObject::RefreshActive() {
    const bool parentActive = transform.parent() ? transform.parent()->hierarchyActive : true;
    const bool now = selfActive && parentActive;
    if (now == hierarchyActive) return;
    hierarchyActive = now;
    if (scene) {
        // Copy: a component's OnEnable may add components to this object.
        std::vector<Component*> list;
        list.reserve(components.size());
        for (auto& c : components) list.push_back(c.get());
        for (Component* c : list) scene->WakeAndEnable(c);
    }
    auto kids = transform.children();
    for (GameObject* child : kids) child->RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    raw->transformRef = &transform;
    components.push_back(std::move(component));
    if (scene) scene->Register(raw);
}

bool GameObject::IsKind(Component* c, size_t kind, bool (*casts)(Component*)) const {
    return scene ? scene->IsKind(c, kind, casts) : casts(c);
}

Component* GameObject::FirstOfKind(size_t kind, bool (*casts)(Component*)) const {
    for (auto& c : components)
        if (!c->removed && IsKind(c.get(), kind, casts)) return c.get();
    return nullptr;
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (GameObject* child : transform.children()) {
        if (child->name == childName) return child;
        if (GameObject* found = child->FindChild(childName)) return found;
    }
    return nullptr;
}
