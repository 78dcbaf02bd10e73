// The suction, laser eye, fire breath and grow abilities on the real game scene with an in-memory save:
// each one on and off, the reward kind that charges it, what it eats and how often it pays, the damage
// ticks a mini-boss takes, and the grow multiplier's ease out and back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTestRig.h"
#include "game/abilities/SharksManager.h"
#include "game/abilities/SnakeAbilitiesManager.h"
#include "game/abilities/SnakeBlowController.h"
#include "game/abilities/SnakeFireBreath.h"
#include "game/abilities/SnakeFireBreathController.h"
#include "game/abilities/SnakeGrowController.h"
#include "game/abilities/SnakeLaser.h"
#include "game/abilities/SnakeLaserController.h"
#include "game/abilities/SnakeProperties.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/world/PreyLibrary.h"
#include "game/world/behaviours/Magnet.h"
#include "game/world/behaviours/MiniBossController.h"

namespace {
// Each test runs on a fresh game scene, emptied of food, where it lays prey or a boss at offsets
// from the shark and moves time on by whole frames of 1/120 s. Control goes through the on-screen
// button (Tap) or straight to the controller (SwitchOn), and results are read from the counters of
// the beams, flame, magnet and mouth or from the saved charge. The scene must be started before
// the cached pointers are filled, and Play must come before a tap that needs the shark to carry
// the ability. Distances are measured along the shark's own axes, so they hold whichever way it
// faces.
class AbilityTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    PlayerController* player = nullptr;
    SharkMouth* mouth = nullptr;

    // The ownership keys are written before StartGame, so the scene already loads with each shark
    // available to SelectShark. A failed ASSERT here also stops the test body from running, so the
    // tests use the pointers without checking them again.
    void SetUp() override {
        for (int id = 0; id < kSnakeIDs; id++) rig.store.SetInt("Shark-" + std::to_string(id), 1);
        rig.StartGame(kGameScene);
        rig.Frames(2);
        core = GameCore::instance;
        player = PlayerController::instance;
        ASSERT_NE(player, nullptr);
        mouth = player->sharkMouth;
        ASSERT_TRUE(core->snakeBlowController && core->snakeLaserController && core->snakeFireBreathController &&
                    core->snakeGrowController);
        // An empty sea: only the prey a test lays.
        rig.scene().Find("FoodSpawnGraduate")->SetActive(false);
        // Both spawners go off before the sweep below, otherwise they could lay new food after the
        // existing prey is destroyed. The frame that follows lets the removals finish before a
        // test lays its own prey.
        rig.scene().Find("FoodSpawnInstant")->SetActive(false);
        for (FoodObject* f : rig.scene().FindComponents<FoodObject>()) rig.scene().Destroy(f->gameObject);
        rig.Frames(1);
    }
    // The engine is stopped while the rig's store, clock and haptics still exist, since components
    // use them as they quit.
    void TearDown() override { rig.engine.Shutdown(); }

