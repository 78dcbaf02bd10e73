#pragma once
// The base of everything a scene holds (game objects and components): a name and a life token
// that weak handles and event subscriptions check.
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/core/FreeList.h"

struct LifeState {
    bool alive = true;
};
using LifeToken = std::shared_ptr<LifeState>;

class Object {
public:
    std::string name;

    // The token comes from the free lists too: every object and component gets one.
    Object() : life(std::allocate_shared<LifeState>(FreeListAllocator<LifeState>())) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Game objects and components come from the free lists (a removed one's block goes to the next
    // one made); a type aligned beyond the usual gets the plain allocator.
    static void* operator new(size_t size) { return FreeBlocks::kForObjects ? FreeBlocks::Take(size) : ::operator new(size); }
    // (The plain deletes are the unsized ones: the browser build's library has no sized ones.)
    static void operator delete(void* p, size_t size) {
        if (FreeBlocks::kForObjects) FreeBlocks::Give(p, size);
        else ::operator delete(p);
    }
    static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, size_t, std::align_val_t align) { ::operator delete(p, align); }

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
