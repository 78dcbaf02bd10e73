#pragma once
// The base of everything a scene holds (game objects and components): a name and a life token
// that weak handles and event subscriptions check.
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/scene/ObjectMemory.h"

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

    // Every object and component takes its memory from ObjectMemory (large pages on the desktop).
    static void* operator new(std::size_t size) { return ObjectMemory::Take(size, alignof(std::max_align_t)); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ObjectMemory::Take(size, static_cast<std::size_t>(align));
    }
    static void operator delete(void* p, std::size_t size) noexcept {
        ObjectMemory::Give(p, size, alignof(std::max_align_t));
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ObjectMemory::Give(p, size, static_cast<std::size_t>(align));
    }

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
