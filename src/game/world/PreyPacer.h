#pragma once
// Moves the wandering prey and the flyers at a pace set by what the player can notice of them:
//   near the shark (where the mouth may reach them) and in the clear water in front of the camera,
//   every frame;
//   out in the fog, a step every few frames with the time summed: the cycle is as many frames as make
//   fogStepsPerSecond steps a second of game time (4 at 120 frames a second, 2 at 60), and farther
//   out, where a step shows smaller and dimmer, every second cycle and up to every kThinnestFog-th
//   (with the fog from 70 to 230: every second from 107 away, every third from 131, every fourth
//   from 146);
//   past where the fog is whole, or behind the camera and away from the shark, not at all: they rest
//   where they are, so nothing jumps as it comes into sight.
// A prey's frame of the cycle follows from the order it first joined, so the work is even from frame
// to frame; its place is looked at once a cycle (a resting one's every fourth: in those 16 frames a
// rushing shark closes 8 of the 10 between the end of the fog and where rest begins), a fresh one's
// at once. Its collider stays with it, so eating and knocks are never delayed. The pace follows only
// the game's frame time, the prey's places and their order, and each prey draws from a random
// stream of its own: a seed plays the same game every time, and pacing shifts no other draw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Scene.h"
#include "game/world/WorldPlace.h"

class PreyPacer;

// A prey the pacer moves: it takes its steps in Advance instead of an update of its own, and joins
// the pacer once started (and while enabled).
class PacedPrey : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // `dt` seconds of its behaviour in one step, standing for `frames` frames. A step moves its own
    // object (and what hangs below it) and no other; no paced prey hangs below another.
    virtual void Advance(float dt, int frames) = 0;
    // The checks that do not wait, called at its pace while it rests far away.
    virtual void Rest() {}

protected:
    // Call at the end of Start: from then on the pacer moves it.
    void JoinPacer();
    void LeavePacer();

private:
    friend class PreyPacer;
    bool joined = false;  // wants to be paced while enabled
    uint8_t pace = 0;
    uint32_t number = UINT32_MAX;  // in the order prey first joined
    uint8_t bucket = 0;
    uint32_t bucketSlot = UINT32_MAX;
    uint32_t nearSlot = UINT32_MAX;
};

// The tuning of the pace, from content/food.json ("pacing"). The fog runs from 70 to 230 from the
// camera, which rides 19 (and more as the shark grows) behind and above the shark.
struct PreyPacing {
    float nearSharkDistance = 30;  // within this of the shark: every frame, wherever the camera is
    float clearDistance = 70;      // within this of the camera and in front of it: every frame
    float fogStepsPerSecond = 30;  // steps a second of game time for a prey out in the fog
    float fogEndDistance = 230;    // where the fog, from clearDistance on, hides everything
    float restDistance = 240;      // beyond this from the camera nothing shows through the fog
};

// Reads the "pacing" object of food.json: every field may be left out (its default stays); one that
// is there must be a number, the distances at least 0 and rising from clear to rest, the rate above 0.
// `where` names the place for the error.
bool ReadPreyPacing(const nlohmann::json& j, PreyPacing& out, const std::string& where, std::string& error);

class PreyPacer : public SceneSystem {
public:
    enum Pace : uint8_t { kFull = 0, kFog = 1, kRest = 2 };
    static constexpr int kLongestCycle = 16;
    static constexpr int kThinnestFog = 4;  // the most cycles between two steps of a prey in the fog
    static constexpr int kRestingLookEvery = 4;  // cycles between looks at a resting prey
    static_assert(kThinnestFog <= kRestingLookEvery, "a prey waiting in the fog is looked at when it steps");

    explicit PreyPacer(Scene& scene) : scene(scene) { FitFog(); }

    // The shark and the camera; unset, the player's. With no shark everything moves every frame; with
    // no camera the distances are the shark's.
    GameObject* shark = nullptr;
    GameObject* camera = nullptr;