    // The frame after the selection lets the shark change take effect before a test taps a button
    // or reads the abilities' state.
    void Play(SnakeIDsEnum shark) {
        core->sharksManager->SelectShark(shark);
        rig.Frames(1);
    }
    // Switches an ability on directly, as the button does, whether or not the shark carries it.
    void SwitchOn(SnakeAbilityController* a) {
        a->ActivateAbility();
        // The flag is set by hand between the two calls. Tests that switch off this way do the
        // reverse: clear bActive, then call DisableAbility.
        a->bActive = true;
        a->EnableAbility();
    }
    // A fish of `size` that hardly swims, `ahead` of the shark's centre and `side` to its right.
    // Held by handle: a prey eaten at a distance is removed at the end of its frame.
    Handle<FoodObject> Lay(float size, float ahead, float side = 0, float up = 0) {
        // The size is part of the template name, so prey of one size share a template and a new
        // size registers its own. For example 0.3 gives "AbilityTestPrey0.300000"; sizes that
        // agree to six decimals would share one.
        const std::string name = "AbilityTestPrey" + std::to_string(size);
        PreyLibrary& library = rig.scene().System<PreyLibrary>();
        if (!library.Find(name)) {
            PreyTemplate t;
            t.name = name;
            t.sizeR = size;
            t.behaviour = "fish";  // a body and a swim, as the game's fish have; too slow to leave its place
            t.swimSpeed = 0.01f;
            library.Register(t);
        }
        // The offsets are turned into a world position once, at the time of the call. The prey
        // does not follow the shark afterwards, so a test that needs a fixed distance has to set
        // the position again each frame, as keepAt does for the mini-boss.
        const Transform& s = player->shark->transform;
        const glm::vec3 at = s.position() + s.forward() * ahead + s.right() * side + glm::vec3(0, up, 0);
        GameObject* prey = library.Spawn(name, nullptr, at);
        return Handle<FoodObject>(prey->GetComponent<FoodObject>());
    }
    // A handle that no longer resolves counts as eaten, because an eaten prey may already be gone
    // when the test looks. A prey removed for another reason would count too, so tests that must
    // tell the two apart also check an eaten counter.
    static bool Eaten(const Handle<FoodObject>& prey) { return !prey.Get() || prey.Get()->bEated; }
    // Sideways offset of an eye from the shark's centre line.
    float EyeSide(int eye) {
        // Eye 1 is the right one and any other number means the left.
        auto* props = player->shark->GetComponent<SnakeProperties>();
        GameObject* point = eye == 1 ? props->laserStartPointRight : props->laserStartPointLeft;
        const Transform& s = player->shark->transform;
        // The projection on the shark's right axis keeps its sign, so the result can be passed to
        // Lay as `side`; take its absolute value when only the width matters.
        return glm::dot(point->transform.position() - s.position(), s.right());
    }
    // Signed distance along the shark's forward axis, ignoring sideways and vertical offset. It is
    // on the same scale as Lay's `ahead`, so Ahead(x) + 1 lays a prey one unit beyond x.
    float Ahead(const GameObject* o) {
        const Transform& s = player->shark->transform;
        return glm::dot(o->transform.position() - s.position(), s.forward());
    }
};

// One row per ability, shared by the on/off test and the reward test. The chargeKey is the save
// entry that holds the seconds of charge left, and the shark must be one that carries the ability,
// or its button cannot be tapped.
struct AbilityCase {
    SnakeAbilities type;
    SnakeIDsEnum shark;  // one that carries it
    const char* button;
    const char* chargeKey;
    GameAdsManager::Reward reward;
};
const AbilityCase kCases[] = {
    {SnakeAbilities::SnakeBlow, SnakeIDsEnum::SandShark, "SnakeBlowButton", "SnakePumpAmount", GameAdsManager::Reward::Snakepump},
    {SnakeAbilities::LaserEye, SnakeIDsEnum::Shark69, "LaserEyeButton", "SnakeLaserAmount", GameAdsManager::Reward::LaserEye},
    {SnakeAbilities::SnakeFireBreath, SnakeIDsEnum::Megalodon, "SnakeFireBreathButton", "SnakeFireBreathAmount",
     GameAdsManager::Reward::SnakeFireBreath},
    {SnakeAbilities::SnakeGrow, SnakeIDsEnum::WhaleShark, "SnakeGrowButton", "SnakeGrowAmount", GameAdsManager::Reward::SnakeGrow},
};
}  // namespace

