/*
 * Builds tweens of game objects and hands them to the runner of the object's scene, which calls
 * back with eased progress. The simple ones capture their start value when called and blend from
 * it to the target. Curve tweens keep their state in a CurveRun instead: each step samples the
 * curve by distance travelled, places the object through a cached parent transform where it can,
 * and then turns it if asked. The caches compare bits, so a still path or parent costs no new
 * curve or matrix inverse.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/CurveRun.h"
#include "engine/core/SameBits.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Tween {
namespace {
// Ids start at 1, so 0 means no tween was made. The object's life token is the owner: the runner
// checks it before each call, which is what lets the callbacks hold a bare pointer to the object.
TweenId AddFor(GameObject* object, float duration, Ease ease, std::function<void(float)> apply) {
    if (!object || !object->scene) return 0;
    TweenSettings settings;
    settings.target = object;
    settings.owner = object->Life();
    settings.duration = duration;
    settings.ease = ease;
    settings.apply = std::move(apply);
    return object->scene->tweens.Add(std::move(settings));
}
}  // namespace

TweenId Move(GameObject* object, glm::vec3 target, float duration, Ease ease) {
    if (!object) return 0;
    const glm::vec3 from = object->transform.position();
    return AddFor(object, duration, ease, [object, from, target](float t) {
        // t may pass 1 with an overshooting ease, and the object then runs past the target before
        // it settles.
        object->transform.SetPosition(from + (target - from) * t);
    });
}

TweenId MoveLocal(GameObject* object, glm::vec3 target, float duration, Ease ease) {
    if (!object) return 0;
    const glm::vec3 from = object->transform.localPosition();
    return AddFor(object, duration, ease, [object, from, target](float t) {
        object->transform.SetLocalPosition(from + (target - from) * t);
    });
}

TweenId MovePath(GameObject* object, std::vector<glm::vec3> path, float duration, Ease ease) {
    if (!object || path.empty()) return 0;
    path.insert(path.begin(), object->transform.position());
    // lengths[i] is the distance from the start to path[i]. From x = 0 through 3 and 7 it holds 0,
    // 3, 7; at t = 0.5 d is 3.5, so the second piece is picked and k is 0.5 / 4 = 0.125, which
    // gives x = 3.5.
    std::vector<float> lengths{0};
    for (size_t i = 1; i < path.size(); i++) lengths.push_back(lengths.back() + glm::length(path[i] - path[i - 1]));
    return AddFor(object, duration, ease, [object, path, lengths](float t) {
        const float total = lengths.back();
        if (total <= 0) {
            object->transform.SetPosition(path.back());
            return;
        }
        // Unlike a straight move, an overshooting ease is held at the ends of the path.
        const float d = std::clamp(t, 0.0f, 1.0f) * total;
        size_t i = 1;
        while (i + 1 < path.size() && lengths[i] < d) i++;
        const float seg = lengths[i] - lengths[i - 1];
        // Two equal points in a row make a piece of no length; 1 avoids dividing by zero.
        const float k = seg > 0 ? (d - lengths[i - 1]) / seg : 1.0f;
        object->transform.SetPosition(path[i - 1] + (path[i] - path[i - 1]) * k);
    });
}

std::vector<glm::vec3> CurvePath(const std::vector<glm::vec3>& points, int samplesPerSegment, bool closed) {
    const size_t n = points.size();
    if (n < 2) return points;
    const int samples = std::max(1, samplesPerSegment);
    const size_t segments = closed ? n : n - 1;
    // Ends of an open curve repeat their end point, so the curve still starts and stops on them.
    auto at = [&](long i) -> const glm::vec3& {
        const long count = static_cast<long>(n);
        // % keeps the sign of a negative index, hence the second round: with 4 points, -1 becomes
        // 3.
        if (closed) return points[static_cast<size_t>(((i % count) + count) % count)];
        return points[static_cast<size_t>(std::clamp(i, 0L, count - 1))];
    };
    std::vector<glm::vec3> out;
    out.reserve(segments * static_cast<size_t>(samples) + 1);
    for (size_t s = 0; s < segments; s++) {
        const long i = static_cast<long>(s);
        // The piece drawn runs from p1 to p2; p0 and p3 only shape its slope at the ends.
        const glm::vec3 &p0 = at(i - 1), &p1 = at(i), &p2 = at(i + 1), &p3 = at(i + 2);
        // k stops short of samples because p2 is the first sample of the next segment. The very
        // last point is added after the loops: 3 open points at 10 samples give 2 * 10 + 1 = 21.
        for (int k = 0; k < samples; k++) {
            const float t = static_cast<float>(k) / static_cast<float>(samples);
            const float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(closed ? points.front() : points.back());
    return out;
}

}  // namespace Tween

void CurveTrack::Remake(const std::vector<glm::vec3>& points, int samplesPerSegment, bool closed) {
    // Bits that differ may still be equal numbers (a -0 for a 0): those keep the curve as before.
    // Points that are not numbers never equal themselves, so those always make the curve again.
    if (made && points == madeFrom) return;
    madeFrom = points;
    // False when a coordinate is NaN, as the copy then differs from its own source.
    madeFromNumbers = madeFrom == points;
    line = Tween::CurvePath(points, samplesPerSegment, closed);
    // upTo[i] is the distance along the line to line[i], which At searches.
    upTo.assign(line.size(), 0.0f);
    for (size_t i = 1; i < line.size(); i++) upTo[i] = upTo[i - 1] + glm::length(line[i] - line[i - 1]);
    made = true;
    // A piece is named by its far end, so the first one is 1.
    hereHint = aheadHint = 1;
}

// The search starts from the piece found last time and walks either way, so small steps along the
// path cost little. The hint changes only the cost, not the answer. Position and look-ahead keep
// separate hints so they do not pull each other back and forth.
glm::vec3 CurveTrack::At(float u, size_t& hint) const {
    if (line.empty()) return glm::vec3(0);
    const float total = upTo.back();
    if (line.size() < 2 || total <= 0) return line.front();
    const float d = std::clamp(u, 0.0f, 1.0f) * total;
    // The first piece whose far end reaches d, skipping pieces of no length.
    size_t i = std::clamp<size_t>(hint, 1, line.size() - 1);
    while (i > 1 && upTo[i - 1] >= d) i--;
    while (i + 1 < line.size() && upTo[i] < d) i++;
    while (i + 1 < line.size() && upTo[i] <= upTo[i - 1]) i++;
    hint = i;
    const float seg = upTo[i] - upTo[i - 1];
    // Written as a negation so that a NaN length also ends here rather than in the division.
    if (!(seg > 0) || d > upTo[i]) return line.back();
    return line[i - 1] + (line[i] - line[i - 1]) * ((d - upTo[i - 1]) / seg);
}

// True when toLocal and unturn fit the object's present parents. False for an object with no
// parent or with more than kDeepest above it, and the caller then sets world values directly.
// Local values of each ancestor are compared, since a change anywhere up the chain moves the
// parent in the world.
bool ParentSpace::Ready(const Transform& t) {
    int level = 0;
    bool same = depth > 0;
    for (const GameObject* above = t.parent(); above; above = above->transform.parent(), level++) {
        if (level == kDeepest) return false;
        const Transform& up = above->transform;
        const Link& kept = chain[level];
        same = same && level < depth && kept.at == &up && SameBits(kept.position, up.localPosition()) &&
               SameBits(kept.rotation, up.localRotation()) && SameBits(kept.scale, up.localScale());
    }
    if (level == 0) return false;
    // The depth check catches a chain that got shorter: two matching ancestors do not stand for
    // three kept ones.
    if (same && level == depth) return true;
    depth = 0;
    for (const GameObject* above = t.parent(); above; above = above->transform.parent())
        chain[depth++] = {&above->transform, above->transform.localPosition(), above->transform.localRotation(),
                          above->transform.localScale()};
    const Transform& parent = t.parent()->transform;
    toLocal = parent.WorldToLocal();
    unturn = glm::inverse(parent.rotation());
    return true;
}

void ParentSpace::Place(Transform& t, const glm::vec3& world) const {
    // The fourth number is 1 so that the parent's translation counts.
    t.SetLocalPosition(glm::vec3(toLocal * glm::vec4(world, 1.0f)));
}

// Undoing the parent's world rotation leaves the local one; normalizing keeps rounding from
// pulling it off unit length.
void ParentSpace::Turn(Transform& t, const glm::quat& world) const { t.SetLocalRotation(glm::normalize(unturn * world)); }

void CurveRun::Step(float t) {
    // Comes before any sampling, since remaking the curve replaces the line and resets both hints.
    track.Follow(*points, options.samplesPerSegment, options.closed);
    if (track.line.empty()) return;
    const glm::vec3 here = track.At(t, track.hereHint);
    Transform& moved = object->transform;
    const bool kept = space.Ready(moved);
    if (kept) space.Place(moved, here);
    else moved.SetPosition(here);
    if (!options.orient) return;
    // Past the end a closed path looks round to its start; an open one looks back from its end.
    float ahead = t + options.lookAhead;
    // With lookAhead 0.001 and t = 0.9995, ahead is 1.0005: a closed path looks at 0.0005, an open
    // one from 0.9985 to here.
    glm::vec3 dir;
    if (ahead <= 1.0f) dir = track.At(ahead, track.aheadHint) - here;
    else if (options.closed) dir = track.At(ahead - 1.0f, track.aheadHint) - here;
    else dir = here - track.At(t - options.lookAhead, track.aheadHint);
    // Points closer than about a millionth of a unit, or NaN, give no direction, so the rotation
    // stays as it was.
    if (!(glm::dot(dir, dir) > 1e-12f)) return;
    const glm::quat facing = Transform::LookRotation(dir);
    if (kept) space.Turn(moved, facing);
    else moved.SetRotation(facing);
}

// The runner's header only declares CurveRun, so the delete has to sit where the full type is
// known.
void CurveRunDelete::operator()(CurveRun* run) const { delete run; }

namespace Tween {

TweenId MoveCurve(GameObject* object, const std::vector<glm::vec3>* points, float duration, PathOptions options,
                  const Object* owner) {
    if (!object || !object->scene || !points) return 0;
    // A lap of no time would restart itself within the same frame forever.
    if (options.loop && !(duration > 0)) duration = 0.001f;
    TweenSettings settings;
    settings.target = object;
    // The points belong to the owner, so its life decides how long they may be read; without an
    // owner the object's own life is used.
    settings.owner = owner ? owner->Life() : object->Life();
    settings.duration = duration;
    // The runner eases progress before calling Step, so Step must not ease again.
    settings.ease = options.ease;
    CurveRunPtr run(new CurveRun);
    run->object = object;
    run->points = points;
    run->options = options;
    return object->scene->tweens.AddCurve(std::move(settings), std::move(run));
}

TweenId Rotate(GameObject* object, glm::vec3 eulerTarget, float duration, Ease ease) {
    if (!object) return 0;
    const glm::quat from = object->transform.localRotation();
    const glm::quat to = Transform::Euler(eulerTarget);
    return AddFor(object, duration, ease, [object, from, to](float t) {
        // slerp takes the shorter arc: from 350 to 10 degrees about one axis it turns 20, not 340.
        object->transform.SetLocalRotation(glm::normalize(glm::slerp(from, to, t)));
    });
}

TweenId Scale(GameObject* object, glm::vec3 target, float duration, Ease ease) {
    if (!object) return 0;
    const glm::vec3 from = object->transform.localScale();
    return AddFor(object, duration, ease, [object, from, target](float t) {
        object->transform.SetLocalScale(from + (target - from) * t);
    });
}

TweenId Shake(GameObject* object, float duration, float strength, int vibrato) {
    if (!object) return 0;
    const glm::vec3 home = object->transform.localPosition();
    const int shakes = std::max(1, vibrato);
    return AddFor(object, duration, Ease::Linear, [object, home, strength, shakes](float t) {
        if (t >= 1.0f) {
            object->transform.SetLocalPosition(home);
            return;
        }
        // A deterministic wobble: each axis swings at its own rate and fades out.
        const float fade = 1.0f - t;
        // One full sine turn per shake on x: with 10 shakes x swings 10 times, y 13 and z 7, so
        // the path does not look like a straight line.
        const float phase = t * static_cast<float>(shakes) * 6.2831853f;
        const glm::vec3 offset(std::sin(phase), std::sin(phase * 1.3f + 1.0f), std::sin(phase * 0.7f + 2.0f));
        object->transform.SetLocalPosition(home + offset * strength * fade);
    });
}

TweenId Value(Component* owner, float from, float to, float duration, std::function<void(float)> apply, Ease ease) {
    if (!owner || !owner->gameObject) return 0;
    TweenSettings settings;
    // Target and owner differ here: Kill on the game object stops the tween, and so does the end
    // of the component alone, whose state apply may use.
    settings.target = owner->gameObject;
    settings.owner = owner->Life();
    settings.duration = duration;
    settings.ease = ease;
    settings.apply = [from, to, apply = std::move(apply)](float t) { apply(from + (to - from) * t); };
    return owner->scene().tweens.Add(std::move(settings));
}

void Kill(GameObject* object, bool complete) {
    if (object && object->scene) object->scene->tweens.Kill(object, complete);
}

bool IsTweening(GameObject* object) { return object && object->scene && object->scene->tweens.IsTweening(object); }

}  // namespace Tween
