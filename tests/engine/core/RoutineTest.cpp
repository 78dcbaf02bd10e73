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
    Run(10);
    EXPECT_TRUE(Has("scaled"));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsForever) {
    engine.time.timeScale = 0.0f;
    runner->StartRoutine(runner->Waits(0.05));
    Run(100);
    EXPECT_FALSE(Has("scaled"));
    engine.time.timeScale = 1.0f;
    Run(6);
    EXPECT_TRUE(Has("scaled"));
}

TEST_F(RoutineTest, NestedRoutineAndWaitUntil) {
    runner->StartRoutine(runner->Parent());
    runner->StartRoutine(runner->Until());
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
    runner->SetEnabled(true);
    Run(20);
    EXPECT_FALSE(Has("scaled"));
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}