TEST_F(AbilityTest, EachAbilityWorksOnlyWhileOnAndGoesOffWithItsShark) {
    // Whether each ability's effect is running, read from what it drives.
    auto effectOn = [&](SnakeAbilities type) -> bool {
        // An effect counts as on only when all the parts listed for it are on together, for
        // instance both beams and the player's bLaser flag. A type without a case reads as off, so
        // a new row in kCases needs a case here as well.
        switch (type) {
            case SnakeAbilities::SnakeBlow: return core->snakeBlowController->magnet->activeInHierarchy() &&
                                                   core->snakeBlowController->effect->isPlaying();
            case SnakeAbilities::LaserEye: {
                SnakeLaserController* l = core->snakeLaserController;
                return l->snakeLaserLeft->Laser->enabled() && l->snakeLaserRight->Laser->enabled() && player->bLaser;
            }
            case SnakeAbilities::SnakeFireBreath: {
                SnakeFireBreath* f = core->snakeFireBreathController->fireBreath;
                return f->bActivated && f->fireFlame->isPlaying();
            }
            case SnakeAbilities::SnakeGrow: return player->bGrow;
            default: return false;
        }
    };
    for (const AbilityCase& c : kCases) {
        SCOPED_TRACE(c.button);
        SnakeAbilityController* a = core->abilitiesManager->Find(c.type);
        ASSERT_NE(a, nullptr);
        Play(c.shark);
        // bActivated tells whether the current shark offers the ability, bActive whether it is
        // switched on. Here only the first is set; after the change to the white shark below both
        // must be false.
        ASSERT_TRUE(a->bActivated);
        EXPECT_FALSE(effectOn(c.type));
        ASSERT_TRUE(rig.Tap(c.button));
        // Read with no frame in between: the tap itself has to start the effect.
        EXPECT_TRUE(effectOn(c.type));
        if (c.type == SnakeAbilities::SnakeBlow) {
            EXPECT_TRUE(core->snakeBlowController->activateEffectUI->isPlaying()) << "its start burst";
        }
        rig.Seconds(0.5);
        EXPECT_TRUE(effectOn(c.type));
        ASSERT_TRUE(rig.Tap(c.button));
        EXPECT_FALSE(effectOn(c.type));
        // Half a second of use costs half a second of charge, so a maxSeconds of 6 would leave 5.5
        // in the save. The tolerance of 0.05 s is six frames.
        EXPECT_NEAR(rig.store.GetFloat(c.chargeKey), a->maxSeconds - 0.5f, 0.05f);
        // On again, then a shark without it: off at once, its charge kept, its button gone.
        ASSERT_TRUE(rig.Tap(c.button));
        rig.Seconds(0.5);
        Play(SnakeIDsEnum::WhiteShark);
        EXPECT_FALSE(effectOn(c.type));
        EXPECT_FALSE(a->bActive);
        EXPECT_FALSE(a->bActivated);
        EXPECT_FALSE(rig.Shown(c.button));
        // The two bursts of 0.5 s add up to one second, which shows that the second burst went on
        // from the saved charge and that the shark change neither refilled nor emptied it.
        EXPECT_NEAR(rig.store.GetFloat(c.chargeKey), a->maxSeconds - 1.0f, 0.05f);
    }
}

TEST_F(AbilityTest, EachRewardKindChargesItsOwnAbilityAndNoOther) {
    for (const AbilityCase& c : kCases) {
        SCOPED_TRACE(c.button);
        // Every charge is emptied for each row, so a full one afterwards can only come from this
        // reward, and what the previous row charged is not counted.
        for (SnakeAbilityController* a : core->abilitiesManager->snakeAbilities) a->seconds = 0;
        GameAdsManager::instance->ShowRewardVideo(c.reward);
        for (SnakeAbilityController* a : core->abilitiesManager->snakeAbilities)
            EXPECT_FLOAT_EQ(a->seconds, a->abilityType == c.type ? a->maxSeconds : 0.0f) << AbilityName(a->abilityType);
    }
}

TEST_F(AbilityTest, TheBeamsThickenWithEachStrengthUpgrade) {
    Play(SnakeIDsEnum::Shark69);
    LineRenderer* line = core->snakeLaserController->snakeLaserLeft->Laser;
    ASSERT_TRUE(rig.Tap("LaserEyeButton"));
    // The widths are read after a frame with the beam on, so they are the ones for the current
    // strength level and not values left from before the switch.
    rig.Frames(1);
    const float start = line->startWidth, end = line->endWidth;
    core->strengthAttribute->currentLvl += 10;
    rig.Frames(1);
    // Ten levels add 0.03 at the start and 0.02 at the end, which is 0.003 and 0.002 per level.
    // Comparing differences keeps the test independent of the level the save starts with.
    EXPECT_NEAR(line->startWidth - start, 0.03f, 1e-4f);
    EXPECT_NEAR(line->endWidth - end, 0.02f, 1e-4f);
}

