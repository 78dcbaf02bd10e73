#pragma once
// Runs a scene's tweens: each maps its eased progress onto a target every frame, then completes.
// Tweens are keyed by their target so that all tweens of one object can be stopped together; a tween
// whose owner is gone stops without touching it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/scene/Object.h"

using TweenId = uint64_t;

struct TweenSettings {
    const void* target = nullptr;  // what Kill(target) stops
    LifeToken owner;               // the tween ends silently once this is gone
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;                 // count real time instead of game time
    std::function<void(float)> apply;      // eased progress 0..1 (may overshoot with back/elastic)
    std::function<void()> onComplete;
};

// A path tween's own state (engine/core/CurveRun.h): looping paths run all game long, so the
// runner moves them itself instead of through a callback, and starts their next lap itself.
struct CurveRun;
struct CurveRunDelete {
    void operator()(CurveRun* run) const;
};
using CurveRunPtr = std::unique_ptr<CurveRun, CurveRunDelete>;

class TweenRunner {
public:
    TweenId Add(TweenSettings settings);
    // A tween along a curve: `settings` gives its target, owner, lap time and ease (no callbacks).
    TweenId AddCurve(TweenSettings settings, CurveRunPtr run);
    // Stops every tween of the target; with `complete` they jump to their end first. Tweens that
    // those completions start (a loop's next lap) are left running.
    void Kill(const void* target, bool complete = false);
    void Kill(TweenId id);
    bool IsTweening(const void* target) const;
    size_t Count() const { return tweens.size(); }
    void Tick(float scaledDelta, float realDelta);
    void Clear();

private:
    struct Running {
        TweenId id = 0;
        TweenSettings settings;
        float elapsed = 0;
        bool dead = false;
        CurveRunPtr curve;  // set for a path tween, which has no callbacks
        bool* gate = nullptr;  // a path tween moves only on frames this is open, and closes it
    };
    // Held by pointer: a callback may add tweens while it runs, and must not be moved under itself.
    std::vector<std::unique_ptr<Running>> tweens;
    // Each tween's target, side by side: every removed object asks Kill(object), and most have no
    // tween, so the search reads this short list instead of every tween.
    std::vector<const void*> targets;
    TweenId nextId = 1;
    int ticking = 0;
    bool anyDead = false;
    void Sweep();
    void Apply(Running& t, float progress);
    // Its end was reached: the completion, or for a looping path the next lap.
    void Complete(Running& t);
};