    void SetPacing(const PreyPacing& pacing);
    const PreyPacing& Pacing() const { return pacing; }

    void Add(PacedPrey* prey);
    void Remove(PacedPrey* prey);
    void AfterFrame() override;

    size_t Count() const { return count; }
    size_t CountAt(Pace pace) const;
    static Pace PaceOf(const PacedPrey& prey);
    // Cycles between the steps of a prey in the fog at this distance from the camera: k where a step
    // of k cycles' length, seen from there through the fog, stands out no more than one at the fog's
    // edge (1 up to where that gives 2), at most kThinnestFog.
    int FogCyclesAt(float distance) const;
    // How many prey took a step in the last frame.
    size_t SteppedLastFrame() const { return stepped; }
    // Frames in the cycle now.
    int Cycle() const { return every; }

private:
    struct Onlookers {
        bool shark = false, camera = false;
        glm::vec3 sharkAt{0, 0, 0}, eye{0, 0, 0}, ahead{0, 0, 1};
    };
    Onlookers Look() const;
    // What the pacer keeps of each prey on a frame of the cycle, so a look at it touches the prey's
    // own place and nothing else of it.
    struct Slot {
        PacedPrey* prey = nullptr;  // null where one left mid-frame
        const Transform* place = nullptr;
        double lastStep = 0;  // the pacer's clock at its last step
        uint64_t lastFrame = 0;
        uint8_t pace = kFull;
        uint8_t restingCycles = 0;
        uint8_t fogCycles = 1;   // in the fog: cycles between its steps
        uint8_t fogWaited = 0;   // cycles since its last fog step
    };
    // `places` gives the world place of a prey (a WorldPlace walker); `fogCycles` is set for a prey
    // in the fog.
    template <typename Places>
    Pace Classify(const Transform& place, const Onlookers& who, Places& places, int& fogCycles) const;
    void JoinNear(PacedPrey* prey);
    void LeaveNear(PacedPrey* prey);
    // Takes the one at `at` out of a list: a hole while the frame walks the lists, else the last
    // moves into its place.
    template <typename Entry>
    void Unlist(std::vector<Entry>& list, uint32_t at, uint32_t PacedPrey::*slot, uint32_t listBit);
    // Its frame of the cycle, and how many cycles it has already waited when it starts waiting
    // `cycles` between fog steps.
    uint8_t BucketOf(const PacedPrey& prey) const;
    uint8_t FogPhase(const PacedPrey& prey, int cycles) const;
    void FitFog();
    int FogCyclesFor(float squaredDistance) const;
    void FitCycle(float frameSeconds);
    void Rebucket();
    void Compact();

    Scene& scene;
    PreyPacing pacing;
    std::vector<Slot> buckets[kLongestCycle];  // by frame of the cycle
    std::vector<PacedPrey*> nearby;            // those at full pace; null where one left mid-frame
    // The squared distance from which a fog step waits k + 1 cycles, for k = 1 .. kThinnestFog - 1.
    float fogThinFrom[kThinnestFog - 1] = {};
    // The planes of a frame's share: the prey of a plane are dealt to different frames, so one plane
    // comes back several times in a share; its place in the world is worked out once a frame. Steps
    // move only their own prey, which hang below no other prey, so no step moves a plane.
    WorldPlace::KeptWalker places;
    int every = 1;          // frames in the cycle
    float lastFrameSeconds = 0;  // scaled seconds of the last frame that had any
    size_t count = 0;
    uint32_t joins = 0;  // prey that ever joined: the next one's number
    size_t stepped = 0;
    uint64_t frame = 0;
    double clock = 0;  // scaled seconds since the pacer began
    bool walking = false;  // inside AfterFrame: removals leave holes
    static constexpr uint32_t kNearbyList = 1u << kLongestCycle;
    uint32_t holes = 0;  // the lists with holes: a bit a frame of the cycle, and kNearbyList
};