TEST_F(AbilityTest, TheLaserEatsWhatIsInLineWithAnEyeAndAPreyTooBigStopsTheBeam) {
    Play(SnakeIDsEnum::Shark69);
    SnakeLaserController* laser = core->snakeLaserController;
    Handle<FoodObject> far = Lay(0.3f, 12, EyeSide(0));
    // With its centre 4.8 to the right of the eye and a size of 5, the prey reaches 5 - 4.8 = 0.2
    // across the right eye's line. The left beam stays free to reach the far prey.
    Handle<FoodObject> big = Lay(5, 7, EyeSide(1) + 4.8f);  // its edge crosses the right eye's line only
    Handle<FoodObject> hidden = Lay(0.3f, 10, EyeSide(1));
    const int before = mouth->foodEaten;
    ASSERT_TRUE(rig.Tap("LaserEyeButton"));
    rig.Frames(3);
    EXPECT_TRUE(Eaten(far));
    EXPECT_EQ(laser->snakeLaserLeft->eaten, 1);
    EXPECT_EQ(mouth->foodEaten, before + 1);
    EXPECT_FALSE(Eaten(big));
    EXPECT_FALSE(Eaten(hidden)) << "the big prey stops the right beam before it";
    // The hidden prey is laid 10 ahead, so the right beam must end at least one unit short of it,
    // at the near side of the big one.
    EXPECT_LT(laser->snakeLaserRight->length, Ahead(hidden.Get()->gameObject) - 1);
    EXPECT_EQ(laser->snakeLaserRight->eaten, 0);
    // The big prey leaves the sea: the beam lets go of it and reaches the one behind.
    rig.scene().Destroy(big.Get()->gameObject);
    rig.Frames(3);
    EXPECT_TRUE(Eaten(hidden));
    EXPECT_EQ(laser->snakeLaserRight->eaten, 1);
    // With the line clear again the beam returns to its full length; eating a prey does not leave
    // it shortened.
    EXPECT_NEAR(laser->snakeLaserRight->length, laser->snakeLaserRight->MaxLength, 0.01f);
    // Off: nothing more is eaten in line.
    ASSERT_TRUE(rig.Tap("LaserEyeButton"));
    Handle<FoodObject> later = Lay(0.3f, 12, EyeSide(0));
    rig.Frames(3);
    EXPECT_FALSE(Eaten(later));
}

TEST_F(AbilityTest, APreyReachedByBothBeamsTheFlameAndTheMouthIsPaidOnce) {
    Play(SnakeIDsEnum::Shark69);
    // Both abilities are switched on directly so that they run together on one shark, which the
    // buttons allow only for abilities it carries.
    SwitchOn(core->snakeLaserController);
    SwitchOn(core->snakeFireBreathController);
    rig.Seconds(1);  // let any earlier popups land
    const int money = core->moneyAmount();
    const float score = core->levelManager->scoreProperty();
    const int eaten = mouth->foodEaten;
    const float size = 0.8f;
    // The prey lies on the centre line, so it has to be wider than the eye's offset for a beam to
    // touch it at all.
    ASSERT_GT(size, std::fabs(EyeSide(0)));
    // Laid its own size ahead of the mouth, so its near edge is at the mouth while the beams and
    // the flame can reach it in the same frames.
    Handle<FoodObject> prey = Lay(size, Ahead(mouth->gameObject) + 0.8f);
    rig.Frames(2);
    ASSERT_TRUE(Eaten(prey));
    // The money is credited when its popup lands, so the totals are read only after this wait.
    rig.Seconds(1.5);
    EXPECT_EQ(mouth->foodEaten, eaten + 1);
    EXPECT_FLOAT_EQ(core->levelManager->scoreProperty() - score, core->currentPrestige * GameOptions::defaultproperties.XP_multiplier);
    // The pay is size x 18 x the money multiplier x the prestige, rounded to a whole number: 0.8 x
    // 18 = 14.4, which pays 14 when both factors are 1.
    EXPECT_EQ(core->moneyAmount() - money, static_cast<int>(std::nearbyint(size * 18 * core->multiMoney * core->currentPrestige)));
    const int byAbilities = core->snakeLaserController->Eaten() + core->snakeFireBreathController->fireBreath->eaten;
    // Zero is allowed because the mouth may be first; two would mean that more than one ability
    // claimed the same prey.
    EXPECT_LE(byAbilities, 1);
}

