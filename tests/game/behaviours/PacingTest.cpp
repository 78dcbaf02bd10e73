// The pace of the wandering prey and flyers: every frame where the player can see them clearly or the
// shark can reach them, a step a cycle in the fog (fewer farther out), none past it; the work spread
// evenly over the frames; and the tuning read from the content.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unordered_map>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SameBits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/scenes/GameContent.h"
#include "game/shark/FoodObject.h"
#include "game/world/FoodSpawners.h"
#include "game/world/PreyPacer.h"
#include "game/world/behaviours/FishSwimController.h"
#include "game/world/behaviours/HumanController.h"
#include "game/world/behaviours/HumanSwimController.h"
#include "game/world/behaviours/SeagullFly.h"
#include "game/world/behaviours/SeagullFlyLinker.h"

using preytest::SeaTest;

namespace {
// The sea with a shark at the origin and a camera riding behind and above it, as the game's does.
class PaceTest : public SeaTest {
protected:
    GameObject* shark = nullptr;
    GameObject* camera = nullptr;
    PreyPacer* pacer = nullptr;

    void SetUp() override {
        SeaTest::SetUp();
        shark = scene().CreateObject("Shark");
        camera = scene().CreateObject("Camera");
        PlaceCamera({0, 10, -16});
        pacer = &scene().System<PreyPacer>();
        pacer->shark = shark;
        pacer->camera = camera;
        rig.Frames(8);  // the cycle settles at its length for 120 frames a second
    }
    void PlaceCamera(glm::vec3 at) {
        camera->transform.SetLocalPosition(at);
        camera->transform.LookAt(shark->transform.position() + glm::vec3(0, 0, 9));
    }
    // A fish at a world place (the food plane lies at z 40).
    FishSwimController* FishAt(glm::vec3 world) {
        return Lay("SmallFish", world - plane->transform.localPosition())->GetComponent<FishSwimController>();
    }
    // How many of the next `frames` frames moved the object, and the longest move.
    int MovingFrames(GameObject* o, int frames, float* longest = nullptr) {
        int moved = 0;
        for (int i = 0; i < frames; i++) {
            const glm::vec3 before = o->transform.position();
            rig.Frames(1);
            const float by = glm::length(o->transform.position() - before);
            moved += by > 0 ? 1 : 0;
            if (longest) *longest = std::max(*longest, by);
        }
        return moved;
    }
};
}  // namespace

TEST_F(PaceTest, EachFishMovesAtThePaceOfWhatCanNoticeIt) {
    ASSERT_EQ(pacer->Cycle(), 4) << "30 fog steps a second at 120 frames";
    struct Case {
        const char* what;
        glm::vec3 at;
        PreyPacer::Pace pace;
        int moving;  // of 48 frames
    };
    // The camera rides 16 behind and 10 above the shark.
    const Case cases[] = {
        {"beside the shark", {20, 0, 10}, PreyPacer::kFull, 48},
        {"behind the camera, within the mouth's reach", {0, 0, -22}, PreyPacer::kFull, 48},
        {"where the fog begins (97 from the camera)", {0, 0, 80}, PreyPacer::kFog, 12},
        {"out in the fog (126 away), every second cycle", {5, 0, 110}, PreyPacer::kFog, 6},
        {"farther (136 away), every third cycle", {0, 0, 120}, PreyPacer::kFog, 4},
        {"deep in the fog (231 away), every fourth cycle", {-10, 0, 215}, PreyPacer::kFog, 3},
        {"past where the fog is whole", {0, 0, 300}, PreyPacer::kRest, 0},
        {"behind the camera", {0, 0, -75}, PreyPacer::kRest, 0},
    };
    std::vector<FishSwimController*> fish;
    for (const Case& c : cases) fish.push_back(FishAt(c.at));
    rig.Frames(1);  // they start, and are placed at once
    for (size_t i = 0; i < fish.size(); i++) EXPECT_EQ(PreyPacer::PaceOf(*fish[i]), cases[i].pace) << cases[i].what;
    for (size_t i = 0; i < fish.size(); i++) {
        float longest = 0;
        EXPECT_EQ(MovingFrames(fish[i]->gameObject, 48, &longest), cases[i].moving) << cases[i].what;
        // A step swims the time of the frames it stands for (the fish's speed is 1.6).
        if (cases[i].moving) {
            EXPECT_NEAR(longest, 1.6f * static_cast<float>(48 / cases[i].moving) / 120, 1e-4f) << cases[i].what;
        }
    }
    EXPECT_EQ(pacer->Count(), fish.size());
    EXPECT_EQ(pacer->CountAt(PreyPacer::kFull), 2u);
    EXPECT_EQ(pacer->CountAt(PreyPacer::kRest), 2u);

    // A camera far back and high (a big shark's): the clear water round it counts, not the shark.
    PlaceCamera({0, 30, -100});
    FishSwimController* nearCamera = FishAt({0, 0, -62});
    rig.Frames(1);
    EXPECT_EQ(PreyPacer::PaceOf(*nearCamera), PreyPacer::kFull) << "in clear view, beyond the shark's reach";
    // No shark at all (a bare sea): all of them every frame.
    pacer->shark = nullptr;
    rig.Frames(PreyPacer::kRestingLookEvery * pacer->Cycle());
    EXPECT_EQ(MovingFrames(fish[6]->gameObject, 4), 4);
}

