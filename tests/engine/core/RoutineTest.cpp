/*
 * Checks how component routines start, wait, nest and stop as the engine is ticked by hand.
 * Coroutines write words to a log on their own component, and the tests compare that log and the
 * running count after a chosen number of ticks. The fixture's tests share a one-object scene
 * setup, while the last test builds its own engine so that routines can stop and start each other
 * in mid-tick.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

namespace {
struct Runner : Component {
    std::vector<std::string> log;
    Routine Waits(double s) {
        log.push_back("begin");
        co_await WaitSeconds(s);
        log.push_back("scaled");
    }
    Routine Real(double s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Routine Child() {
        co_await NextFrame();
        log.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    bool flag = false;
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
};

// GoogleTest builds a new fixture for each test, so a changed timeScale, flag or log needs no
// resetting.
class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Runner* runner = nullptr;
    void SetUp() override {
        engine.RegisterScene(0, "t", [](Scene& s) { s.CreateObject("r")->AddComponent<Runner>(); });
        engine.LoadScene(0);
        engine.Tick(0.01);
        runner = engine.ActiveScene()->Find("r")->GetComponent<Runner>();
    }
    void Run(int frames, double dt = 0.01) {
        for (int i = 0; i < frames; i++) engine.Tick(dt);
    }
    bool Has(const std::string& s) const {
        return std::find(runner->log.begin(), runner->log.end(), s) != runner->log.end();
    }
};
}  // namespace

TEST_F(RoutineTest, StartRunsToFirstWaitAtOnce) {
    runner->StartRoutine(runner->Waits(0.1));
    EXPECT_TRUE(Has("begin"));
    EXPECT_FALSE(Has("scaled"));
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealWaitDoesNot) {
    engine.time.timeScale = 0.5f;
    runner->StartRoutine(runner->Waits(0.1));
    runner->StartRoutine(runner->Real(0.1));
    Run(12);  // 0.12 s real, 0.06 s scaled
    EXPECT_TRUE(Has("real"));
    EXPECT_FALSE(Has("scaled"));
    // Now 22 ticks have passed: 22 x 0.01 x 0.5 = 0.11 s scaled, just past the 0.1 s wait.
    Run(10);
    EXPECT_TRUE(Has("scaled"));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsForever) {
    engine.time.timeScale = 0.0f;
    runner->StartRoutine(runner->Waits(0.05));
    Run(100);
    EXPECT_FALSE(Has("scaled"));
    engine.time.timeScale = 1.0f;
    // Six ticks give 0.06 s against a 0.05 s wait, so the result does not hang on how five steps
    // of 0.01 round.
    Run(6);
    EXPECT_TRUE(Has("scaled"));
}

TEST_F(RoutineTest, NestedRoutineAndWaitUntil) {
    runner->StartRoutine(runner->Parent());
    runner->StartRoutine(runner->Until());
    // A single tick must finish the child and also resume the parent awaiting it, with no extra
    // frame between them.
    Run(1);
    EXPECT_TRUE(Has("child"));
    EXPECT_TRUE(Has("parent"));
    EXPECT_FALSE(Has("until"));
    runner->flag = true;
    Run(1);
    EXPECT_TRUE(Has("until"));
}

TEST_F(RoutineTest, DisablingTheOwnerStopsItsRoutines) {
    runner->StartRoutine(runner->Waits(0.05));
    runner->SetEnabled(false);
    // Enabled again before any tick, so the missing "scaled" shows that disabling ends the routine
    // and does not merely pause it.
    runner->SetEnabled(true);
    Run(20);
    EXPECT_FALSE(Has("scaled"));
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

namespace {
// Routines of one component that reach into each other while they are being ticked.
struct Meddler : Component {
    std::vector<std::string> log;
    RoutineId victim = 0;
    Routine Steady(std::string name) {
        for (;;) {
            log.push_back(name);
            co_await NextFrame();
        }
    }
    Routine Quick() {
        log.push_back("quick");
        co_return;
    }
    // On its first tick it stops `victim`, starts one that ends at once and one that waits a frame.
    Routine Meddle() {
        // This wait gives the test time to store `victim`, which is only known after this routine
        // has been started.
        co_await NextFrame();
        StopRoutine(victim);
        StartRoutine(Quick());
        StartRoutine(Steady("late"));
        log.push_back("meddled");
        // Looping keeps this routine alive, so it still counts as running in the later checks.
        for (;;) co_await NextFrame();
    }
};
}  // namespace

TEST(RoutineSweep, RoutinesStoppedStartedOrEndedDuringATickAreSettledOnceItEnds) {
    Engine engine;
    Meddler* m = nullptr;
    engine.RegisterScene(0, "t", [&](Scene& s) { m = s.CreateObject("m")->AddComponent<Meddler>(); });
    engine.LoadScene(0);
    engine.Tick(0.01);
    m->StartRoutine(m->Meddle());
    m->victim = m->StartRoutine(m->Steady("victim"));  // ticks after the meddler
    const RoutineId quick = m->StartRoutine(m->Quick());
    EXPECT_FALSE(m->IsRoutineRunning(quick)) << "ended at once";
    EXPECT_EQ(m->RunningRoutineCount(), 2u);
    // Drops the "victim" and "quick" entries written while the routines were being started.
    m->log.clear();
    engine.Tick(0.01);
    // The victim was stopped before its turn this frame; the two started run to their first wait
    // at once, and the late one then waits for the next frame.
    EXPECT_EQ(m->log, (std::vector<std::string>{"quick", "late", "meddled"}));
    EXPECT_FALSE(m->IsRoutineRunning(m->victim));
    EXPECT_EQ(m->RunningRoutineCount(), 2u) << "the meddler and the late one";
    m->log.clear();
    for (int i = 0; i < 3; i++) engine.Tick(0.01);
    EXPECT_EQ(m->log, (std::vector<std::string>{"late", "late", "late"})) << "the stopped one never comes back";
    m->StopAllRoutines();
    engine.Tick(0.01);
    EXPECT_EQ(m->RunningRoutineCount(), 0u);
}
