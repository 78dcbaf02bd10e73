#include "engine/core/TweenRunner.h"

#include <algorithm>

TweenId TweenRunner::Add(TweenSpec spec) {
    const TweenId id = nextId++;
    tweens.push_back(Running{id, std::move(spec)});
    return id;
}

void TweenRunner::Kill(const void* target, bool complete) {
    for (auto& t : tweens) {
        if (t.dead || t.spec.target != target) continue;
        t.dead = true;
        if (complete && (!t.spec.owner || t.spec.owner->alive)) {
            if (t.spec.apply) t.spec.apply(EaseValue(t.spec.ease, 1.0f));
            if (t.spec.onComplete) t.spec.onComplete();
        }
    }
    if (!ticking) std::erase_if(tweens, [](const Running& r) { return r.dead; });
}

void TweenRunner::Kill(TweenId id) {
    for (auto& t : tweens)
        if (t.id == id) t.dead = true;
    if (!ticking) std::erase_if(tweens, [](const Running& r) { return r.dead; });
}

bool TweenRunner::IsTweening(const void* target) const {
    return std::any_of(tweens.begin(), tweens.end(), [&](const Running& r) { return !r.dead && r.spec.target == target; });
}

void TweenRunner::Tick(float scaledDelta, float realDelta) {
    ticking++;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; i++) {
        if (tweens[i].dead) continue;
        if (tweens[i].spec.owner && !tweens[i].spec.owner->alive) {
            tweens[i].dead = true;
            continue;
        }
        Running& t = tweens[i];
        t.elapsed += t.spec.unscaled ? realDelta : scaledDelta;
        const float active = t.elapsed - t.spec.delay;
        if (active < 0) continue;
        const float progress = t.spec.duration <= 0 ? 1.0f : std::min(1.0f, active / t.spec.duration);
        // Copy what we call: a callback may add tweens and move the vector.
        auto apply = t.spec.apply;
        if (apply) apply(EaseValue(t.spec.ease, progress));
        if (progress >= 1.0f) {
            tweens[i].dead = true;
            auto done = tweens[i].spec.onComplete;
            if (done) done();
        }
    }
    ticking--;
    if (!ticking) std::erase_if(tweens, [](const Running& r) { return r.dead; });
}
