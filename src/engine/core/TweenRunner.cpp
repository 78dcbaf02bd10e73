#include "engine/core/TweenRunner.h"

#include <algorithm>

TweenId TweenRunner::Add(TweenSettings settings) {
    const TweenId id = nextId++;
    tweens.push_back(std::make_unique<Running>(Running{id, std::move(settings)}));
    return id;
}

void TweenRunner::Sweep() {
    if (ticking || !anyDead) return;
    std::erase_if(tweens, [](const std::unique_ptr<Running>& r) { return r->dead; });
    anyDead = false;
}

void TweenRunner::Clear() {
    if (!ticking) {
        tweens.clear();
        return;
    }
    for (auto& t : tweens) t->dead = true;  // the one running goes once it returns
    anyDead = true;
}

void TweenRunner::Kill(const void* target, bool complete) {
    // By index: a completion may add tweens.
    for (size_t i = 0; i < tweens.size(); i++) {
        Running& t = *tweens[i];
        if (t.dead || t.settings.target != target) continue;
        t.dead = true;
        anyDead = true;
        if (complete && (!t.settings.owner || t.settings.owner->alive)) {
            if (t.settings.apply) t.settings.apply(EaseValue(t.settings.ease, 1.0f));
            if (t.settings.onComplete) t.settings.onComplete();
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
    return std::any_of(tweens.begin(), tweens.end(),
                       [&](const std::unique_ptr<Running>& r) { return !r->dead && r->settings.target == target; });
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
        if (t.settings.apply) t.settings.apply(EaseValue(t.settings.ease, progress));
        if (progress >= 1.0f) {
            t.dead = true;
            anyDead = true;
            if (t.settings.onComplete) t.settings.onComplete();
        }
    }
    ticking--;
    Sweep();
}
