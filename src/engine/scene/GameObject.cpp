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
        // Copy: a component's OnEnable may add components to this object. Prey are switched on
        // and off all game long, so the usual few are copied onto the stack.
        Component* few[kFew];
        std::vector<Component*> many;
        const size_t count = components.size();
        Component** list = few;
        if (count > kFew) {
            many.resize(count);
            list = many.data();
        }
        for (size_t i = 0; i < count; i++) list[i] = components[i].get();
        for (size_t i = 0; i < count; i++) scene->WakeAndEnable(list[i]);
    }
    // Copied too: a switched component may move children about.
    const std::vector<GameObject*>& children = transform.children();
    const size_t count = children.size();
    if (count == 0) return;
    GameObject* few[kFew];
    std::vector<GameObject*> many;
    GameObject** kids = few;
    if (count > kFew) {
        many.assign(children.begin(), children.end());
        kids = many.data();
    } else {
        std::copy(children.begin(), children.end(), few);
    }
    for (size_t i = 0; i < count; i++) kids[i]->RefreshActive();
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
