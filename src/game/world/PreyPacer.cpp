#include "game/world/PreyPacer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/shark/PlayerController.h"

namespace {
constexpr uint32_t kOut = UINT32_MAX;
}  // namespace

bool ReadPreyPacing(const nlohmann::json& j, PreyPacing& out, const std::string& where, std::string& error) {
    if (!j.is_object()) {
        error = where + ": must be an object";
        return false;
    }
    PreyPacing read = out;
    for (auto [key, field] : {std::pair{"nearSharkDistance", &read.nearSharkDistance}, std::pair{"clearDistance", &read.clearDistance},
                              std::pair{"fogStepsPerSecond", &read.fogStepsPerSecond}, std::pair{"fogEndDistance", &read.fogEndDistance},
                              std::pair{"restDistance", &read.restDistance}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_number()) {
            error = where + ": field '" + key + "' must be a number";
            return false;
        }
        *field = j[key].get<float>();
        if (!(*field >= 0) || !std::isfinite(*field)) {
            error = where + ": field '" + key + "' must be a number of at least 0";
            return false;
        }
    }
    if (!(read.fogStepsPerSecond > 0)) {
        error = where + ": field 'fogStepsPerSecond' must be above 0";
        return false;
    }
    if (read.restDistance < read.clearDistance) {
        error = where + ": 'restDistance' must be at least 'clearDistance'";
        return false;
    }
    if (read.fogEndDistance < read.clearDistance) {
        error = where + ": 'fogEndDistance' must be at least 'clearDistance'";
        return false;
    }
    out = read;
    return true;
}

void PacedPrey::OnEnable() {
    if (joined) scene().System<PreyPacer>().Add(this);
}

void PacedPrey::OnDisable() {
    // The scene may be taking its systems down with it.
    if (PreyPacer* pacer = scene().FindSystem<PreyPacer>()) pacer->Remove(this);
}

void PacedPrey::JoinPacer() {
    joined = true;
    if (isActiveAndEnabled()) scene().System<PreyPacer>().Add(this);
}

void PacedPrey::LeavePacer() {
    joined = false;
    if (PreyPacer* pacer = scene().FindSystem<PreyPacer>()) pacer->Remove(this);
}

void PreyPacer::SetPacing(const PreyPacing& p) {
    pacing = p;
    if (!(pacing.fogStepsPerSecond > 0)) pacing.fogStepsPerSecond = 30;
    FitFog();
    FitCycle(lastFrameSeconds);
}

void PreyPacer::FitFog() {
    // A step of k cycles seen from d away, through a fog running from c (the clear distance) to e, is
    // k c / d times one at the fog's edge on screen, and (e - d) / (e - c) as bright: it waits k cycles
    // from where k c (e - d) <= d (e - c), that is from d = k c e / (e - c + k c).
    const float c = pacing.clearDistance, e = pacing.fogEndDistance;
    for (int k = 2; k <= kThinnestFog; k++) {
        const float kc = static_cast<float>(k) * c;
        const float below = e - c + kc;
        const float from = below > 0 ? kc * e / below : 0.0f;
        fogThinFrom[k - 2] = from * from;
    }
}

void PreyPacer::FitCycle(float frameSeconds) {
    // The game's own frame time, so the window, the phone page and the headless runner pace alike
    // at one frame rate. A little way past the half between two lengths before it changes, so a
    // frame's jitter does not flicker it.
    if (!(frameSeconds > 0)) return;
    const float ideal = 1.0f / (pacing.fogStepsPerSecond * frameSeconds);
    if (std::fabs(ideal - static_cast<float>(every)) < 0.6f) return;
    const int fit = std::clamp(static_cast<int>(std::lround(ideal)), 1, kLongestCycle);
    if (fit == every) return;
    every = fit;
    Rebucket();
}

void PreyPacer::Rebucket() {
    std::vector<Slot> all;
    all.reserve(count);
    for (auto& bucket : buckets) {
        for (const Slot& s : bucket)
            if (s.prey) all.push_back(s);
        bucket.clear();
    }
    for (const Slot& s : all) {
        PacedPrey* p = s.prey;
        p->bucket = BucketOf(*p);
        p->bucketSlot = static_cast<uint32_t>(buckets[p->bucket].size());
        buckets[p->bucket].push_back(s);
    }
}