TEST_F(PaceTest, FogStepsThinOutWithTheDistanceFromTheCamera) {
    // With the fog from 70 to 230: k cycles from k 70 230 / (160 + k 70) on, at most four.
    struct Case {
        float clear, fogEnd, distance;
        int cycles;
    };
    const Case cases[] = {
        {70, 230, 70, 1},     {70, 230, 107.2f, 1}, {70, 230, 107.4f, 2}, {70, 230, 130.4f, 2}, {70, 230, 130.6f, 3},
        {70, 230, 146.3f, 3}, {70, 230, 146.4f, 4}, {70, 230, 229, 4},    {70, 230, 5000, 4},
        // A fog as deep as the clear water (all of it at once) and no clear water at all: as thin as it gets.
        {70, 70, 70, PreyPacer::kThinnestFog}, {0, 230, 1, PreyPacer::kThinnestFog},
        // A fog twice as long thins out later (from 118.7 rather than 107.3).
        {70, 390, 118.5f, 1}, {70, 390, 119, 2},
    };
    for (const Case& c : cases) {
        PreyPacing p = pacer->Pacing();
        p.clearDistance = c.clear;
        p.fogEndDistance = c.fogEnd;
        pacer->SetPacing(p);
        EXPECT_EQ(pacer->FogCyclesAt(c.distance), c.cycles) << c.clear << " to " << c.fogEnd << ", at " << c.distance;
    }
}

TEST_F(PaceTest, ARestingFishStaysPutAndSwimsOnWithoutAJumpWhenTheSharkComes) {
    FishSwimController* fish = FishAt({0, 0, 320});
    rig.Frames(1);
    const glm::vec3 laid = fish->transform().position();
    rig.Seconds(2);
    EXPECT_EQ(fish->transform().position(), laid) << "resting";
    shark->transform.SetLocalPosition({0, 0, 290});
    PlaceCamera({0, 10, 274});
    int frames = 0;
    while (PreyPacer::PaceOf(*fish) != PreyPacer::kFull && frames < 40) {
        rig.Frames(1);
        frames++;
    }
    EXPECT_LE(frames, PreyPacer::kRestingLookEvery * pacer->Cycle()) << "looked at again within a few cycles";
    EXPECT_LE(glm::length(fish->transform().position() - laid), 1.6f / 120 + 1e-5f) << "no jump to catch up";
    EXPECT_EQ(MovingFrames(fish->gameObject, 12), 12);
    // Back in the fog as the shark swims off (the other way, so the camera still faces it).
    shark->transform.SetLocalPosition({0, 0, 150});
    PlaceCamera({0, 10, 134});
    rig.Frames(pacer->Cycle());
    EXPECT_EQ(PreyPacer::PaceOf(*fish), PreyPacer::kFog);
}

