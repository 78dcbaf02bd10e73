#pragma once
// The base of everything a scene holds (game objects and components): a name and a life token
// that weak handles and event subscriptions check.
#include <memory>
#include <string>

struct LifeState {
    bool alive = true;
};
using LifeToken = std::shared_ptr<LifeState>;

class Object {
public:
    std::string name;

    Object() : life(std::make_shared<LifeState>()) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const LifeToken& Life() const { return life; }
    // False once the object has been removed (at the end of the frame it was destroyed in).
    bool Alive() const { return life->alive; }

protected:
    friend class Scene;
    void MarkDead() { life->alive = false; }

private:
    LifeToken life;
};

// A weak reference: Get() is null once the object is gone. "If the object still exists" means Get() != null.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : ptr(object), life(object ? object->Life() : LifeToken{}) {}

    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    void Reset() {
        ptr = nullptr;
        life.reset();
    }

private:
    T* ptr = nullptr;
    LifeToken life;
};