PreyPacer::Onlookers PreyPacer::Look() const {
    Onlookers who;
    GameObject* s = shark;
    GameObject* c = camera;
    if (PlayerController* player = PlayerController::instance; player && player->gameObject->scene == &scene) {
        if (!s) s = player->shark ? player->shark : player->gameObject;
        if (!c) c = player->camera;
    }
    if (s && s->scene == &scene) {
        who.shark = true;
        who.sharkAt = s->transform.position();
    }
    if (c && c->scene == &scene) {
        who.camera = true;
        who.eye = c->transform.position();
        who.ahead = c->transform.forward();
    }
    return who;
}

inline int PreyPacer::FogCyclesFor(float d2) const {
    int k = 1;
    while (k < kThinnestFog && d2 >= fogThinFrom[k - 1]) k++;
    return k;
}

int PreyPacer::FogCyclesAt(float distance) const { return FogCyclesFor(distance * distance); }

template <typename Places>
inline PreyPacer::Pace PreyPacer::Classify(const Transform& place, const Onlookers& who, Places& places,
                                           int& fogCycles) const {
    if (!who.shark) return kFull;
    const glm::vec3 at = places.WorldOf(place);
    const glm::vec3 fromShark = at - who.sharkAt;
    if (glm::dot(fromShark, fromShark) <= pacing.nearSharkDistance * pacing.nearSharkDistance) return kFull;
    const glm::vec3 seen = who.camera ? at - who.eye : fromShark;
    if (who.camera && glm::dot(seen, who.ahead) < 0) return kRest;  // behind the camera
    const float d2 = glm::dot(seen, seen);
    if (d2 <= pacing.clearDistance * pacing.clearDistance) return kFull;
    if (d2 <= pacing.restDistance * pacing.restDistance) {
        fogCycles = FogCyclesFor(d2);
        return kFog;
    }
    return kRest;
}

uint8_t PreyPacer::BucketOf(const PacedPrey& prey) const { return static_cast<uint8_t>(prey.number % static_cast<uint32_t>(every)); }

uint8_t PreyPacer::FogPhase(const PacedPrey& prey, int cycles) const {
    // Those of a share that step every few cycles take those cycles in turn, so each cycle of the
    // share takes about as many steps as the next.
    return static_cast<uint8_t>((prey.number / static_cast<uint32_t>(every)) % static_cast<uint32_t>(cycles));
}

PreyPacer::Pace PreyPacer::PaceOf(const PacedPrey& prey) { return static_cast<Pace>(prey.pace); }

size_t PreyPacer::CountAt(Pace pace) const {
    size_t n = 0;
    for (int b = 0; b < every; b++)
        for (const Slot& s : buckets[b]) n += s.prey && s.pace == pace ? 1 : 0;
    return n;
}

void PreyPacer::Add(PacedPrey* prey) {
    if (!prey || prey->bucketSlot != kOut) return;
    // Its frame of the cycle follows from the order it first came in, so prey laid one after another
    // share the frames evenly, and its pace depends on no other prey.
    if (prey->number == kOut) prey->number = joins++;
    const uint8_t bucket = BucketOf(*prey);
    Slot s;
    s.prey = prey;
    s.place = &prey->gameObject->transform;
    s.lastStep = clock;
    s.lastFrame = frame;
    WorldPlace::Walker one;
    int cycles = 1;
    s.pace = Classify(*s.place, Look(), one, cycles);
    prey->pace = s.pace;
    prey->bucket = bucket;
    prey->bucketSlot = static_cast<uint32_t>(buckets[bucket].size());
    s.fogCycles = static_cast<uint8_t>(cycles);
    s.fogWaited = FogPhase(*prey, cycles);
    buckets[bucket].push_back(s);
    count++;
    if (prey->pace == kFull) JoinNear(prey);
}

void PreyPacer::Remove(PacedPrey* prey) {
    if (!prey || prey->bucketSlot == kOut) return;
    LeaveNear(prey);
    Unlist(buckets[prey->bucket], prey->bucketSlot, &PacedPrey::bucketSlot, 1u << prey->bucket);
    count--;
}

void PreyPacer::JoinNear(PacedPrey* prey) {
    if (prey->nearSlot != kOut) return;
    prey->nearSlot = static_cast<uint32_t>(nearby.size());
    nearby.push_back(prey);
}