TEST_F(PaceTest, FogStepsAreSpreadEvenlyOverTheFramesOfACycle) {
    // 5 by the shark (every frame), 37 where the fog begins (a step a cycle), then 20 more far out (a
    // step every fourth cycle, dealt over the four). The frames of a cycle differ by one step at
    // most; the far ones add at most one more, on the cycles they take turns in.
    for (int i = 0; i < 5; i++) FishAt({static_cast<float>(i), 0, 20});
    for (int i = 0; i < 37; i++) FishAt({static_cast<float>(i % 9) - 4, 0, 60 + 0.8f * static_cast<float>(i)});
    struct Crowd {
        int far;
        size_t spread;
        size_t total;  // over 8 cycles
    };
    const Crowd crowds[] = {{0, 1, 8u * 37 + 8u * 4 * 5}, {20, 2, 8u * 37 + 2u * 20 + 8u * 4 * 5}};
    for (const Crowd& c : crowds) {
        for (int i = 0; i < c.far; i++) FishAt({static_cast<float>(i % 5) - 2, 0, 150 + static_cast<float>(i)});
        rig.Frames(1);
        ASSERT_EQ(pacer->CountAt(PreyPacer::kFog), 37u + static_cast<size_t>(c.far));
        size_t fewest = 1000, most = 0, total = 0;
        for (int f = 0; f < 8 * pacer->Cycle(); f++) {
            rig.Frames(1);
            fewest = std::min(fewest, pacer->SteppedLastFrame());
            most = std::max(most, pacer->SteppedLastFrame());
            total += pacer->SteppedLastFrame();
        }
        EXPECT_LE(most - fewest, c.spread) << c.far << " far: no frame carries the cycle";
        EXPECT_EQ(total, c.total) << c.far << " far: each where it is, as often as its place asks";
    }
}

