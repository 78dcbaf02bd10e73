#include "engine/core/TweenRunner.h"

#include <algorithm>

TweenId TweenRunner::Add(TweenSettings settings) {
    const TweenId id = nextId++;
    targets.push_back(settings.target);
    tweens.push_back(std::make_unique<Running>(Running{id, std::move(settings)}));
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

void TweenRunner::Kill(const void* target, bool complete) {
    // By index: a completion may add tweens.
    for (size_t i = 0; i < tweens.size(); i++) {
        if (targets[i] != target) continue;
        Running& t = *tweens[i];
        if (t.dead) continue;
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
