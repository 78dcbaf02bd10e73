#include "engine/scene/GameObject.h"

#include <algorithm>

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
        // By index up to the count at the start: a component's OnEnable may add components (at the
        // end), and none leaves the list before the frame's end.
        const size_t count = components.size();
        for (size_t i = 0; i < count; i++) scene->WakeAndEnable(components[i].get());
    }
    if (transform.children().empty()) return;
    // Copied: a switched component may move children about.
    const std::vector<GameObject*> kids = transform.children();
    for (GameObject* kid : kids) kid->RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    raw->transformRef = &transform;
    // Most objects get several: room for them at once instead of growing one, two, four, eight.
    if (components.capacity() == 0) components.reserve(kFirstComponents);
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