TEST_F(PaceTest, FishLeaveThePaceWhenKnockedHiddenOrGone) {
    FishSwimController* knocked = FishAt({0, 0, 300});
    FishSwimController* hidden = FishAt({0, 0, 20});
    FishSwimController* gone = FishAt({0, 0, 120});
    rig.Frames(1);
    ASSERT_EQ(pacer->Count(), 3u);
    knocked->gameObject->GetComponent<FoodObject>()->GetHit();  // a resting fish still feels the knock
    EXPECT_FALSE(knocked->gameObject->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(pacer->Count(), 2u);
    hidden->gameObject->SetActive(false);
    EXPECT_EQ(pacer->Count(), 1u);
    scene().Destroy(gone->gameObject);
    rig.Frames(1);
    EXPECT_EQ(pacer->Count(), 0u);
    hidden->gameObject->SetActive(true);
    EXPECT_EQ(pacer->Count(), 1u) << "back when shown again";
    EXPECT_EQ(MovingFrames(hidden->gameObject, 4), 4);
    rig.Frames(8);  // nothing dangles
}

TEST_F(PaceTest, AFlyerInTheFogIsOnItsLoopAtEveryStepAndHoldsBetween) {
    // Triplets laid the same frame: one by the shark, one where the fog begins and one far out in it (a
    // step every fourth cycle); their loops keep the same time.
    GameObject* nearRoot = Lay("Seagull", glm::vec3(0, 0, 5) - plane->transform.localPosition());
    SeagullFly* nearFly = nearRoot->GetComponent<SeagullFlyLinker>()->seagullFly;
    struct Far {
        float z;
        int cycles;
        GameObject* root = nullptr;
        SeagullFly* fly = nullptr;
        glm::vec3 apart{0, 0, 0};
        int steps = 0;
    };
    Far far[] = {{80, 1}, {185, 4}};
    for (Far& f : far) {
        f.root = Lay("Seagull", glm::vec3(0, 0, f.z) - plane->transform.localPosition());
        f.fly = f.root->GetComponent<SeagullFlyLinker>()->seagullFly;
    }
    rig.Frames(1);
    ASSERT_EQ(PreyPacer::PaceOf(*nearFly), PreyPacer::kFull);
    for (Far& f : far) {
        ASSERT_EQ(PreyPacer::PaceOf(*f.fly), PreyPacer::kFog) << f.z;
        f.apart = f.root->transform.position() - nearRoot->transform.position();
    }
    for (int frame = 0; frame < 240; frame++) {
        glm::vec3 before[2];
        for (int k = 0; k < 2; k++) before[k] = far[k].fly->transform().position();
        rig.Frames(1);
        for (int k = 0; k < 2; k++) {
            Far& f = far[k];
            const glm::vec3 now = f.fly->transform().position();
            if (now == before[k]) continue;
            f.steps++;
            ASSERT_NEAR(glm::length(now - nearFly->transform().position() - f.apart), 0.0f, 1e-3f) << f.z << ", frame " << frame;
            ASSERT_GT(glm::dot(f.fly->transform().forward(), nearFly->transform().forward()), 0.9999f) << f.z << ", frame " << frame;
        }
    }
    for (const Far& f : far) EXPECT_EQ(f.steps, 240 / (pacer->Cycle() * f.cycles)) << f.z;
}

TEST_F(PaceTest, PlanesMovedBetweenFramesAreLookedAtWhereTheyAreNow) {
    // Fish on many planes, dealt over the frames of the cycle: each frame's share meets the same
    // planes again and again, and the planes move between frames as the world recentres.
    std::vector<GameObject*> planes;
    std::vector<FishSwimController*> fish;
    for (int p = 0; p < 20; p++) {
        GameObject* strip = scene().CreateObject("FoodPlane");
        strip->transform.SetLocalPosition({0, 0, 110 + 2.0f * static_cast<float>(p)});
        planes.push_back(strip);
        for (int k = 0; k < 3; k++)
            fish.push_back(library->Spawn("SmallFish", strip, {static_cast<float>(p % 5) - 2, 0, static_cast<float>(k)})
                               ->GetComponent<FishSwimController>());
    }
    auto moveAll = [&](float z) {
        for (size_t p = 0; p < planes.size(); p++) planes[p]->transform.SetLocalPosition({0, 0, z + 2.0f * static_cast<float>(p)});
    };
    auto paces = [&](PreyPacer::Pace pace) {
        int n = 0;
        for (FishSwimController* f : fish) n += PreyPacer::PaceOf(*f) == pace ? 1 : 0;
        return n;
    };
    const int all = static_cast<int>(fish.size());
    rig.Frames(1);
    ASSERT_EQ(paces(PreyPacer::kFog), all);
    struct Step {
        const char* what;
        float z;
        int frames;  // within which each is looked at again
        PreyPacer::Pace pace;
    };
    // Those far out in the fog are looked at when they next step.
    const int thinned = PreyPacer::kThinnestFog * pacer->Cycle();
    const Step steps[] = {
        {"brought beside the shark", 5, thinned, PreyPacer::kFull},
        {"sent past the fog", 400, pacer->Cycle(), PreyPacer::kRest},
        {"back into the fog, looked at less often while resting", 120, PreyPacer::kRestingLookEvery * pacer->Cycle(),
         PreyPacer::kFog},
        {"and straight on past the shark, behind the camera", -150, thinned, PreyPacer::kRest},
    };
    for (const Step& st : steps) {
        moveAll(st.z);
        rig.Frames(st.frames);
        EXPECT_EQ(paces(st.pace), all) << st.what;
    }
}

TEST_F(PaceTest, ARestingSwimmerStillGoesWhenItsBodyIsGone) {
    GameObject* swimmer = Lay("Swimmer", glm::vec3(0, 0, 320) - plane->transform.localPosition());
    FishAt({0, 0, 330});  // resting beside it, with no checks of its own to make
    rig.Frames(1);
    ASSERT_EQ(PreyPacer::PaceOf(*swimmer->GetComponent<HumanSwimController>()), PreyPacer::kRest);
    rig.Frames(3 * pacer->Cycle());  // rested a few cycles
    scene().Destroy(swimmer->GetComponent<HumanController>()->root);
    rig.Frames(pacer->Cycle() + 1);
    EXPECT_EQ(Live<HumanSwimController>(), 0u) << "a resting swimmer's checks still run once a cycle";
    EXPECT_EQ(pacer->Count(), 1u);
}

namespace {
// A paced prey whose step runs `onStep`.
class StepHook : public PacedPrey {
public:
    std::function<void()> onStep;
    int steps = 0;
    void Start() override { JoinPacer(); }
    void Advance(float, int) override {
        steps++;
        if (onStep) onStep();
    }
};
}  // namespace

TEST_F(PaceTest, AStepMayShowAndHidePreyWhileThePacerWalksItsLists) {
    std::vector<FishSwimController*> fog, shown;
    // All where the fog begins, where each takes a step a cycle.
    for (int i = 0; i < 12; i++) fog.push_back(FishAt({static_cast<float>(i) - 6, 0, 60 + 2.5f * static_cast<float>(i)}));
    GameObject* hookObject = scene().CreateObject("Hook", plane);
    hookObject->transform.SetLocalPosition(glm::vec3(0, 0, 75) - plane->transform.localPosition());
    auto* hook = hookObject->AddComponent<StepHook>();
    // Two crowds that join the pace and hide again, one after the other: both back at once will not
    // fit in the room the lists have kept.
    for (int crowd = 0; crowd < 2; crowd++) {
        const size_t first = shown.size();
        for (int i = 0; i < 40; i++) shown.push_back(FishAt({static_cast<float>(i % 8) - 4, 0, 60 + 0.7f * static_cast<float>(i)}));
        rig.Frames(1);
        for (size_t i = first; i < shown.size(); i++) shown[i]->gameObject->SetActive(false);
    }
    ASSERT_EQ(pacer->Count(), 1 + fog.size());
    ASSERT_EQ(PreyPacer::PaceOf(*hook), PreyPacer::kFog);
    // At its next step the crowds come back (the list being walked grows past its room) and every
    // other fog fish hides (leaving holes in the lists mid-walk).
    hook->steps = 0;
    bool fired = false;
    hook->onStep = [&] {
        if (fired) return;
        fired = true;
        for (FishSwimController* f : shown) f->gameObject->SetActive(true);
        for (size_t i = 0; i < fog.size(); i += 2) fog[i]->gameObject->SetActive(false);
    };
    rig.Frames(pacer->Cycle());
    ASSERT_EQ(hook->steps, 1);
    EXPECT_EQ(pacer->Count(), 1 + fog.size() / 2 + shown.size());
    EXPECT_EQ(pacer->CountAt(PreyPacer::kFog), pacer->Count());
    // From then on each takes one step a cycle, and the hidden ones none.
    std::vector<glm::vec3> before;
    for (FishSwimController* f : fog) before.push_back(f->transform().position());
    for (FishSwimController* f : shown) before.push_back(f->transform().position());
    size_t total = 0;
    for (int frame = 0; frame < 4 * pacer->Cycle(); frame++) {
        rig.Frames(1);
        total += pacer->SteppedLastFrame();
    }
    EXPECT_EQ(total, 4 * pacer->Count()) << "each in the lists once a cycle, none twice";
    EXPECT_EQ(hook->steps, 5);
    for (size_t i = 0; i < fog.size(); i++) {
        const bool moved = fog[i]->transform().position() != before[i];
        EXPECT_EQ(moved, i % 2 == 1) << "fog fish " << i;
    }
    for (size_t i = 0; i < shown.size(); i++)
        EXPECT_NE(shown[i]->transform().position(), before[fog.size() + i]) << "shown fish " << i;
}

TEST_F(PaceTest, TheCycleFollowsTheGamesOwnFrameTime) {
    // 30 fog steps a second of game time, whatever draws the frames: the window, the phone page and
    // the headless runner pace alike at one frame rate.
    struct Case {
        const char* what;
        std::vector<double> frames;  // real seconds, in turn
        float timeScale;
        int cycle;
    };
    const Case cases[] = {
        {"the headless runner, 120 frames a second", {1.0 / 120}, 1, 4},
        {"a 60 Hz phone or window", {1.0 / 60}, 1, 2},
        {"60 Hz with frames a little uneven", {1.0 / 52, 1.0 / 70}, 1, 2},
        {"60 Hz at half speed", {1.0 / 60}, 0.5f, 4},
        {"30 Hz", {1.0 / 30}, 1, 1},
    };
    for (const Case& c : cases) {
        FishSwimController* fog = FishAt({0, 0, 80});
        FishSwimController* near = FishAt({5, 0, 5});
        rig.engine.time.timeScale = c.timeScale;
        size_t turn = 0;
        auto frame = [&] { rig.engine.Tick(c.frames[turn++ % c.frames.size()]); };
        for (int i = 0; i < 8; i++) frame();
        EXPECT_EQ(pacer->Cycle(), c.cycle) << c.what;
        ASSERT_EQ(PreyPacer::PaceOf(*fog), PreyPacer::kFog) << c.what;
        int fogMoves = 0, nearMoves = 0;
        float swum = 0;
        double seconds = 0;
        const int frames = 12 * c.cycle;
        for (int i = 0; i < frames; i++) {
            const glm::vec3 fogWas = fog->transform().position(), nearWas = near->transform().position();
            frame();
            seconds += rig.engine.time.deltaTime;
            swum += glm::length(fog->transform().position() - fogWas);
            fogMoves += fog->transform().position() != fogWas ? 1 : 0;
            nearMoves += near->transform().position() != nearWas ? 1 : 0;
        }
        EXPECT_EQ(fogMoves, 12) << c.what << ": a step a cycle in the fog";
        EXPECT_EQ(nearMoves, frames) << c.what << ": every frame by the shark";
        // Each step swims the game time since the last (1.6 a second), so the fish keeps its speed.
        EXPECT_NEAR(swum, 1.6 * seconds, 1.6 * seconds * 0.1) << c.what;
        scene().Destroy(fog->gameObject);
        scene().Destroy(near->gameObject);
        rig.engine.time.timeScale = 1;
        rig.Frames(8);
    }
}

namespace {
// What the random numbers gave one prey laid by a spawner: where it was laid, its wander points and
// the points it swam for in turn.
struct PreyDraws {
    std::string name;
    glm::vec3 laid{0, 0, 0};
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> chosen;
    glm::vec3 last{0, 0, 0};  // where it was at the end
};

// Twelve seconds of a spawner laying fish and swimmers ahead of a shark that swims straight on, the
// camera riding behind it, with the prey at the given pace. `holdFirst`: the first prey laid is
// hidden for two of those seconds, so it takes fewer steps than the rest.
std::vector<PreyDraws> PlayLane(const PreyPacing& pacing, bool holdFirst = false) {
    GameTestRig rig;
    rig.engine.random.Seed(99);
    GameObject* shark = nullptr;
    GameObject* camera = nullptr;
    rig.engine.RegisterScene(7, "lane", [&](Scene& s) {
        s.System<PhysicsWorld>();
        PreyLibrary& library = s.System<PreyLibrary>();
        for (const PreyTemplate& t : rig.content.food.templates) library.Register(t);
        shark = s.CreateObject("Shark");
        camera = s.CreateObject("Camera");
        auto* spawner = s.CreateObject("Spawner")->AddComponent<FoodSpawnInstantManager>();
        spawner->foodDataList.foodDataList = {{"SmallFish", 3}, {"Swimmer", 1}, {"Jellyfish", 1}};
        spawner->maxFoodCount = 30;
        spawner->player = shark;
        spawner->spawnZ = 40;
        spawner->spawnBoundsX = {10, 0};
        spawner->spawnBoundsZ = {50, 0};
        spawner->sharkSizeProperties = {250, 0};
        spawner->planeAdditionalSize = {20, 0};
        PreyPacer& pacer = s.System<PreyPacer>();
        pacer.SetPacing(pacing);
        pacer.shark = shark;
        pacer.camera = camera;
    });
    rig.engine.LoadScene(7);
    std::vector<PreyDraws> draws;
    std::vector<Handle<WanderingPrey>> prey;
    std::unordered_map<const WanderingPrey*, size_t> seen;
    for (int frame = 0; frame < 12 * 120; frame++) {
        rig.Frames(1);
        const glm::vec3 at(0, 0, 25.0f * static_cast<float>(frame) / 120);
        shark->transform.SetLocalPosition(at);
        camera->transform.SetLocalPosition(at + glm::vec3(0, 10, -16));
        camera->transform.LookAt(at + glm::vec3(0, 0, 9));
        if (holdFirst && (frame == 120 || frame == 360) && prey[0]) prey[0]->gameObject->SetActive(frame == 360);
        for (WanderingPrey* p : rig.scene().FindComponents<WanderingPrey>()) {
            auto found = seen.find(p);
            if (found == seen.end() || !prey[found->second]) {
                // New, or a new one where a removed one was.
                found = seen.insert_or_assign(p, draws.size()).first;
                draws.push_back({p->gameObject->name, p->transform().position(), p->points, {}});
                prey.emplace_back(p);
            }
            PreyDraws& d = draws[found->second];
            if (d.chosen.empty() || d.chosen.back() != p->currentPoint) d.chosen.push_back(p->currentPoint);
            d.last = p->transform().position();
        }
    }
    return draws;
}

// The spawner laid the same prey at the same places, and each drew the same wander points.
void ExpectTheSameLays(const std::vector<PreyDraws>& a, const std::vector<PreyDraws>& b, const char* what) {
    ASSERT_GT(a.size(), 100u) << what;
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); i++) {
        ASSERT_EQ(a[i].name, b[i].name) << what << ", prey " << i;
        ASSERT_TRUE(SameBits(a[i].laid, b[i].laid)) << what << ", prey " << i << ": laid where the spawner drew";
        ASSERT_EQ(a[i].points, b[i].points) << what << ", prey " << i << ": its own wander points";
    }
}
}  // namespace

