#include "engine/core/TweenRunner.h"

#include <algorithm>

#include "engine/core/CurveRun.h"

TweenId TweenRunner::Add(TweenSettings settings) {
    const TweenId id = nextId++;
    targets.push_back(settings.target);
    auto running = std::make_unique<Running>();
    running->id = id;
    running->settings = std::move(settings);
    tweens.push_back(std::move(running));
    return id;
}

TweenId TweenRunner::AddCurve(TweenSettings settings, CurveRunPtr run) {
    const TweenId id = nextId++;
    targets.push_back(settings.target);
    auto running = std::make_unique<Running>();
    running->id = id;
    running->settings = std::move(settings);
    running->gate = run->options.gate;
    running->curve = std::move(run);
    tweens.push_back(std::move(running));
    return id;
}

void TweenRunner::Sweep() {
    if (ticking || !anyDead) return;
    // As erase_if would, with the targets kept in step.
    size_t kept = 0;
    for (size_t i = 0; i < tweens.size(); i++) {
        if (tweens[i]->dead) continue;
        if (kept != i) {
            tweens[kept] = std::move(tweens[i]);
            targets[kept] = targets[i];
        }
        kept++;
    }
    tweens.resize(kept);
    targets.resize(kept);
    anyDead = false;
}

void TweenRunner::Clear() {
    if (!ticking) {
        tweens.clear();
        targets.clear();
        return;
    }
    for (auto& t : tweens) t->dead = true;  // the one running goes once it returns
    anyDead = true;
}

void TweenRunner::Apply(Running& t, float progress) {
    if (t.curve) {
        if (t.gate) {
            if (!*t.gate) return;
            *t.gate = false;
        }
        t.curve->Step(EaseValue(t.settings.ease, progress));
        return;
    }
    if (t.settings.apply) t.settings.apply(EaseValue(t.settings.ease, progress));
}

void TweenRunner::Complete(Running& t) {
    if (!t.curve) {
        if (t.settings.onComplete) t.settings.onComplete();
        return;
    }
    if (!t.curve->options.loop || (t.settings.owner && !t.settings.owner->alive)) return;
    // The next lap goes to the back of the list, as a fresh tween, with the curve made so far.
    AddCurve(t.settings, std::move(t.curve));
}

void TweenRunner::Kill(const void* target, bool complete) {
    // By index, over those there when it began: a completion may add tweens.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; i++) {
        if (targets[i] != target) continue;
        Running& t = *tweens[i];
        if (t.dead) continue;
        t.dead = true;
        anyDead = true;
        if (complete && (!t.settings.owner || t.settings.owner->alive)) {
            Apply(t, 1.0f);
            Complete(t);
        }
    }
    Sweep();
}

void TweenRunner::Kill(TweenId id) {
    for (auto& t : tweens)
        if (t->id == id) {
            t->dead = true;
            anyDead = true;
        }
    Sweep();
}

bool TweenRunner::IsTweening(const void* target) const {
    for (size_t i = 0; i < tweens.size(); i++)
        if (targets[i] == target && !tweens[i]->dead) return true;
    return false;
}

void TweenRunner::Tick(float scaledDelta, float realDelta) {
    ticking++;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; i++) {
        Running& t = *tweens[i];  // stays put while callbacks add more
        if (t.dead) continue;
        if (t.settings.owner && !t.settings.owner->alive) {
            t.dead = true;
            anyDead = true;
            continue;
        }
        t.elapsed += t.settings.unscaled ? realDelta : scaledDelta;
        const float active = t.elapsed - t.settings.delay;
        if (active < 0) continue;
        const float progress = t.settings.duration <= 0 ? 1.0f : std::min(1.0f, active / t.settings.duration);
        // A path whose gate is shut is not moved this frame (most frames of a far-off loop): no call.
        if (!t.gate || *t.gate) Apply(t, progress);
        if (progress >= 1.0f) {
            t.dead = true;
            anyDead = true;
            Complete(t);
        }
    }
    ticking--;
    Sweep();
}