TEST_F(AbilityTest, AMiniBossTakesOneTickPerIntervalFromEachBeamAndFromTheFlame) {
    GameObject* boss = rig.scene().CreateObject("TestMiniBoss");
    boss->AddComponent<SphereCollider>()->SetRadius(1.5f);
    boss->AddComponent<Rigidbody>()->isKinematic = true;
    auto* target = boss->AddComponent<MiniBossController>();
    target->health = target->maxHealth = 1e6f;  // it outlasts the test
    const Transform& s = player->shark->transform;
    // Puts the boss back at the given distance before each frame, so neither the shark's movement
    // nor the physics can carry it out of reach. The distance is worked out once by the caller;
    // the shark's position is read anew every time. Two seconds make 240 frames.
    auto keepAt = [&](float ahead, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 120); i++) {
            boss->transform.SetPosition(s.position() + s.forward() * ahead);
            rig.Frames(1);
        }
    };
    SnakeLaserController* laser = core->snakeLaserController;
    SnakeFireBreath* flame = core->snakeFireBreathController->fireBreath;
    const float rate = laser->snakeLaserLeft->boss.bossFireRate;
    // The interval must be several frames long, otherwise the frame rate and not bossFireRate
    // would limit the number of ticks.
    ASSERT_GT(rate, 0.05f);
    SwitchOn(laser);
    keepAt(9, 2);
    // Each beam ticks once it has been on for longer than the interval since its last tick.
    const int perBeam = static_cast<int>(2 / rate);
    // An interval of 0.5 s would give 2 / 0.5 = 4 as the upper bound. A tick comes only once the
    // interval has been exceeded, so the last one may fall just outside the two seconds, and 3 is
    // accepted too.
    EXPECT_GE(laser->snakeLaserLeft->boss.hits, perBeam - 1);
    EXPECT_LE(laser->snakeLaserLeft->boss.hits, perBeam);
    EXPECT_GE(laser->snakeLaserRight->boss.hits, perBeam - 1);
    EXPECT_LE(laser->snakeLaserRight->boss.hits, perBeam);
    EXPECT_GT(laser->snakeLaserLeft->boss.dealt, 0);
    // The beams stop before the flame starts, so their hits and damage stay fixed while the
    // flame's ticks are counted.
    laser->bActive = false;
    laser->DisableAbility();

    SwitchOn(core->snakeFireBreathController);
    keepAt(Ahead(flame->gameObject), 2);
    const int ticks = flame->boss.hits;
    // The shorter the interval, the more ticks there are, and each may come up to a frame late, so
    // the lower bound is two below the quotient: for 0.2 s, 8 to 10 ticks pass.
    EXPECT_GE(ticks, static_cast<int>(2 / flame->boss.bossFireRate) - 2);
    EXPECT_LE(ticks, static_cast<int>(2 / flame->boss.bossFireRate));
    EXPECT_TRUE(boss->GetComponent<Rigidbody>()->isKinematic) << "a mini-boss keeps its own movement";
    // Off: no more ticks, and the time since the last one waits for the next burst.
    core->snakeFireBreathController->bActive = false;
    core->snakeFireBreathController->DisableAbility();
    const float t = flame->boss.t;
    keepAt(Ahead(flame->gameObject), 1);
    EXPECT_EQ(flame->boss.hits, ticks);
    EXPECT_FLOAT_EQ(flame->boss.t, t);
    // The health lost must equal the sum of what the three sources say they dealt, so a tick that
    // was counted but not applied, or applied twice, would show here.
    EXPECT_FLOAT_EQ(target->health, 1e6f - static_cast<float>(laser->snakeLaserLeft->boss.dealt + laser->snakeLaserRight->boss.dealt +
                                                             flame->boss.dealt))
        << "every hit went through the mini-boss's own damage";
    // Once beaten it takes no more hits.
    target->ApplyDamage(2e6);
    EXPECT_TRUE(target->bDeath);
    SwitchOn(core->snakeFireBreathController);
    // The flame is on and in reach for a full second, long enough for several ticks, so an
    // unchanged count is due to bDeath alone.
    keepAt(Ahead(flame->gameObject), 1);
    EXPECT_EQ(flame->boss.hits, ticks);
}