TEST(PreyStreams, ThePaceChangesNoneOfTheSpawnersDraws) {
    PreyPacing everyFrame;
    everyFrame.nearSharkDistance = 1e6f;
    PreyPacing sparse;
    sparse.fogStepsPerSecond = 8;
    const std::vector<PreyDraws> paced = PlayLane(PreyPacing{});
    struct Case {
        const char* what;
        const PreyPacing* pacing;
    };
    for (const Case& c : {Case{"every prey every frame", &everyFrame}, Case{"8 fog steps a second", &sparse}}) {
        const std::vector<PreyDraws> run = PlayLane(*c.pacing);
        ExpectTheSameLays(paced, run, c.what);
        size_t swamElsewhere = 0;
        for (size_t i = 0; i < paced.size() && i < run.size(); i++) swamElsewhere += paced[i].last != run[i].last ? 1 : 0;
        EXPECT_GT(swamElsewhere, 20u) << c.what << ": the pace did change how they swam";
    }
}

TEST(PreyStreams, APreyThatStepsLessChangesNoOtherPreysDraws) {
    const std::vector<PreyDraws> all = PlayLane(PreyPacing{});
    const std::vector<PreyDraws> held = PlayLane(PreyPacing{}, true);
    ExpectTheSameLays(all, held, "one prey held");
    EXPECT_NE(all[0].last, held[0].last) << "the one held back swam less";
    size_t choseAgain = 0;
    for (size_t i = 1; i < all.size() && i < held.size(); i++) {
        EXPECT_EQ(all[i].chosen, held[i].chosen) << "prey " << i << ": the same points in turn";
        EXPECT_TRUE(SameBits(all[i].last, held[i].last)) << "prey " << i << ": and the same swim";
        choseAgain += all[i].chosen.size() >= 3 ? 1 : 0;
    }
    EXPECT_GT(choseAgain, 20u) << "prey went from point to point";
}

