/*
 * Plays mini-boss fights in the real game scene and checks how the creature, the fight manager,
 * the player and the spawning planes affect one another. A test places a creature ahead of the
 * shark, runs frames until contact starts the fight, then reads the state left on each side. A
 * death or a timeout moves the manager's result into a delay, then about a second later to an open
 * window; collecting a win returns it to None. While a result waits, contact starts nothing, so
 * tests that fight twice collect the first reward in between. Time runs at 120 frames per second.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Animator.h"
#include "engine/ui/Text.h"
#include "game/GameTestRig.h"
#include "game/combat/MiniBossContent.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/combat/MiniBossPlaneController.h"
#include "game/combat/MiniBossScene.h"
#include "game/combat/MiniBossSwimLook.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/shark/FoodObject.h"
#include "game/world/FoodSpawners.h"
#include "game/world/behaviours/MiniBossController.h"

namespace {
// The game scene cleared of prey (nothing else pays into the wallets) and with the spawn clock held.
class MiniBossTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    MiniBossFightManager* manager = nullptr;
    PlayerController* player = nullptr;

    void SetUp() override {
        rig.StartGame(kGameScene);
        core = GameCore::instance;
        manager = core->miniBossFightManager;
        player = core->playerController;
        // A failed assertion here makes gtest skip the test body, so the tests can use these
        // pointers unchecked.
        ASSERT_TRUE(manager && player && manager->content);
        // The spawners are switched off before the prey is destroyed, so that they don't put new
        // food in its place.
        for (FoodSpawnerBase* s : rig.scene().FindComponents<FoodSpawnerBase>()) s->SetEnabled(false);
        // A billion seconds is far beyond any test's running time. The spawn clock test sets its
        // own short wait.
        manager->spawnTime = 1e9f;
        for (FoodObject* f : rig.scene().FindComponents<FoodObject>()) rig.scene().Destroy(f->gameObject);
        rig.Frames(2);
    }
    // Returns a copy, so a test can change health or waypoints without altering the loaded
    // content. The result of Find is dereferenced at once, so the name must exist in that content.
    MiniBossTemplate Template(const std::string& name = "GiantCrab") const { return *manager->content->Find(name); }
    // A mini-boss `ahead` units in front of the shark at its height.
    MiniBossController* Spawn(MiniBossTemplate t, float ahead, float side = 0) {
        // The distances follow the world axes, ahead along +z and side along +x, whatever way the
        // shark is turned at that moment.
        const glm::vec3 at = player->shark->transform.position() + glm::vec3(side, 0, ahead);
        GameObject* o = MakeMiniBoss(rig.scene(), *manager->content, t, nullptr, at, 0);
        return o->GetComponent<MiniBossController>();
    }
    // The creature stays in place and starts with exactly the given health: StillOne(60, 5) stands
    // 60 units off with 5 health. The large default outlasts a whole fight, so a test that wants a
    // kill must pass a smaller value.
    MiniBossController* StillOne(float ahead, float health = 100000) {
        MiniBossTemplate t = Template();
        t.bStatic = true;
        t.health = {health, 0};
        return Spawn(t, ahead);
    }
    // Swims the shark into a still mini-boss until the fight starts (or the time is up).
    bool Touch(MiniBossController* c) {
        // Gives up after 960 frames, which is 8 seconds. A fight that started with another
        // creature also counts as a failure.
        for (int i = 0; i < 120 * 8 && !manager->bStarted; i++) rig.Frames(1);
        return manager->bStarted && manager->boss.Get() == c;
    }
    // A tap takes 8 frames, 4 held and 4 released, so 15 taps fill a second. The frames between
    // press and release let the game see both.
    void TapFrames(int taps) {
        for (int i = 0; i < taps; i++) {
            rig.engine.input.PointerDown({270, 480});
            rig.Frames(4);
            rig.engine.input.PointerUp({270, 480});
            rig.Frames(4);
        }
    }
    // Dividing lost health by this gives the number of bites landed.
    float Bite() const { return player->dmg.GetValue(0); }
};

// Runs 20 seconds of patrol between two points 12 units apart and keeps the closest approach to
// both, along with the highest speed seen.
TEST_F(MiniBossTest, PatrolVisitsEveryWaypointInTurnAtItsWalkSpeed) {
    MiniBossTemplate t = Template("Octopus");
    t.waypoints = {{-6, 0, 0}, {6, 0, 0}};
    MiniBossController* c = Spawn(t, 60, 40);  // beside the lane, out of the shark's reach
    ASSERT_EQ(c->points.size(), 2u);
    const glm::vec3 a = c->points[0], b = c->points[1];
    float nearA = 1e9f, nearB = 1e9f, fastest = 0;
    glm::vec3 last = c->transform().position();
    for (int i = 0; i < 120 * 20; i++) {
        rig.Frames(1);
        const glm::vec3 p = c->transform().position();
        // A frame lasts 1/120 s, so the step times 120 is the speed in units per second: a step of
        // 0.025 units means 3.
        fastest = std::max(fastest, glm::distance(p, last) * 120);
        last = p;
        nearA = std::min(nearA, glm::distance(p, a));
        nearB = std::min(nearB, glm::distance(p, b));
        EXPECT_NEAR(p.y, a.y, 1e-3f) << "it keeps its depth";
    }
    // Coming within distanceToSwitch of a waypoint is enough to count as a visit; the extra 0.1
    // allows for movement between two frames.
    EXPECT_LT(nearA, c->distanceToSwitch + 0.1f);
    EXPECT_LT(nearB, c->distanceToSwitch + 0.1f);
    EXPECT_LE(fastest, c->walkSpeed * 1.01f);
    EXPECT_GT(fastest, c->walkSpeed * 0.9f);
}

// The waypoints have z 0, so the patrol points lie at the plane's own z. Moving the plane from 300
// to -700 must therefore carry them 1000 units along with it.
TEST_F(MiniBossTest, OnAPlaneMovedBackByTheRecentringItsPatrolMovesBackToo) {
    GameObject* plane = rig.scene().CreateObject("Plane");
    plane->transform.SetPosition({40, -20, 300});
    MiniBossTemplate t = Template("Octopus");
    t.waypoints = {{-6, 0, 0}, {6, 0, 0}};
    GameObject* o = MakeMiniBoss(rig.scene(), *manager->content, t, plane, {40, -3, 300}, 0);
    auto* c = o->GetComponent<MiniBossController>();
    // A second of patrol first, so that the creature is already under way to a point when the
    // plane jumps.
    rig.Seconds(1);
    plane->transform.SetPosition({40, -20, -700});
    rig.Seconds(6);
    const glm::vec3 p = c->transform().position();
    EXPECT_NEAR(p.z, -700, 1.0f) << "it patrols where its plane now is";
    EXPECT_NEAR(c->points[0].z, -700, 1e-3f);
    // The current target is checked apart from the list, because a target left at z 300 would pull
    // the creature 1000 units away from its plane.
    EXPECT_NEAR(c->currentPoint.z, -700, 1e-3f);
}

// Covers the empty inputs: no waypoints means its own position serves as the random point, and a
// maximum health of 0 must give a share of 0 instead of the NaN of 0/0.
TEST_F(MiniBossTest, WithoutWaypointsOrMaximumHealthItStaysAndShowsAnEmptyBar) {
    MiniBossTemplate t = Template();
    t.waypoints.clear();
    t.health = {0, 0};
    t.rotateSpeed = 1e6f;  // a blend far past 1 is held at 1
    MiniBossController* c = Spawn(t, 60);
    const glm::vec3 start = c->transform().position();
    EXPECT_EQ(c->GetRandomPoint(), start);
    rig.Seconds(2);
    EXPECT_EQ(c->transform().position(), start);
    EXPECT_EQ(c->HealthShare(), 0.0f);
    EXPECT_TRUE(std::isfinite(c->TrailingShare()));
    const glm::quat q = c->transform().rotation();
    // A blend that overshot could leave a rotation that is no longer a unit quaternion, so its
    // length is checked.
    EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.0f, 1e-4f);
}

// Health is not clamped at zero: 5 minus 8 leaves -3. That value then has to stay, since later
// hits through either damage method must neither lower it nor raise the death event again.
TEST_F(MiniBossTest, DamageKillsOnceAndIsIgnoredAfterwards) {
    MiniBossController* c = StillOne(60, 5);
    int deaths = 0;
    Subscription s = c->OnBossDeath.Subscribe(c, [&deaths] { deaths++; });
    c->TakeDamage(-4);
    EXPECT_EQ(c->health, 5.0f) << "nothing heals it";
    c->TakeDamage(8);
    EXPECT_EQ(c->health, -3.0f);
    c->ApplyDamage(8);
    c->TakeDamage(8);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(c->health, -3.0f);
    EXPECT_TRUE(c->bDeath && c->bDisabled);
}

TEST_F(MiniBossTest, TheHealthTextRoundsHalvesToEven) {
    MiniBossController* c = StillOne(8);
    ASSERT_TRUE(Touch(c));
    // Halves go to the even neighbour, so 12.5 shows 12 while 13.5 shows 14; rounding halves up
    // would give 13 for the first. The text follows the health on the next frame, hence the one
    // run after each change.
    for (auto [hp, shown] : {std::pair{12.5f, "12hp"}, std::pair{13.5f, "14hp"}, std::pair{0.4f, "0hp"}}) {
        c->health = hp;
        rig.Frames(1);
        EXPECT_EQ(manager->hpText->text, shown) << hp;
    }
}

TEST_F(MiniBossTest, TouchingItStartsTheFightAndTheSharkHoldsAtItsFightPointFacingIt) {
    MiniBossController* c = StillOne(12);
    ASSERT_TRUE(Touch(c));
    EXPECT_EQ(player->currentState, SharkState::MiniBossFight);
    EXPECT_EQ(player->currentMiniBoss.Get(), c);
    EXPECT_EQ(manager->timerTxt->text, "15");
    // The pointer and both bodies move over several frames, so they get time to settle before
    // positions and headings are compared.
    rig.Seconds(0.8);
    const glm::vec3 fight = c->snakeAttackStartPoint->transform.position();
    EXPECT_LT(glm::distance(player->pointer->transform.position(), fight), 1.0f) << "the pointer is pulled to the fight point";
    const glm::vec3 toBoss = glm::normalize(c->transform().position() - player->shark->transform.position());
    // A dot product of 0.9 between unit vectors allows about 26 degrees of error.
    EXPECT_GT(glm::dot(player->shark->transform.forward(), toBoss), 0.9f) << "the shark faces the mini-boss";
    const glm::vec3 toShark = player->shark->transform.position() - c->transform().position();
    // The height difference is dropped from the direction, so the creature is judged by its
    // heading in the horizontal plane.
    EXPECT_GT(glm::dot(c->transform().forward(), glm::normalize(glm::vec3(toShark.x, 0, toShark.z))), 0.9f)
        << "the mini-boss turns to face the shark";
}

TEST_F(MiniBossTest, WithoutTapsBitesComeAtTheSlowIntervalAndTappingShortensIt) {
    MiniBossController* c = StillOne(8);
    ASSERT_TRUE(Touch(c));
    const float start = c->health;
    rig.Seconds(4.05);
    const float idleBites = (start - c->health) / Bite();
    // Despite its name, minAttackSpeed is the number of seconds between bites without taps. At 1
    // second, 4 bites are expected, and the tolerance lets one more or one less fall inside the
    // window.
    EXPECT_NEAR(idleBites, 4 / manager->minAttackSpeed, 1.01f);
    const float before = c->health;
    TapFrames(60);  // 4 s of steady tapping
    const float tappedBites = (before - c->health) / Bite();
    EXPECT_GT(tappedBites, idleBites * 2);
    EXPECT_LT(manager->timeToAttack, manager->minAttackSpeed * 0.5f);
}

// Follows a win from the last bite to the wallets. The wallets, score and expected rewards are
// read before the kill, so the checks at the end compare differences.
TEST_F(MiniBossTest, AWonFightPaysItsCopiedRewardOnceAndTheSharkSwimsOn) {
    MiniBossController* c = StillOne(8, 60);
    ASSERT_TRUE(Touch(c));
    const int coins = MiniBossFightManager::WinCoins(core->GetHighUpgrageAttributePrice());
    const int money = core->moneyAmount(), gems = core->diamondAmount();
    const float score = core->levelManager->score, exp = core->levelManager->GetPrecentOfLevel(0.25f);
    // Taps one at a time so that it stops soon after the death; 150 taps are at most 10 seconds.
    for (int i = 0; i < 150 && !c->bDeath; i++) TapFrames(1);
    ASSERT_TRUE(c->bDeath);
    EXPECT_EQ(manager->result(), MiniBossResult::WinDelay);
    EXPECT_EQ(player->currentState, SharkState::Default);
    // From here on c may point at a destroyed creature and must not be dereferenced. The reward
    // survives because the manager holds its own copy of the amounts.
    rig.Seconds(6);  // the creature has sunk out of the scene meanwhile
    EXPECT_EQ(manager->boss.Get(), nullptr);
    ASSERT_EQ(manager->result(), MiniBossResult::WinOpen);
    EXPECT_TRUE(rig.Shown("MiniBossWinWindow"));
    EXPECT_EQ(manager->coinAmount, coins);
    EXPECT_EQ(manager->diamondsAmount, c ? Template().diamondRewardAmount : 0);
    manager->OnCloseLoseWindowClick();  // the other window's button pays nothing
    ASSERT_TRUE(rig.Tap("MiniBossCollectButton"));
    // A second press after the tap must not pay again.
    manager->OnCloseWinWindowClick();
    rig.Seconds(4);
    // The coins arrive rounded down to a multiple of 12: 500 / 12 is 41 in whole numbers, and 41 *
    // 12 pays 492.
    EXPECT_EQ(core->moneyAmount() - money, coins / 12 * 12);
    EXPECT_EQ(core->diamondAmount() - gems, Template().diamondRewardAmount);
    EXPECT_NEAR(core->levelManager->score - score, exp, 1e-3f);
    EXPECT_FALSE(rig.Shown("MiniBossWinWindow"));
    EXPECT_EQ(manager->result(), MiniBossResult::None);
}

TEST_F(MiniBossTest, ALostFightSendsItAwayAndPaysTheConsolationOnce) {
    MiniBossController* c = StillOne(8);
    ASSERT_TRUE(Touch(c));
    const int money = core->moneyAmount();
    const float score = core->levelManager->score, exp = core->levelManager->GetPrecentOfLevel(0.1f);
    // Half a second past the end of the timer, which is still inside the delay before the lose
    // window opens.
    rig.Seconds(manager->fightDuration + 0.5);
    EXPECT_EQ(manager->result(), MiniBossResult::LoseDelay);
    EXPECT_TRUE(c->bFailed && c->bDisabled);
    EXPECT_EQ(player->currentState, SharkState::Default);
    const float hp = c->health;
    c->ApplyDamage(1e9);
    EXPECT_EQ(c->health, hp) << "an escaping mini-boss takes no damage";
    rig.Seconds(1.1);
    ASSERT_EQ(manager->result(), MiniBossResult::LoseOpen);
    EXPECT_TRUE(rig.Shown("MiniBossLoseWindow"));
    // The win window's button does nothing while the lose window is the open one, so the
    // consolation stays due until the right button is tapped.
    manager->OnCloseWinWindowClick();
    ASSERT_TRUE(rig.Tap("MiniBossLoseCloseButton"));
    manager->OnCloseLoseWindowClick();
    rig.Seconds(8);
    // The consolation is a tenth of a level's score and no coins. The repeated close above must
    // not add a second tenth.
    EXPECT_NEAR(core->levelManager->score - score, exp, 1e-3f);
    EXPECT_EQ(core->moneyAmount(), money);
    EXPECT_TRUE(rig.scene().FindComponents<MiniBossController>().empty()) << "it swam off and went";
}

// Damage from outside the fight can also kill. At 200 units there is no contact, yet the death
// still leads to the win window without bStarted being set.
TEST_F(MiniBossTest, AKillOutsideAFightOpensTheWinWindowAndAKillInOneEndsItCleanly) {
    MiniBossController* far = StillOne(200, 50);
    far->ApplyDamage(60);
    EXPECT_EQ(manager->result(), MiniBossResult::WinDelay);
    EXPECT_FALSE(manager->bStarted);
    rig.Seconds(1.1);
    EXPECT_EQ(manager->result(), MiniBossResult::WinOpen);
    // The first result has to be collected, or the contact with the next creature would start no
    // fight.
    ASSERT_TRUE(rig.Tap("MiniBossCollectButton"));
    rig.Seconds(1);

    MiniBossController* near = StillOne(8, 1000);
    ASSERT_TRUE(Touch(near));
    near->ApplyDamage(5000);  // a laser finishes it mid-fight
    EXPECT_FALSE(manager->bStarted);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_FALSE(rig.Shown("MiniBossFightUI"));
    EXPECT_EQ(manager->result(), MiniBossResult::WinDelay);
}

TEST_F(MiniBossTest, ABeatenMiniBossLetsGoOfTheFightScreensBarWhileItSinks) {
    MiniBossController* first = StillOne(8, 1000);
    ASSERT_TRUE(Touch(first));
    first->ApplyDamage(2000);
    // A marker text: if the sinking creature still wrote its health to the bar, the marker would
    // be gone after the wait.
    manager->hpText->text = "kept";
    // Long enough for the win window to open, short enough that the creature has not yet sunk out
    // of the scene.
    rig.Seconds(1.5);
    ASSERT_TRUE(first->gameObject->Alive()) << "still sinking";
    EXPECT_EQ(manager->hpText->text, "kept") << "the sinking one would show its health over the next fight's";
    ASSERT_TRUE(rig.Tap("MiniBossCollectButton"));
    MiniBossController* second = StillOne(8, 777);
    ASSERT_TRUE(Touch(second));
    // Three frames in, no bite has landed yet, so the full 777 is still on the bar.
    rig.Frames(3);
    EXPECT_EQ(manager->hpText->text, "777hp");
}

TEST_F(MiniBossTest, AContactWhileAResultWaitsStartsNothing) {
    StillOne(200, 10)->ApplyDamage(20);
    ASSERT_EQ(manager->result(), MiniBossResult::WinDelay);
    MiniBossController* next = StillOne(6);
    // Stays within the delay of about a second, so the contact happens while the result is still
    // waiting. The creature must remain fightable for later.
    rig.Seconds(0.9);
    EXPECT_FALSE(manager->bStarted);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_TRUE(next->Fightable());
}

// The reward is four times the price: 125 gives 500. 600,000,000 would give 2,400,000,000, more
// than an int holds, so it stops at INT_MAX.
TEST_F(MiniBossTest, TheWinRewardIsWorkedOutIn64BitsAndSaturates) {
    struct Case { int price; int coins; };
    for (const Case& k : {Case{0, 0}, Case{125, 500}, Case{600000000, INT_MAX}, Case{INT_MAX, INT_MAX}})
        EXPECT_EQ(MiniBossFightManager::WinCoins(k.price), k.coins) << k.price;
}

TEST_F(MiniBossTest, TheSpawnClockReadiesOnePlaneAndAPlaneWithoutCandidatesLeavesItReady) {
    manager->spawnTime = 0.5f;
    manager->t = 0;
    rig.Seconds(0.6);
    ASSERT_TRUE(manager->bReadyToSpawn);
    EXPECT_GT(manager->spawnTime, 1.0f) << "later intervals come from the curve";
    GameObject* bare = rig.scene().CreateObject("BarePlane");
    // A plane with no mini-bosses to carry must not use up the ready flag, or the next suitable
    // plane would come without one.
    bare->AddComponent<MiniBossPlaneController>();
    rig.Frames(1);
    EXPECT_TRUE(manager->bReadyToSpawn);
    GameObject* plane = rig.scene().CreateObject("Plane");
    plane->transform.SetPosition(player->shark->transform.position() + glm::vec3(0, -20, 80));
    auto* carrier = plane->AddComponent<MiniBossPlaneController>();
    carrier->miniBosses = {"Octopus"};
    MiniBossFightManager* m = manager;
    // The carrier calls this with itself as the plane, and the creature becomes that plane's
    // child. Spawning clears the ready flag, so one tick of the clock yields one creature.
    carrier->build = [this, m](GameObject* on, const std::string& name) {
        return MakeMiniBoss(rig.scene(), *m->content, *m->content->Find(name), on, on->transform.position(), 0);
    };
    rig.Frames(1);
    EXPECT_FALSE(manager->bReadyToSpawn);
    ASSERT_TRUE(carrier->spawned);
    EXPECT_EQ(carrier->spawned->transform.parent(), plane);
}

TEST_F(MiniBossTest, ItTurnsTheShortWayRoundAndAForwardFighterNeverSnaps) {
    MiniBossController* c = StillOne(60);
    c->transform().SetEulerAngles({0, 350, 0});
    const glm::vec3 p = c->transform().position();
    const float r = glm::radians(10.0f);
    // The target lies at a yaw of 10 degrees. From 350 the short way is 20 degrees through 0, the
    // long way 340 degrees back through 180, so a yaw between those two ranges means it turned the
    // wrong way.
    c->BodyLookAt(p + glm::vec3(std::sin(r), 0, std::cos(r)) * 10.0f, 30);
    const float yaw = c->transform().eulerAngles().y;
    EXPECT_TRUE(yaw > 350 || yaw < 10.5f) << yaw;

    for (bool forward : {false, true}) {
        MiniBossTemplate t = Template();
        t.bStatic = true;
        t.bFightForward = forward;
        t.health = {100000, 0};
        MiniBossController* fighter = Spawn(t, 8);
        rig.scene().Destroy(fighter->gameObject->GetComponent<MiniBossSwimLook>());  // it would take the snaps
        ASSERT_TRUE(Touch(fighter));
        const float z = fighter->transform().position().z;
        int snaps = 0;
        for (int i = 0; i < 120 * 3; i++) {
            rig.Frames(1);
            // Consuming the trigger clears it, so a snap is counted once however many frames pass.
            snaps += fighter->animator->ConsumeTrigger("bAttack") ? 1 : 0;
        }
        if (forward) {
            EXPECT_EQ(snaps, 0);
            // Three seconds of fighting must carry it forward by more than 2.5 seconds' worth of
            // pointer speed; the rest is allowance for getting up to speed.
            EXPECT_GT(fighter->transform().position().z, z + player->GetPointerSpeed() * 2.5f);
        } else {
            EXPECT_GE(snaps, 2);
            EXPECT_EQ(fighter->transform().position().z, z);
        }
        // The fight is ended by hand because Touch returns at once while bStarted is set, and the
        // second pass would then find the wrong boss.
        manager->EndFight();
        rig.scene().Destroy(fighter->gameObject);
        rig.Frames(2);
    }
}

// Starts from a complete, valid document and spoils one value at a time, so a refusal can be put
// down to that value alone.
TEST(MiniBossContentTest, AMalformedFileNamesWhatIsWrongAndTheShippedOneReads) {
    const nlohmann::json good = nlohmann::json::parse(R"({
        "fight": {"fightDuration": 15, "minAttackSpeed": 1, "maxAttackSpeed": 0.35, "addPerClick": 0.1,
                  "clickDecreaseSpeed": 0.6, "timerSizeDownSpeed": 3, "timerNormalScale": 1, "timerPulseScale": 1.3},
        "spawnTime": 45, "spawnTimeCurve": [[0, 60]], "swimDepth": [-3, 0], "scale": [1, 0],
        "templates": [{"name": "Crab", "look": 0, "health": [100, 1], "diamondRewardAmount": 2, "walkSpeed": 2,
                       "rotateSpeed": 4, "distanceToSwitch": 2, "attackRate": 1, "size": 6, "waypoints": [[0, 0, 1]]}],
        "worlds": [{"world": "Reef", "miniBosses": ["Crab"]}]})");
    MiniBossContent out;
    std::string error;
    ASSERT_TRUE(ReadMiniBossContent(good, "m.json", out, error)) << error;
    EXPECT_EQ(out.CarriedBy("Reef"), std::vector<std::string>{"Crab"});
    EXPECT_TRUE(out.CarriedBy("Elsewhere").empty());
    struct Case { const char* pointer; nlohmann::json value; const char* named; };
    // The pointer picks the value to replace and named is the text the error must contain. A world
    // that lists an unknown creature is reported by its index in the worlds list.
    const Case cases[] = {
        {"/fight/addPerClick", "lots", "addPerClick"},
        {"/templates/0/waypoints/0", nlohmann::json::array({1, 2}), "waypoints"},
        {"/templates/0/health", 100, "health"},
        {"/worlds/0/miniBosses/0", "Kraken", "worlds[0]"},
        {"/spawnTimeCurve", "soon", "spawnTimeCurve"},
    };
    for (const Case& c : cases) {
        nlohmann::json bad = good;
        bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
        error.clear();
        EXPECT_FALSE(ReadMiniBossContent(bad, "m.json", out, error)) << c.pointer;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find("m.json"), std::string::npos) << error;
    }
    nlohmann::json twice = good;
    // Template names must be unique, since worlds refer to creatures by name.
    twice["templates"].push_back(good["templates"][0]);
    EXPECT_FALSE(ReadMiniBossContent(twice, "m.json", out, error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
}
}  // namespace
