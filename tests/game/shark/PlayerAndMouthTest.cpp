/*
 * Plays the real game scene with its own prey removed and checks how a finger drag becomes shark
 * movement, and how a bite becomes score, money and animation. A drag is sampled in physics steps
 * into the player's deltaPos, which moves the pointer that the shark follows; prey near the mouth
 * is held in its objectList, pulled to the centre and removed. Tests share the singletons and
 * scene pointers fetched in SetUp, and must run frames after an input or a placement before they
 * look at the result. Many of them overwrite levels, positions or screen sizes directly to reach a
 * state quickly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTestRig.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/FoodObject.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/shark/SharkMouthProp.h"
#include "game/world/FoodSpawners.h"
#include "game/world/PreyLibrary.h"

namespace {
// The real game scene, swimming: the shark, its pointer, the spawners and the HUD.
class SwimTest : public ::testing::Test {
protected:
    GameTestRig rig;
    // Borrowed from the scene, which owns the objects; they are good as long as the scene loaded
    // in SetUp stays loaded.
    PlayerController* player = nullptr;
    SharkMouth* mouth = nullptr;
    GameCore* core = nullptr;
    void SetUp() override {
        rig.StartGame(kGameScene);
        rig.Frames(2);
        core = GameCore::instance;
        player = PlayerController::instance;
        ASSERT_NE(player, nullptr);
        mouth = player->sharkMouth;
        // An empty sea: only the prey a test puts in front of the mouth.
        rig.scene().Find("FoodSpawnGraduate")->SetActive(false);
        for (GameObject* plane : rig.scene().FindAllWithTag("Untagged"))
            if (plane->name == "FoodPlane") rig.scene().Destroy(plane);
        // Lets the deactivated spawner and the destroyed planes settle before the test body places
        // prey of its own.
        rig.Frames(1);
    }
    // Drags the finger by (dx, dy) of the screen over one physics step.
    void Drag(float dx, float dy) {
        // dx and dy are fractions of the screen, with y running down, so a negative dy is an
        // upward drag. The start is the current pointer position, so repeated drags add up and may
        // run far outside the screen.
        Input& in = rig.engine.input;
        const glm::vec2 from = in.pointerPosition;
        in.PointerMove({from.x + dx * in.screenWidth, from.y + dy * in.screenHeight});
        rig.Frames(3);
    }
    // Leaves the finger down, since a drag steers only during a touch. The three frames let the
    // first step of the touch pass, the one that does not steer, so a following Drag counts in
    // full.
    void Press(float x = 0.5f, float y = 0.6f) {
        Input& in = rig.engine.input;
        in.PointerDown({x * in.screenWidth, y * in.screenHeight});
        rig.Frames(3);
    }
    // The first letter of the name sets the size: T gives 2.01, which needs level 1, E gives 2.0,
    // which fits at level 0, and other letters give 0.02. A new name must therefore be chosen with
    // its first letter in mind.
    GameObject* PreyAhead(const char* name, float ahead = 2.0f) {
        PreyTemplate t;
        t.name = name;
        t.sizeR = name[0] == 'T' ? 2.01f : name[0] == 'E' ? 2.0f : 0.02f;
        PreyLibrary& library = rig.scene().System<PreyLibrary>();
        // Registered once per name, so a test can spawn several prey of one kind.
        if (!library.Find(name)) library.Register(t);
        const glm::vec3 at = mouth->transform().position() + player->shark->transform.forward() * ahead;
        return library.Spawn(name, nullptr, at);
    }
};
}  // namespace

TEST(SizeModel, LevelsAndWorth) {
    struct Case { float size; int level; };
    // 2.0 is the largest size listed that level 0 can eat, and 2.01 already asks for level 1.
    // Level 0 is also the answer for 900 and 0.1, so a result of 0 does not by itself mean that
    // the prey is small.
    const Case levels[] = {{2.0f, 0}, {2.01f, 1}, {2.17f, 1}, {3.0f, 6}, {900, 0}, {0.1f, 0}};
    for (const Case& c : levels) EXPECT_EQ(SharkMouthProp::GetLvlToEatThisSize(c.size), c.level) << c.size;
    // The worth is size times 18, rounded: 0.25 gives 4.5 and so 4, and 0.02 gives 0.36 and so 0.
    EXPECT_EQ(SharkMouthProp::GetMoneyAmountPerFood(0.25f), 4) << "4.5 rounds to even";
    EXPECT_EQ(SharkMouthProp::GetMoneyAmountPerFood(1.0f), 18);
    EXPECT_EQ(SharkMouthProp::GetMoneyAmountPerFood(0.02f), 0);
}

TEST_F(SwimTest, TheSteeringSampleIsTheDragOverTheScreen) {
    Press();
    EXPECT_EQ(player->deltaPos, glm::vec3(0)) << "the first step of a touch does not steer";
    Input& in = rig.engine.input;
    in.PointerMove({in.pointerPosition.x + 0.5f * in.screenWidth, in.pointerPosition.y});
    // Frames and physics steps do not line up, so the loop stops at the first frame with a sample.
    // Running on would let a later step, with the finger at rest, replace it.
    for (int i = 0; i < 4 && player->deltaPos.x == 0; i++) rig.Frames(1);  // until a physics step samples it
    EXPECT_NEAR(player->deltaPos.x, 0.5f * player->swipeMulti, 1e-4);
    in.screenWidth = 0;  // a minimized window: no sample, no NaN
    in.PointerMove({in.pointerPosition.x + 10, in.pointerPosition.y});
    // Three ticks of 1/120 s make 0.025 s, longer than one physics step of 0.02 s, so at least one
    // step runs while the width is 0. Dividing the drag by that width would put a NaN or an
    // infinity into the pointer's position.
    rig.engine.Tick(1.0 / 120);
    rig.engine.Tick(1.0 / 120);
    rig.engine.Tick(1.0 / 120);
    EXPECT_FALSE(std::isnan(player->pointer->transform.position().x));
}

TEST_F(SwimTest, ThePointerStaysInItsBoundsForWildDrags) {
    Press();
    // Uneven drags far larger than the screen, in changing directions, so that clamping is tried
    // on several sides before the bounds are read.
    for (int i = 0; i < 40; i++) Drag(i % 2 ? 3.0f : -2.5f, i % 3 ? -4.0f : 5.0f);
    glm::vec2 xr, yr;
    player->PointerBounds(xr, yr);
    // Now the same push to the right and up, thirty times over, to hold the pointer against one
    // corner. In xr and yr, x is the lower limit and y the upper one.
    for (int i = 0; i < 30; i++) {
        Drag(5, -5);
        const glm::vec3 p = player->pointer->transform.position();
        ASSERT_GE(p.x, xr.x - 1e-4f);
        ASSERT_LE(p.x, xr.y + 1e-4f);
        ASSERT_GE(p.y, yr.x - 1e-4f);
        ASSERT_LE(p.y, yr.y + 1e-4f);
    }
}

TEST_F(SwimTest, NearTheSurfaceAnUpwardDragDoesNotLiftThePointer) {
    // Both are put near the surface by hand; z is kept so that the shark's lead over its
    // surroundings does not change.
    player->shark->transform.SetPosition({0, 0.5f, player->shark->transform.position().z});
    player->pointer->transform.SetPosition({0, 1.0f, player->pointer->transform.position().z});
    const float before = player->pointer->transform.position().y;
    const float z0 = player->pointer->transform.position().z;
    Press();
    Drag(0, -0.3f);  // upward on the screen
    // A pointer that merely stopped would fail here: near the surface an upward drag has to end in
    // a lower position.
    EXPECT_LT(player->pointer->transform.position().y, before) << "it sinks instead";
    EXPECT_GT(player->pointer->transform.position().z, z0) << "while going on forward";
}

TEST_F(SwimTest, CameraSitsBehindByItsLevelOffset) {
    // The first value is the base offset and the second the extra per size level: 10 + 0.1 x 20
    // puts the camera 12 behind the shark.
    player->camPosZProperties = {-10, 0.1f};
    core->sizeAttribute->currentLvl = 20;
    rig.Frames(1);
    EXPECT_NEAR(player->shark->transform.position().z - player->camera->transform.position().z, 12.0f, 1e-3);
}

TEST_F(SwimTest, EatsWhatFitsAndRefusesWhatDoesNot) {
    // Level 0 makes the two sizes differ in outcome: 2.0 is eaten, 2.01 is refused.
    core->sizeAttribute->currentLvl = 0;
    const int money = core->moneyAmount();
    const float score = core->levelManager->score;
    // Handles rather than raw pointers, because the eaten prey is destroyed during the test and a
    // handle then tests as false.
    Handle<GameObject> fits(PreyAhead("Edible", 0.3f));
    Handle<GameObject> big(PreyAhead("TooBig", 0.3f));
    rig.Frames(3);
    EXPECT_EQ(mouth->foodEaten, 1);
    EXPECT_EQ(mouth->foodRefused, 1);
    EXPECT_FLOAT_EQ(core->levelManager->score, score + 1) << "experience comes at once";
    EXPECT_EQ(core->moneyAmount(), money) << "coins wait for the popup";
    // Long enough for the popup to finish and for the prey to be drawn in and removed; both are
    // checked below.
    rig.Seconds(0.6);
    EXPECT_EQ(core->moneyAmount(), money + 36) << "2.0 x 18 once the popup finishes";
    EXPECT_FALSE(fits) << "pulled in and removed";
    EXPECT_TRUE(big) << "too big stays";
}

TEST_F(SwimTest, APreyIsPaidForOnceAndVirtualEatPaysAtLeastTwo) {
    GameObject* tiny = PreyAhead("Speck", 0.3f);
    auto* food = tiny->GetComponent<FoodObject>();
    const int money = core->moneyAmount();
    rig.Frames(2);
    // The contact has already claimed this prey. If the virtual bite counted again, foodEaten
    // would be 2 and its minimum pay of 2 would show in the money.
    mouth->VirtualEat(food);  // a second path reaching the same prey in the same frame
    rig.Seconds(0.6);
    EXPECT_EQ(mouth->foodEaten, 1);
    EXPECT_EQ(core->moneyAmount(), money) << "0.02 x 18 rounds to 0 by contact";
    // 30 ahead is out of the mouth's reach, so the payment can come from VirtualEat alone. The
    // worth rounds to 0 and is raised to 2.
    GameObject* other = PreyAhead("Speck", 30);
    mouth->VirtualEat(other->GetComponent<FoodObject>());
    rig.Seconds(0.6);
    EXPECT_EQ(core->moneyAmount(), money + 2) << "a virtual bite of nothing pays 2";
}

TEST_F(SwimTest, RecentringKeepsEverythingWhereItWasRelativeToTheShark) {
    auto* recentre = rig.scene().FindComponent<GlobalZController>();
    ASSERT_NE(recentre, nullptr);
    rig.Seconds(2);
    // Puts the limit half a unit behind the pointer, so the next frame finds it crossed without a
    // long swim.
    recentre->rangeZ = player->pointer->transform.position().z - 0.5f;
    // Distances to the shark are recorded before the shift, since absolute positions are expected
    // to jump.
    const glm::vec3 shark = player->shark->transform.position();
    const glm::vec3 lead = player->pointer->transform.position() - shark;
    const glm::vec3 cam = player->camera->transform.position() - shark;
    auto* spawner = rig.scene().FindComponent<FoodSpawnManagerGraduate>();
    const float spawnLead = spawner->spawnZ - shark.z;
    rig.Frames(1);
    EXPECT_EQ(player->currentState, SharkState::WorldTransition);
    // The shift comes some time after the transition state begins, so the loop waits for the
    // counter but gives up after 60 frames.
    for (int i = 0; i < 60 && recentre->shifts == 0; i++) rig.Frames(1);
    ASSERT_EQ(recentre->shifts, 1);
    const glm::vec3 now = player->shark->transform.position();
    // The shark keeps swimming while it waits, so the test leaves 5 units of slack here and 1 unit
    // in the comparisons below.
    EXPECT_LT(now.z, shark.z - recentre->rangeZ + 5);
    EXPECT_NEAR(glm::length(player->pointer->transform.position() - now - lead), 0, 1.0f);
    EXPECT_NEAR(glm::length(player->camera->transform.position() - now - cam), 0, 1.0f);
    EXPECT_NEAR(spawner->spawnZ - now.z, spawnLead, 1.0f);
    rig.Seconds(0.2);
    EXPECT_EQ(player->currentState, SharkState::Default) << "and the shark swims on";
}

TEST_F(SwimTest, ASlowFrameKeepsTheDragOfItsFirstStep) {
    Press();
    Input& in = rig.engine.input;
    in.PointerMove({in.pointerPosition.x + 0.4f * in.screenWidth, in.pointerPosition.y});
    // One tick of 0.08 s holds four steps of 0.02 s. The 0.4 drag is shared among them, so
    // deltaPos ends at 0.1 x swipeMulti; if the last step took its own reading of a resting finger
    // it would end at 0.
    rig.engine.Tick(0.08);  // four physics steps in one frame; only the first sees the finger move
    EXPECT_NEAR(player->deltaPos.x, 0.4f * player->swipeMulti / 4, 1e-4)
        << "the drag is spread over the frame's steps instead of being wiped by the later ones";
}

TEST_F(SwimTest, HeldPreyArePulledToTheMouthWhateverTheyHangFrom) {
    // Three prey in the mouth at once, then moved away: one stays on the mouth, one is handed to a
    // turned and scaled carrier far off, one is let go into the world. Each is drawn in to the mouth's
    // centre, getting close before it is removed.
    GameObject* carrier = rig.scene().CreateObject("Carrier");
    // Offset, turn and scale together make local and world positions differ strongly, so a pull
    // worked out in the wrong space would send this prey astray.
    carrier->transform.SetLocalPosition({40, 5, 10});
    carrier->transform.SetLocalEulerAngles({0, 90, 30});
    carrier->transform.SetLocalScale({2, 2, 2});
    Handle<GameObject> held[3];
    for (auto& h : held) h = Handle<GameObject>(PreyAhead("Speck", 0.3f));
    // Biting takes a few frames; the limit of 12 keeps a prey that is missed from hanging the
    // test, and the assert below then reports it.
    for (int i = 0; i < 12 && mouth->objectList.size() < 3; i++) rig.Frames(1);
    ASSERT_EQ(mouth->objectList.size(), 3u) << "all bitten";
    held[1]->SetParent(carrier, true);
    held[2]->SetParent(nullptr, true);
    const glm::vec3 centre = mouth->mouthCenter->transform.position();
    // The distances are 6, about 5.4 and 5, all beyond the 2.0 checked at the end, so a prey that
    // vanished without being pulled in would fail.
    const glm::vec3 away[3] = {{6, 0, 0}, {-5, 2, 0}, {0, -4, 3}};
    for (int i = 0; i < 3; i++) held[i]->transform.SetPosition(centre + away[i]);
    float closest[3] = {1e9f, 1e9f, 1e9f};
    for (int frame = 0; frame < 60; frame++) {
        rig.Frames(1);
        // A prey may go at any frame, so its handle is tested before its position is read, and the
        // nearest distance seen so far is kept for after it is gone.
        for (int i = 0; i < 3; i++)
            if (held[i])
                closest[i] = std::min(closest[i], glm::length(held[i]->transform.position() -
                                                              mouth->mouthCenter->transform.position()));
    }
    for (int i = 0; i < 3; i++) {
        EXPECT_FALSE(held[i]) << i << " reached the mouth";
        EXPECT_LT(closest[i], 2.0f) << i << " was seen close to the mouth before it went";
    }
    EXPECT_TRUE(mouth->objectList.empty());
}

TEST_F(SwimTest, TheAnimatorHearsTheMouthsAndTheSpeedsLook) {
    Animator* look = player->animator;
    ASSERT_NE(look, nullptr);
    // Player and mouth each hold an animator pointer of their own; the checks below read one
    // animator and so need both to point to it.
    ASSERT_EQ(mouth->animator, look);
    rig.Frames(2);
    EXPECT_FALSE(look->GetBool("isAttacking")) << "an empty mouth";
    GameObject* prey = PreyAhead("Speck", 0.3f);
    for (int i = 0; i < 12 && mouth->objectList.empty(); i++) rig.Frames(1);
    ASSERT_EQ(mouth->objectList.size(), 1u) << "bitten";
    // Moved 8 units off so that the pull lasts beyond the six frames before the check; left at the
    // mouth it might be swallowed by then.
    prey->transform.SetPosition(mouth->mouthCenter->transform.position() + glm::vec3(8, 0, 0));
    rig.Frames(6);
    EXPECT_TRUE(look->GetBool("isAttacking")) << "holding a prey";
    rig.Seconds(0.5);
    EXPECT_FALSE(look->GetBool("isAttacking")) << "swallowed";
    // The bite's own flag is put back by the mouth's next step, as before, not left for the bite.
    player->Attack();
    EXPECT_TRUE(look->GetBool("isAttacking"));
    rig.Frames(6);
    EXPECT_FALSE(look->GetBool("isAttacking"));

    // The repeated first entry covers a frame in which nothing changes, and the last one a return
    // to rushing after a slow spell.
    const struct { bool rush; float speed; } speeds[] = {{true, 3}, {true, 3}, {false, 1}, {true, 3}};
    for (const auto& c : speeds) {
        player->bRush = c.rush;
        rig.Frames(1);
        EXPECT_EQ(look->GetFloat("SpeedMultiplier"), c.speed) << c.rush;
    }
    // A shark swapped for another gets its look at once.
    auto* other = rig.scene().CreateObject("OtherShark")->AddComponent<Animator>();
    // Both pointers must be swapped, or the mouth would go on setting its flag on the old shark.
    player->animator = other;
    mouth->animator = other;
    rig.Frames(1);
    // bRush is still true from the last case, hence 3. The default of -1 shows up if the new
    // animator was not given a speed at all.
    EXPECT_EQ(other->GetFloat("SpeedMultiplier", -1), 3);
}

TEST_F(SwimTest, OnlyATouchThatBeginsOnTheOpenWaterSteers) {
    UiSystem& ui = rig.scene().System<UiSystem>();
    // ASSERT needs a function returning void, so a missing widget is reported with EXPECT and the
    // lambda falls back to the screen's origin instead of using a null pointer.
    auto centreOf = [&](const char* widget) {
        GameObject* o = ui.Find(widget);
        EXPECT_NE(o, nullptr) << widget;
        return o ? o->GetComponent<RectTransform>()->ScreenRect().center() : glm::vec2(0);
    };
    Input& in = rig.engine.input;
    const glm::vec2 screen(in.screenWidth, in.screenHeight);
    // `window`: the level-up window is open while the finger goes down.
    struct Case { const char* where; bool window; bool steers; };
    const Case cases[] = {{"SizeUpgradeButton", false, false},   {"SpeedUpgradeButton", false, false},
                          {"StrengthUpgradeButton", false, false}, {"LevelUpButton", false, false},
                          {"LevelUpCard", true, false},            {"backdrop", true, false},
                          {"water", false, true},                  {"water beside the cards", false, true}};
    for (const Case& c : cases) {
        LevelManager* level = core->levelManager;
        // One point above the threshold of the current level, set again for each case so that the
        // button is there both as a touch target and as the way to open the window.
        level->SetScoreProperty(level->Threshold(level->currentLVL) + 1);  // the level-up button shows
        rig.Frames(2);
        if (c.window) {
            ASSERT_TRUE(rig.Tap("LevelUpButton"));
            rig.Seconds(1);
        }
        // The starting point for open water; the other cases replace it. The backdrop is touched
        // near the top edge, at 4% of the height, and the last case a quarter of the screen above
        // the middle card.
        glm::vec2 at = screen * glm::vec2(0.5f, 0.45f);
        if (std::string(c.where) == "backdrop") at = screen * glm::vec2(0.5f, 0.04f);
        else if (std::string(c.where) == "water beside the cards") at = centreOf("SpeedUpgradeButton") - glm::vec2(0, 0.25f * screen.y);
        else if (std::string(c.where) != "water") at = centreOf(c.where);
        in.PointerDown(at);
        rig.Frames(3);
        // Sideways over the screen, across whatever lies there; the shark only follows a steering touch.
        float steered = 0;
        // Twelve moves of 2% carry the finger 24% of the width. The largest sample is kept because
        // a single one may be 0, and a touch that began on a widget must not start steering once
        // it slides off.
        for (int i = 1; i <= 12; i++) {
            in.PointerMove(at + glm::vec2(0.02f * static_cast<float>(i) * screen.x, 0));
            rig.Frames(3);
            steered = std::max(steered, std::abs(player->deltaPos.x));
        }
        EXPECT_EQ(steered > 0, c.steers) << c.where;
        // Lifting the finger ends this touch, so the next case is judged by where its own touch
        // begins.
        in.PointerUp(in.pointerPosition);
        rig.Frames(3);
        if (c.window) {
            level->OnCloseWindowButtonClick();
            rig.Seconds(1);
        }
    }
}

TEST_F(SwimTest, TheWholeSharkStaysAboveTheUpgradeCards) {
    UiSystem& ui = rig.scene().System<UiSystem>();
    Input& in = rig.engine.input;
    struct Shape { int width, height; };
    const Shape shapes[] = {{360, 640}, {390, 844}, {430, 932}, {540, 960}};
    enum Pose { Rest, Dive, Climb };
    struct Case { Pose pose; int sizeLevel; };
    const Case cases[] = {{Rest, 0}, {Dive, 0}, {Climb, 0}, {Rest, 40}, {Dive, 40}};
    // Read once before the loops, since the dives and climbs below move the pointer away from it.
    const float restDepth = player->pointer->transform.position().y;
    for (const Shape& shape : shapes)
        for (const Case& c : cases) {
            // The input and the camera keep separate screen sizes. Both must change together, or
            // drags and projected points would refer to different screens.
            in.screenWidth = shape.width;
            in.screenHeight = shape.height;
            player->cam->pixelWidth = shape.width;
            player->cam->pixelHeight = shape.height;
            core->sizeAttribute->currentLvl = c.sizeLevel;
            // Undoes the depth left by the previous case; z is kept, so the pair stays where it
            // has swum to.
            for (GameObject* o : {player->pointer, player->shark}) {  // back at the depth the game starts at
                const glm::vec3 p = o->transform.position();
                o->transform.SetPosition({0, restDepth, p.z});
            }
            if (c.pose != Rest) {
                in.PointerDown({0.5f * shape.width, 0.4f * shape.height});
                rig.Frames(3);
                // Ten drags of 0.3 make three screen heights, enough to press the pointer against
                // its vertical limit.
                for (int i = 0; i < 10; i++) Drag(0, c.pose == Dive ? 0.3f : -0.3f);  // down the screen dives
            }
            // Gives the shark time to follow the pointer and the camera time to take up the new
            // size level before anything is measured.
            rig.Seconds(1.5);
            // The cards' tops, their corner markers included, and the lowest drawn point of the shark.
            float cardsTop = static_cast<float>(shape.height);
            for (const char* card : {"Size", "Speed", "Strength"})
                for (const std::string part : {"UpgradeButton", "UpgradeArrow"}) {
                    // The part is a std::string so that + joins the names; two C strings could not
                    // be added.
                    GameObject* o = ui.Find(card + part);
                    ASSERT_NE(o, nullptr) << card << part;
                    // Screen y runs down, so the smallest min.y is the highest edge of the cards
                    // and markers.
                    cardsTop = std::min(cardsTop, o->GetComponent<RectTransform>()->ScreenRect().min.y);
                }
            float sharkBottom = 0, sharkTop = static_cast<float>(shape.height);
            std::vector<MeshRenderer*> parts;
            player->shark->GetComponentsInChildren(parts);
            ASSERT_FALSE(parts.empty());
            for (MeshRenderer* r : parts) {
                if (!r->mesh) continue;
                // Each mesh part has a transform of its own, so its vertices go through that
                // matrix first; the w of 1 makes its translation count. Measuring vertices instead
                // of an origin catches fins and tail as they are drawn.
                const glm::mat4 toWorld = r->transform().LocalToWorld();
                for (const Vertex& v : r->mesh->vertices) {
                    const float y = player->cam->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(v.position, 1))).y;
                    sharkBottom = std::max(sharkBottom, y);
                    sharkTop = std::min(sharkTop, y);
                }
            }
            // The pose is printed as its number: 0 for Rest, 1 for Dive, 2 for Climb.
            const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " pose " +
                                     std::to_string(c.pose) + " size level " + std::to_string(c.sizeLevel);
            EXPECT_LT(sharkBottom, cardsTop) << what;
            EXPECT_GT(sharkTop, 0.0f) << what << ": and on the screen";
            if (c.pose != Rest) {
                // Ends the touch and lets the shark level out before the next case resets the
                // depth.
                in.PointerUp(in.pointerPosition);
                rig.Seconds(1.5);
            }
        }
}
