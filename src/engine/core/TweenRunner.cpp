#include "engine/core/TweenRunner.h"

#include <algorithm>

TweenId TweenRunner::Add(TweenSettings settings) {
    const TweenId id = nextId++;
    tweens.push_back(Running{id, std::move(settings)});
    return id;
}

void TweenRunner::Kill(const void* target, bool complete) {
    for (auto& t : tweens) {
        if (t.dead || t.settings.target != target) continue;
        t.dead = true;
        if (complete && (!t.settings.owner || t.settings.owner->alive)) {
            if (t.settings.apply) t.settings.apply(EaseValue(t.settings.ease, 1.0f));
            if (t.settings.onComplete) t.settings.onComplete();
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
    return std::any_of(tweens.begin(), tweens.end(), [&](const Running& r) { return !r.dead && r.settings.target == target; });
}

void TweenRunner::Tick(float scaledDelta, float realDelta) {
    ticking++;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; i++) {
        if (tweens[i].dead) continue;
        if (tweens[i].settings.owner && !tweens[i].settings.owner->alive) {
            tweens[i].dead = true;
            continue;
        }
        Running& t = tweens[i];
        t.elapsed += t.settings.unscaled ? realDelta : scaledDelta;
        const float active = t.elapsed - t.settings.delay;
        if (active < 0) continue;
        const float progress = t.settings.duration <= 0 ? 1.0f : std::min(1.0f, active / t.settings.duration);
        // Copy what we call: a callback may add tweens and move the vector.
        auto apply = t.settings.apply;
        if (apply) apply(EaseValue(t.settings.ease, progress));
        if (progress >= 1.0f) {
            tweens[i].dead = true;
            auto done = tweens[i].settings.onComplete;
            if (done) done();
        }
    }
    ticking--;
    if (!ticking) std::erase_if(tweens, [](const Running& r) { return r.dead; });
}
