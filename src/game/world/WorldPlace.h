#pragma once
// Where a point under a parent lies in the world, the cheap way when it can be.
// Food planes, the flyers' loop roots and the like are only ever moved, never turned or scaled: for
// them the world place of a point is its local place plus the sum of the chain's positions. The sum is
// taken in the order the matrix chain would take it (from the top down, each level's own position
// first), and with a chain of untilted, unscaled levels every other term of the matrix product is an
// exact zero, so the result is the very number Transform::LocalToWorld gives, only without the
// matrices. Any level that is turned or scaled sends the whole chain the matrix way.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace WorldPlace {
// True when `t` and everything above it is only moved; `offset` is then its world position.
inline bool MovedOnly(const Transform& t, glm::vec3& offset) {
    if (t.localRotation() != glm::quat(1, 0, 0, 0) || t.localScale() != glm::vec3(1, 1, 1)) return false;
    const GameObject* above = t.parent();
    if (!above) {
        offset = t.localPosition();
        return true;
    }
    glm::vec3 aboveOffset;
    if (!MovedOnly(above->transform, aboveOffset)) return false;
    offset = t.localPosition() + aboveOffset;
    return true;
}

// One parent's way into the world, worked out once for the points beneath it.
class Under {
public:
    Under() = default;
    explicit Under(const GameObject& parent) { Reset(parent); }
    void Reset(const GameObject& parent) {
        moved = MovedOnly(parent.transform, offset);
        if (!moved) toWorld = parent.transform.LocalToWorld();
    }
    glm::vec3 operator()(const glm::vec3& local) const {
        return moved ? local + offset : glm::vec3(toWorld * glm::vec4(local, 1.0f));
    }

private:
    bool moved = true;
    glm::vec3 offset{0, 0, 0};
    glm::mat4 toWorld{1.0f};
};

// The world places of objects met one after another (the bot's list of food, a prey laid on its
// own), where neighbours mostly share a parent: each parent's way into the world is worked out
// once for the run of its children. The same numbers as Transform::position, for less: measured
// against position() in the pacer and the bot, working the parent out again for every object is
// the dearer way.
class Walker {
public:
    glm::vec3 WorldOf(const Transform& t) {
        const GameObject* p = t.parent();
        if (!p) return t.localPosition();
        if (p != parent) {
            parent = p;
            under.Reset(*p);
        }
        return under(t.localPosition());
    }

private:
    const GameObject* parent = nullptr;
    Under under;
};

// The same for a walk where neighbours seldom share a parent (a frame's share of the pacer's prey:
// the prey of one plane are dealt to different frames of the cycle): every parent met is kept for
// the rest of the walk, up to kKept of them. Runs of one parent's children still come often enough
// that the parent of the last object is tried before the list is searched. The walk must not move
// any of those parents or what is above them; Clear begins a fresh walk.
class KeptWalker {
public:
    static constexpr int kKept = 16;
    void Clear() {
        count = 0;
        last = nullptr;
    }
    glm::vec3 WorldOf(const Transform& t) {
        const GameObject* p = t.parent();
        if (!p) return t.localPosition();
        if (p != last) {
            last = p;
            lastUnder = &Find(p);
        }
        return (*lastUnder)(t.localPosition());
    }

private:
    const Under& Find(const GameObject* p) {
        int i = 0;
        while (i < count && parents[i] != p) i++;
        if (i == count) {
            // Past the room, the last one kept makes way.
            if (count < kKept) count++;
            else i = kKept - 1;
            parents[i] = p;
            unders[i].Reset(*p);
        }
        return unders[i];
    }

    const GameObject* last = nullptr;  // the parent of the last object, and its way below
    const Under* lastUnder = nullptr;
    int count = 0;
    const GameObject* parents[kKept] = {};
    Under unders[kKept];
};
}  // namespace WorldPlace