TEST(PreyPacing, ReadsTheContentAndRefusesNonsense) {
    PreyPacing fromContent;
    {
        std::ifstream in(DefaultContentFolder() + "/food.json");
        const nlohmann::json food = nlohmann::json::parse(in);
        ASSERT_TRUE(food.contains("pacing"));
        std::string error;
        ASSERT_TRUE(ReadPreyPacing(food["pacing"], fromContent, "food.json pacing", error)) << error;
        EXPECT_LT(fromContent.clearDistance, fromContent.restDistance);
    }
    struct Case {
        const char* json;
        const char* error;  // empty: read
        float rest;
    };
    const Case cases[] = {
        {R"({})", "", 240},
        {R"({"restDistance": 300, "fogStepsPerSecond": 20})", "", 300},
        {R"({"restDistance": "far"})", "'restDistance' must be a number", 0},
        {R"({"clearDistance": -1})", "'clearDistance' must be a number of at least 0", 0},
        {R"({"fogStepsPerSecond": 0})", "'fogStepsPerSecond' must be above 0", 0},
        {R"({"clearDistance": 100, "restDistance": 90})", "'restDistance' must be at least 'clearDistance'", 0},
        {R"({"clearDistance": 100, "fogEndDistance": 90})", "'fogEndDistance' must be at least 'clearDistance'", 0},
        {R"({"fogEndDistance": true})", "'fogEndDistance' must be a number", 0},
        {R"([1, 2])", "must be an object", 0},
    };
    for (const Case& c : cases) {
        PreyPacing p;
        std::string error;
        const bool read = ReadPreyPacing(nlohmann::json::parse(c.json), p, "here", error);
        if (*c.error == 0) {
            EXPECT_TRUE(read) << c.json << ": " << error;
            EXPECT_FLOAT_EQ(p.restDistance, c.rest) << c.json;
        } else {
            EXPECT_FALSE(read) << c.json;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
            EXPECT_FLOAT_EQ(p.restDistance, PreyPacing{}.restDistance) << "left as it was";
        }
    }
}
