/*
 * Opens the debug panel by its gestures and presses its buttons, checking that they do the same as
 * the text commands. A button passes a command to the runner, which returns an error text that is
 * empty on success, and the panel shows the outcome as its status. The panel starts closed, so
 * tests that tap its buttons open it first. Two rigs running side by side allow the saves from
 * buttons and commands to be compared.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/GameTestRig.h"
#include "game/bonus/DoubleMoney.h"
#include "game/core/GameCore.h"
#include "game/core/GameAttribute.h"
#include "game/core/LevelManager.h"
#include "game/debug/DebugCommands.h"
#include "game/debug/DebugPanel.h"

namespace {
struct PanelRig : GameTestRig {
    PanelRig() {
        StartGame(kGameScene);
        Frames(1);
    }
    DebugPanel* panel() { return scene().FindComponent<DebugPanel>(); }
    // A finger held at a window point (pixels) for that many frames.
    void Hold(glm::vec2 at, int frames) {
        engine.input.PointerDown(at);
        Frames(frames);
        // The frame after the release lets the game see the finger lifted before the test goes on.
        engine.input.PointerUp(at);
        Frames(1);
    }
};
}  // namespace

TEST(DebugPanel, OpensOnlyOnPurpose) {
    // Holds are given in frames at 120 per second: 360 are 3 seconds, 240 are 2. The window points
    // put the same hold in the left corner, the middle and the right corner, and the first one
    // alone may open the panel.
    struct Case { const char* what; std::function<void(PanelRig&)> act; bool opens; };
    const Case cases[] = {
        {"F1", [](PanelRig& r) { r.engine.input.debugKeyDown = true; r.Frames(1); }, true},
        {"four fingers", [](PanelRig& r) { r.engine.input.touchCount = 4; r.Frames(1); }, true},
        {"three fingers", [](PanelRig& r) { r.engine.input.touchCount = 3; r.Frames(1); }, false},
        {"3 s in the top-left corner", [](PanelRig& r) { r.Hold({20, 20}, 360); }, true},
        {"a tap in the corner", [](PanelRig& r) { r.Hold({20, 20}, 12); }, false},
        {"2 s in the corner", [](PanelRig& r) { r.Hold({20, 20}, 240); }, false},
        {"3 s in the middle", [](PanelRig& r) { r.Hold({270, 480}, 360); }, false},
        {"3 s in the top-right corner", [](PanelRig& r) { r.Hold({520, 20}, 360); }, false},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so that a panel opened by one gesture can't make the next one
        // look successful.
        PanelRig rig;
        ASSERT_NE(rig.panel(), nullptr);
        EXPECT_FALSE(rig.panel()->isOpen());
        c.act(rig);
        EXPECT_EQ(rig.panel()->isOpen(), c.opens) << c.what;
    }
    // A finger that wanders off during the hold starts over.
    PanelRig rig;
    rig.engine.input.PointerDown({20, 20});
    rig.Frames(200);
    rig.engine.input.PointerMove({40, 40});
    // Both stretches together make 400 frames, more than the 360 that opened the panel above, so
    // it stays closed just because the move restarted the count.
    rig.Frames(200);
    EXPECT_FALSE(rig.panel()->isOpen()) << "moved: the hold began again at the new point";
    // Now 320 frames at the new point, about 2.7 seconds, which is enough although 2 seconds were
    // not.
    rig.Frames(120);
    EXPECT_TRUE(rig.panel()->isOpen());
}

TEST(DebugPanel, ButtonsRunTheRunnersCommands) {
    PanelRig viaButtons, viaCommands;
    viaButtons.panel()->Open();
    for (const char* button : {"DebugCoinsButton", "DebugGemsButton", "DebugLevelButton", "DebugSizeTenButton",
                               "DebugRewardProfit2xButton"})
        ASSERT_TRUE(viaButtons.Tap(button)) << button;
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"money", "1000"}, {"gems", "100"}, {"level", "1"}, {"attribute", "Size", "10"},
          {"reward", "Profit2x"}})
        ASSERT_EQ(DebugCommands::Run(viaCommands.engine, words), "");
    // The same save either way, key for key (the stored moments aside, which follow the wall clock).
    auto saved = [](MemoryStore& store) {
        std::map<std::string, std::string> out;
        // Type and all the value fields are joined into one string, so a key saved with the right
        // number but the wrong type also differs.
        for (const auto& [key, v] : store.All())
            out[key] = std::to_string(static_cast<int>(v.type)) + ":" + std::to_string(v.intValue) + ":" +
                       std::to_string(v.floatValue) + ":" + v.stringValue;
        return out;
    };
    const auto a = saved(viaButtons.store), b = saved(viaCommands.store);
    for (const char* key : {"money", "diamonds", "LVL", "Size"}) {
        ASSERT_TRUE(a.count(key)) << key;
        // A key absent on the command side is compared as "missing", which gives a readable
        // failure where at() would throw.
        EXPECT_EQ(a.at(key), b.count(key) ? b.at(key) : "missing") << key;
    }
    GameCore* core = GameCore::instance;
    EXPECT_EQ(core->moneyAmount(), 1000);
    EXPECT_EQ(core->levelManager->currentLVL, 1);
    EXPECT_EQ(core->sizeAttribute->currentLvl, 10);
    ASSERT_NE(core->runtime2xMoney, nullptr);
    EXPECT_TRUE(core->runtime2xMoney->bStarted) << "the reward's owner granted it";
    EXPECT_EQ(viaButtons.panel()->status(), "done: reward Profit2x");
}

TEST(DebugPanel, ClockJumpsMoveTheLocalClock) {
    PanelRig rig;
    rig.panel()->Open();
    const int64_t before = rig.clock.NowTicks();
    ASSERT_TRUE(rig.Tap("DebugClockHourButton"));
    EXPECT_EQ(rig.clock.NowTicks() - before, 3600 * kTicksPerSecond);
    // Neither refused command may move the clock: a word is no number, and 1e30 is far too large a
    // jump. The difference is therefore still one hour afterwards.
    EXPECT_NE(DebugCommands::Run(rig.engine, {"clock", "soon"}), "");
    EXPECT_NE(DebugCommands::Run(rig.engine, {"clock", "1e30"}), "") << "a jump past a century is refused";
    EXPECT_EQ(rig.clock.NowTicks() - before, 3600 * kTicksPerSecond);
}

TEST(DebugPanel, SpawnButtonCyclesTheTemplates) {
    PanelRig rig;
    DebugPanel* p = rig.panel();
    p->Open();
    const std::string first = p->spawnTemplate();
    ASSERT_TRUE(rig.Tap("DebugSpawnPrevButton"));
    // One step back from the first template lands on the last, and one step forward returns to the
    // first.
    EXPECT_EQ(p->spawnTemplate(), "FlyBonus") << "the list wraps round";
    ASSERT_TRUE(rig.Tap("DebugSpawnNextButton"));
    EXPECT_EQ(p->spawnTemplate(), first);
    // Counted after the template buttons, so the increase comes from the spawn.
    const size_t objects = rig.scene().Objects().size();
    ASSERT_TRUE(rig.Tap("DebugSpawnButton"));
    EXPECT_EQ(p->status(), "done: spawn " + first + " 6");
    EXPECT_GT(rig.scene().Objects().size(), objects);
}

// The first button just asks. Cancelling has to leave the stored coins alone, and only the confirm
// button empties the store and restarts the game.
TEST(DebugPanel, DeletingTheSaveAsksFirstAndStartsAfresh) {
    PanelRig rig;
    rig.panel()->Open();
    ASSERT_TRUE(rig.Tap("DebugCoinsButton"));
    ASSERT_TRUE(rig.Tap("DebugDeleteSaveButton"));
    EXPECT_TRUE(rig.panel()->confirming());
    ASSERT_TRUE(rig.Tap("DebugDeleteCancelButton"));
    EXPECT_FALSE(rig.panel()->confirming());
    EXPECT_EQ(rig.store.GetInt("money"), 1000) << "kept";
    ASSERT_TRUE(rig.Tap("DebugDeleteSaveButton"));
    ASSERT_TRUE(rig.Tap("DebugDeleteConfirmButton"));
    // The change of scene happens in the frames after the tap. The store is checked after them,
    // since the scene being left could still have saved into it.
    rig.Frames(2);
    EXPECT_EQ(rig.scene().buildIndex, kStartupScene);
    EXPECT_TRUE(rig.store.All().empty()) << "nothing written on the way out survives";
    EXPECT_TRUE(rig.Shown("TermsWindow")) << "a first launch again";
}