TEST_F(AbilityTest, TheFlameEatsWhatFitsAndKnocksLooseWhatIsTooBig) {
    Play(SnakeIDsEnum::Megalodon);
    SnakeFireBreath* flame = core->snakeFireBreathController->fireBreath;
    Handle<FoodObject> small = Lay(0.3f, Ahead(flame->gameObject) + 1, 0.4f);
    Handle<FoodObject> big = Lay(6, Ahead(flame->gameObject) + 3);
    int bigHits = 0;
    // The callback writes to bigHits, so the subscription is declared after it and is destroyed
    // first.
    Subscription hit = big.Get()->OnSharkHit.Subscribe(big.Get(), [&] { bigHits++; });
    ASSERT_TRUE(rig.Tap("SnakeFireBreathButton"));
    rig.Frames(4);
    EXPECT_TRUE(Eaten(small));
    EXPECT_EQ(flame->eaten, 1);
    EXPECT_FALSE(Eaten(big));
    // The prey may be struck again in each of the four frames, so only a lower bound holds here,
    // while `knocked` below counts it once.
    EXPECT_GE(bigHits, 1);
    EXPECT_FALSE(big.Get()->gameObject->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(flame->knocked, 1);
    ASSERT_TRUE(rig.Tap("SnakeFireBreathButton"));
    EXPECT_FALSE(flame->bActivated);
    EXPECT_FALSE(flame->fireFlame->isPlaying());
}

TEST_F(AbilityTest, SuctionPullsPreyFromTheSideIntoTheMouth) {
    Play(SnakeIDsEnum::SandShark);
    Magnet* magnet = core->snakeBlowController->magnet->GetComponent<Magnet>();
    const Transform& s = player->shark->transform;
    // Only the distance from the shark's centre line counts, so the shark's own swimming forward
    // does not look like a pull. The prey must still exist, which is why the test asserts the
    // handle before calling this on a prey that may have been eaten.
    auto sideways = [&](const Handle<FoodObject>& p) {
        return std::fabs(glm::dot(p.Get()->transform().position() - s.position(), s.right()));
    };
    // This first prey is the control: without suction it must keep its offset and its body must
    // stay kinematic, since the magnet hands a body to the physics when it starts to pull.
    Handle<FoodObject> idle = Lay(0.3f, 6, 5);
    rig.Seconds(0.3);
    EXPECT_NEAR(sideways(idle), 5, 0.05f) << "off, nothing pulls";
    EXPECT_TRUE(idle.Get()->gameObject->GetComponent<Rigidbody>()->isKinematic);
    ASSERT_TRUE(rig.Tap("SnakeBlowButton"));
    Handle<FoodObject> prey = Lay(0.3f, 8, 5);
    rig.Seconds(0.3);
    ASSERT_NE(prey.Get(), nullptr);
    EXPECT_LT(sideways(prey), 4.5f);
    // Allows up to 240 frames, two seconds, and stops as soon as the prey is eaten.
    for (int i = 0; i < 240 && !Eaten(prey); i++) rig.Frames(1);
    EXPECT_TRUE(Eaten(prey));
    // The magnet counts a prey as eaten when it next goes through those it pulls, so it gets two
    // more frames. The idle prey may have been drawn in as well, hence at least one.
    rig.Frames(2);
    EXPECT_GE(magnet->eaten, 1);
    ASSERT_TRUE(rig.Tap("SnakeBlowButton"));
    Handle<FoodObject> beside = Lay(0.3f, 6, 5);
    rig.Seconds(0.3);
    EXPECT_TRUE(beside.Get()->gameObject->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(AbilityTest, GrowingEasesTowardItsTargetAndBackThreeTimesAsFast) {
    Play(SnakeIDsEnum::WhaleShark);
    const float target = player->reqGlobalSnakeSize;
    // The target must be well above 1, or the prey size halfway between the resting and the grown
    // shark would not tell the two apart.
    ASSERT_GT(target, 1.2f);
    const float base = mouth->GetSizeToEat();
    ASSERT_TRUE(rig.Tap("SnakeGrowButton"));
    float last = player->globalSnakeSizeMultiplier;
    for (int i = 0; i < 120; i++) {
        rig.Frames(1);
        ASSERT_GE(player->globalSnakeSizeMultiplier, last);
        // The first step is the largest, (target - 1) / 120. A target of 2 gives about 0.008, well
        // under the limit, while a jump straight to the target would fail.
        ASSERT_LT(player->globalSnakeSizeMultiplier - last, 0.02f) << "no jumps";
        last = player->globalSnakeSizeMultiplier;
    }
    // A blend of dt a frame for a second covers 1 - (1 - 1/120)^120 of the way.
    const float covered = 1 - std::pow(1 - 1.0f / 120, 120.0f);
    // The share covered is about 0.634, so a target of 2 would stand near 1.63 after one second.
    EXPECT_NEAR(player->globalSnakeSizeMultiplier, 1 + (target - 1) * covered, 0.01f);
    rig.Seconds(3);
    // After four seconds about 0.366^4 = 0.018 of the way is left, which is 0.018 for a target of
    // 2.
    EXPECT_NEAR(player->globalSnakeSizeMultiplier, target, 0.05f);
    // Halfway between what the mouth takes at rest and when fully grown: with a target of 2 it is
    // 1.5 times the resting size. The same size is laid again after shrinking and must then be
    // refused.
    const float between = base * (1 + target) * 0.5f;  // too big for the shark at rest
    Handle<FoodObject> grownPrey = Lay(between, Ahead(mouth->gameObject) + 0.3f);
    rig.Frames(3);
    EXPECT_TRUE(Eaten(grownPrey));

    ASSERT_TRUE(rig.Tap("SnakeGrowButton"));
    rig.Seconds(1);
    const float back = std::pow(1 - 3.0f / 120, 120.0f);
    // Shrinking blends by 3/120 a frame, so 0.975^120, about 0.048 of the extra size, is left
    // after one second, against 0.366 for the same time of growing.
    EXPECT_NEAR(player->globalSnakeSizeMultiplier - 1, (target - 1) * back, 0.05f);
    rig.Seconds(2);
    EXPECT_NEAR(player->globalSnakeSizeMultiplier, 1, 0.01f);
    const int refused = mouth->foodRefused;
    Handle<FoodObject> tooBig = Lay(between, Ahead(mouth->gameObject) + 0.3f);
    rig.Frames(3);
    EXPECT_FALSE(Eaten(tooBig));
    // The prey stays at the mouth for three frames but is counted as refused once.
    EXPECT_EQ(mouth->foodRefused, refused + 1);
}

TEST(AbilityEffectsContentTest, TheEffectsBlockIsReadAndABadFieldIsNamed) {
    using nlohmann::json;
    // The smallest shark list the reader accepts, so that an error can only come from the
    // abilities text.
    const json sharks = json::parse(R"({"sharks": [{"sharkName": "W", "price": 0, "snakeID": 0, "abilities": [],
        "earnings": 0, "speed": 0, "strength": 0, "lvlRequire": 1}]})");
    // Wraps the given effects text in an otherwise valid abilities file; only the effects block
    // differs between the cases.
    auto abilities = [](const std::string& effects) {
        return json::parse(R"({"abilities": [{"abilityType": "LaserEye", "abilityName": "L", "abilityDesc": "d",
            "maxSeconds": 6, "timeToRecharge": 60, "reward": "LaserEye"}], "effects": )" + effects + "}");
    };
    SharkContent out;
    std::string error;
    ASSERT_TRUE(ReadSharkContent(sharks, "sharks.json",
                                 abilities(R"({"suction": {"MaxRange": 7, "MaxStrength": 30},
                                     "laser": {"laserDmg": [3, 0.5], "incrementalDistance": [10, 1], "bossFireRate": 0.5}})"),
                                 "abilities.json", out, error))
        << error;
    EXPECT_FLOAT_EQ(out.effects.suction.MaxRange, 7);
    EXPECT_FLOAT_EQ(out.effects.laserDmg.valueAddPerLvl, 0.5f);
    // The pair is a base value and an increase per level: 10 + 2 x 1 = 12 at level 2.
    EXPECT_FLOAT_EQ(out.effects.laserDistance.GetValue(2), 12);
    EXPECT_FLOAT_EQ(out.effects.flameFireRate, AbilityEffectsContent{}.flameFireRate) << "a part left out keeps its default";
    struct Case {
        const char* effects;
        const char* field;
    };
    const Case cases[] = {
        {R"({"suction": {"MaxRange": -1, "MaxStrength": 30}})", "effects suction: field 'MaxRange' must not be below 0"},
        {R"({"laser": {"laserDmg": 3, "incrementalDistance": [10, 1], "bossFireRate": 0.5}})", "effects laser: field 'laserDmg'"},
        {R"({"fireBreath": {"flameDMG": [8, 1], "bossFireRate": 0.2, "length": 0, "width": 1, "maxMag": 6}})",
         "effects fireBreath: fields 'length' and 'width' must be above 0"},
        {R"([])", "effects: must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effects);
        EXPECT_FALSE(ReadSharkContent(sharks, "sharks.json", abilities(c.effects), "abilities.json", out, error));
        // Only part of the message is compared, so it may carry more text, but it has to name both
        // the block and the field.
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST_F(AbilityTest, AfterASharkChangeTheBeamsStartFromTheNewModelsEyes) {
    SnakeLaserController* laser = core->snakeLaserController;
    // Fetched once, before any shark change: the component stays on the player's shark, and its
    // eye points are read again after each Play to get those of the new model.
    auto* props = player->shark->GetComponent<SnakeProperties>();
    for (SnakeIDsEnum shark : {SnakeIDsEnum::Shark69, SnakeIDsEnum::SpaceShark}) {
        SCOPED_TRACE(static_cast<int>(shark));
        Play(shark);
        ASSERT_TRUE(rig.Tap("LaserEyeButton"));
        rig.Frames(1);
        EXPECT_EQ(laser->snakeLaserLeft->startLaserParticle->gameObject->transform.parent(), props->laserStartPointLeft);
        EXPECT_EQ(laser->snakeLaserRight->startLaserParticle->gameObject->transform.parent(), props->laserStartPointRight);
        EXPECT_TRUE(laser->snakeLaserRight->startLaserParticle->gameObject->activeInHierarchy());
        const glm::vec3 eye = props->laserStartPointRight->transform.position();
        // The beam's first point is compared in world space, which would catch a line still drawn
        // from the previous model's eyes even if the particles had moved.
        EXPECT_LT(glm::length(laser->snakeLaserRight->Laser->points.front() - eye), 0.2f);
        // This shark carries no laser, so the beams are off when the next round starts and its tap
        // switches them on, not off.
        Play(SnakeIDsEnum::WhiteShark);  // the beams go off with the shark change
        EXPECT_FALSE(laser->snakeLaserRight->bActive);
    }
}