void PreyPacer::LeaveNear(PacedPrey* prey) {
    if (prey->nearSlot == kOut) return;
    Unlist(nearby, prey->nearSlot, &PacedPrey::nearSlot, kNearbyList);
}

namespace {
PacedPrey*& PreyIn(PacedPrey*& entry) { return entry; }
template <typename Slot>
PacedPrey*& PreyIn(Slot& entry) {
    return entry.prey;
}
}  // namespace

template <typename Entry>
void PreyPacer::Unlist(std::vector<Entry>& list, uint32_t at, uint32_t PacedPrey::*slot, uint32_t listBit) {
    PacedPrey* prey = PreyIn(list[at]);
    if (walking) {
        // The walk holds its place in the list: leave a hole, closed once it is over.
        PreyIn(list[at]) = nullptr;
        holes |= listBit;
    } else {
        list[at] = list.back();
        PreyIn(list[at])->*slot = at;
        list.pop_back();
    }
    prey->*slot = kOut;
}

void PreyPacer::Compact() {
    // Only the lists with holes: closing one touches each of its prey, and most frames leave holes in
    // the list of those near the shark alone.
    auto close = [](auto& list, uint32_t PacedPrey::*slot) {
        std::erase_if(list, [](auto& entry) { return PreyIn(entry) == nullptr; });
        for (size_t i = 0; i < list.size(); i++) PreyIn(list[i])->*slot = static_cast<uint32_t>(i);
    };
    for (int b = 0; b < kLongestCycle; b++)
        if (holes & (1u << b)) close(buckets[b], &PacedPrey::bucketSlot);
    if (holes & kNearbyList) close(nearby, &PacedPrey::nearSlot);
    holes = 0;
}

void PreyPacer::AfterFrame() {
    const Time& time = scene.engine->time;
    const float dt = time.deltaTime;
    clock += dt;
    frame++;
    if (dt > 0) {
        lastFrameSeconds = dt;
        FitCycle(dt);
    }
    stepped = 0;
    if (count == 0) return;
    const Onlookers who = Look();
    places.Clear();
    walking = true;
    // Those near the shark, every frame. Their last step is this frame's, which the look below
    // takes as theirs should they leave for the fog.
    for (size_t i = 0, n = nearby.size(); i < n; i++)
        if (PacedPrey* p = nearby[i]) {
            p->Advance(dt, 1);
            stepped++;
        }
    // This frame's share of the cycle: a step for those in the fog whose turn it is, and a fresh look
    // at how far each is. A step may lay or remove prey, so the share is looked up afresh after each.
    auto& share = buckets[frame % static_cast<uint64_t>(every)];
    for (size_t i = 0, n = share.size(); i < n; i++) {
        PacedPrey* p = share[i].prey;
        if (!p) continue;
        const Pace was = static_cast<Pace>(share[i].pace);
        if (was == kFog && share[i].fogWaited + 1 < share[i].fogCycles) {
            // Waiting out its cycles far in the fog: it is looked at again at its next step, no more
            // rarely than a resting prey is. With the fog from 70 to 230 it only waits from 107 away,
            // and a rushing shark closes a few of the 37 to the clear water in that time.
            share[i].fogWaited++;
            continue;
        }
        Pace now = was;
        int cycles = share[i].fogCycles;
        if (was != kRest || ++share[i].restingCycles >= kRestingLookEvery) {
            share[i].restingCycles = 0;
            now = Classify(*share[i].place, who, places, cycles);
        }
        if (was == kFog) {
            // Its turn to step (one that waits was passed over above), with the time summed since its last.
            share[i].fogWaited = 0;
            p->Advance(static_cast<float>(clock - share[i].lastStep),
                       static_cast<int>(std::max<uint64_t>(1, frame - share[i].lastFrame)));
            stepped++;
        } else if (was == kRest) {
            p->Rest();
        }
        Slot& s = share[i];
        if (s.prey != p) continue;  // it left during its step
        s.lastStep = clock;
        s.lastFrame = frame;
        if (now == kFog && (was != kFog || cycles != s.fogCycles)) {
            // Into the fog, or to another depth of it.
            s.fogCycles = static_cast<uint8_t>(cycles);
            s.fogWaited = FogPhase(*p, cycles);
        }
        if (now == was) continue;
        if (was == kFull) LeaveNear(p);
        if (now == kFull) JoinNear(p);
        s.pace = now;
        p->pace = now;
    }
    walking = false;
    if (holes != 0) Compact();
}
