#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Engine.h"

namespace {
std::vector<std::string> calls;

class Probe : public Component {
public:
    std::string tagName;
    explicit Probe(std::string t) : tagName(std::move(t)) {}
    void Wake() override { calls.push_back(tagName + ".Wake"); }
    void OnEnable() override { calls.push_back(tagName + ".OnEnable"); }
    void Start() override { calls.push_back(tagName + ".Start"); }
    void Update() override { calls.push_back(tagName + ".Update"); }
    void AfterUpdate() override { calls.push_back(tagName + ".AfterUpdate"); }
    void OnDisable() override { calls.push_back(tagName + ".OnDisable"); }
    void OnRemoved() override { calls.push_back(tagName + ".OnRemoved"); }
};

struct Counter : Component {
    int steps = 0;
    int updates = 0;
    void PhysicsStep() override { steps++; }
    void Update() override { updates++; }
};

size_t IndexOf(const std::string& call) {
    for (size_t i = 0; i < calls.size(); i++)
        if (calls[i] == call) return i;
    return SIZE_MAX;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
    Scene* Load(std::function<void(Scene&)> build) {
        engine.RegisterScene(0, "test", std::move(build));
        engine.LoadScene(0);
        engine.Tick(0.01);
        return engine.ActiveScene();
    }
};
}  // namespace

TEST_F(LifecycleTest, EveryComponentWakesBeforeAnyStartsAndAfterUpdateFollowsUpdate) {
    Load([](Scene& s) {
        s.CreateObject("a")->AddComponent<Probe>("a");
        s.CreateObject("b")->AddComponent<Probe>("b");
    });
    ASSERT_NE(IndexOf("a.Wake"), SIZE_MAX);
    EXPECT_LT(IndexOf("b.Wake"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("b.Update"), IndexOf("a.AfterUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    Scene* scene = Load([](Scene& s) {
        auto* o = s.CreateObject("sleeper");
        o->AddComponent<Probe>("z");
        o->SetActive(false);
    });
    EXPECT_EQ(IndexOf("z.Wake"), SIZE_MAX);
    scene->Find("sleeper")->SetActive(true);
    EXPECT_NE(IndexOf("z.Wake"), SIZE_MAX);
    engine.Tick(0.01);
    EXPECT_NE(IndexOf("z.Start"), SIZE_MAX);
    scene->Find("sleeper")->SetActive(false);
    EXPECT_NE(IndexOf("z.OnDisable"), SIZE_MAX);
}

TEST_F(LifecycleTest, RemovalHappensAtEndOfFrameOrAfterDelay) {
    Scene* scene = Load([](Scene& s) {
        s.CreateObject("now")->AddComponent<Probe>("now");
        s.CreateObject("later")->AddComponent<Probe>("later");
    });
    GameObject* now = scene->Find("now");
    Handle<GameObject> nowHandle(now);
    Handle<GameObject> later(scene->Find("later"));
    scene->Destroy(now);
    EXPECT_TRUE(nowHandle) << "still there until the frame ends";
    scene->Destroy(later.Get(), 0.5f);
    engine.Tick(0.01);
    EXPECT_FALSE(nowHandle);
    EXPECT_NE(IndexOf("now.OnRemoved"), SIZE_MAX);
    EXPECT_TRUE(later);
    for (int i = 0; i < 60; i++) engine.Tick(0.01);
    EXPECT_FALSE(later);
}

TEST_F(LifecycleTest, DestroyedSubscriberIsNeverCalled) {
    Event<int> event;
    int heard = 0;
    Scene* scene = Load([&](Scene& s) { s.CreateObject("listener")->AddComponent<Counter>(); });
    auto* listener = scene->Find("listener")->GetComponent<Counter>();
    // Owner-checked subscription kept alive on purpose: the owner's death alone must silence it.
    Subscription sub = event.Subscribe(listener, [&](int v) { heard += v; });
    event.Invoke(2);
    EXPECT_EQ(heard, 2);
    scene->Destroy(listener->gameObject);
    engine.Tick(0.01);
    event.Invoke(5);
    EXPECT_EQ(heard, 2);

    Subscription scoped = event.Subscribe([&](int v) { heard += v; });
    scoped.Reset();
    event.Invoke(7);
    EXPECT_EQ(heard, 2);
}

TEST_F(LifecycleTest, SubscriberRemovedDuringRaiseIsSkipped) {
    Event<> event;
    int second = 0;
    Subscription b;
    Subscription a = event.Subscribe([&] { b.Reset(); });
    b = event.Subscribe([&] { second++; });
    event.Invoke();
    EXPECT_EQ(second, 0);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndAreCapped) {
    Scene* scene = Load([](Scene& s) { s.CreateObject("c")->AddComponent<Counter>(); });
    auto* c = scene->Find("c")->GetComponent<Counter>();
    c->steps = 0;
    for (int i = 0; i < 10; i++) engine.Tick(0.01);  // 0.1 s
    EXPECT_EQ(c->steps, 5);
    engine.time.timeScale = 2.0f;
    c->steps = 0;
    for (int i = 0; i < 10; i++) engine.Tick(0.01);
    EXPECT_EQ(c->steps, 10);
    engine.time.timeScale = 1.0f;
    c->steps = 0;
    engine.Tick(30.0);  // a stall: cut to the longest frame, never a spiral
    EXPECT_LE(c->steps, engine.time.maxPhysicsStepsPerFrame);
    EXPECT_EQ(c->updates > 0, true);
}
