#pragma once
// What the chest and flying-bonus placers share: the world recentring moves the shark back, so their
// mark and what they placed move back with it; what the shark left far behind is taken away.
#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/GlobalZController.h"

class PlacedAhead {
public:
    static constexpr float kBehind = 60;  // units behind the steering point after which a placed object goes

    void Begin(Scene& scene) {
        recentring = scene.FindComponent<GlobalZController>();
        shiftsSeen = recentring ? recentring->shifts : 0;
    }
    // How far the world moved back since the last call (0 mostly).
    float TakeShift() {
        if (!recentring || recentring->shifts == shiftsSeen) return 0;
        const float dz = recentring->rangeZ * static_cast<float>(recentring->shifts - shiftsSeen);
        shiftsSeen = recentring->shifts;
        return dz;
    }
    // Moves each live object back by dz and takes away those left behind `pointerZ`.
    template <typename Entry, typename RootOf>
    static void Follow(Scene& scene, std::vector<Entry>& placed, float dz, float pointerZ, RootOf root) {
        for (Entry& e : placed) {
            GameObject* o = root(e).Get();
            if (!o) continue;
            glm::vec3 p = o->transform.position();
            if (dz != 0) {
                p.z -= dz;
                o->transform.SetPosition(p);
            }
            if (p.z < pointerZ - kBehind) scene.Destroy(o);
        }
        placed.erase(std::remove_if(placed.begin(), placed.end(), [&](Entry& e) { return !root(e); }), placed.end());
    }

private:
    GlobalZController* recentring = nullptr;
    int shiftsSeen = 0;
};
