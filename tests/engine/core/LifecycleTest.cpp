#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Engine.h"

namespace {
std::vector<std::string> calls;

class Probe : public Component {
public:
    std::string tagName;
    explicit Probe(std::string t) : tagName(std::move(t)) { JoinBeats(Beat::Update | Beat::AfterUpdate); }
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
    Counter() { JoinBeats(Beat::PhysicsStep | Beat::Update); }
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

namespace {
// Takes part in the beats it was made for; the test also joins and leaves beats for it later.
struct Beats : Component {
    std::string tagName;
    Beats(std::string t, bool update, bool step) : tagName(std::move(t)) {
        if (update) JoinBeats(Beat::Update);
        if (step) JoinBeats(Beat::PhysicsStep);
    }
    void Update() override { calls.push_back(tagName + ".Update"); }
    void PhysicsStep() override { calls.push_back(tagName + ".Step"); }
    void AfterUpdate() override { calls.push_back(tagName + ".After"); }
    using Component::JoinBeats;
    using Component::LeaveBeats;
};

// Calls the base class's Update after its own work, as an extending component would.
struct Extending : Beats {
    Extending() : Beats("ext", true, false) {}
    void Update() override {
        Beats::Update();
        Component::Update();
    }
};

// Joins its beat on waking instead of in its constructor, and on each Update may make another
// component join or leave a beat.
struct Steering : Beats {
    Beats* other = nullptr;
    Beat change = Beat::None;
    bool join = true;
    Steering() : Beats("steer", false, false) {}
    void Wake() override { JoinBeats(Beat::Update); }
    void Update() override {
        Beats::Update();
        if (!other || change == Beat::None) return;
        if (join) other->JoinBeats(change);
        else other->LeaveBeats(change);
        change = Beat::None;
    }
};
Routine Ticks(std::string tagName, int count) {
    for (int i = 0; i < count; i++) {
        co_await NextFrame();
        calls.push_back(tagName + ".Routine");
    }
}

std::vector<std::string> CallsOf(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& c : calls)
        if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(c);
    return out;
}
}  // namespace

TEST_F(LifecycleTest, BeatsKeepTheirOrderWhileComponentsDropOutComeAndGo) {
    Beats* b = nullptr;
    Scene* s = Load([&](Scene& scene) {
        scene.CreateObject("a")->AddComponent<Beats>("a", true, false);
        b = scene.CreateObject("b")->AddComponent<Beats>("b", false, true);
        scene.CreateObject("c")->AddComponent<Beats>("c", true, true);
    });
    calls.clear();
    engine.Tick(0.02);
    EXPECT_EQ(CallsOf(".Update"), (std::vector<std::string>{"a.Update", "c.Update"}));
    EXPECT_EQ(CallsOf(".Step"), (std::vector<std::string>{"b.Step", "c.Step"}));

    // Removing one in the middle and adding one at the end keeps everyone else in order, and the
    // removed one is never called again.
    s->Destroy(b->gameObject);
    s->CreateObject("d")->AddComponent<Beats>("d", true, true);
    engine.Tick(0.02);
    calls.clear();
    engine.Tick(0.02);
    EXPECT_EQ(CallsOf(".Update"), (std::vector<std::string>{"a.Update", "c.Update", "d.Update"}));
    EXPECT_EQ(CallsOf(".Step"), (std::vector<std::string>{"c.Step", "d.Step"}));

    // Enough come and go that the lists are closed up: the order still holds.
    for (int round = 0; round < 3; round++) {
        std::vector<GameObject*> crowd;
        for (int i = 0; i < 200; i++) crowd.push_back(s->CreateObject("x"));
        for (GameObject* o : crowd) o->AddComponent<Beats>("x", true, true);
        engine.Tick(0.02);
        for (GameObject* o : crowd) s->Destroy(o);
        engine.Tick(0.02);
    }
    s->CreateObject("e")->AddComponent<Beats>("e", true, false);
    engine.Tick(0.02);
    calls.clear();
    engine.Tick(0.02);
    EXPECT_EQ(CallsOf(".Update"), (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "e.Update"}));
    EXPECT_EQ(CallsOf(".Step"), (std::vector<std::string>{"c.Step", "d.Step"}));
    EXPECT_EQ(s->FindComponents<Beats>().size(), 4u);
}

TEST_F(LifecycleTest, OnlyJoinedBeatsAreCalledAndJoiningOrLeavingTakesEffectInPlace) {
    Beats *a = nullptr, *b = nullptr, *c = nullptr;
    Steering* steer = nullptr;
    Load([&](Scene& scene) {
        a = scene.CreateObject("a")->AddComponent<Beats>("a", true, false);
        b = scene.CreateObject("b")->AddComponent<Beats>("b", false, false);
        scene.CreateObject("ext")->AddComponent<Extending>();
        steer = scene.CreateObject("steer")->AddComponent<Steering>();
        c = scene.CreateObject("c")->AddComponent<Beats>("c", true, false);
        steer->other = b;
    });
    // Each step changes beats between frames (by the test) or during the Update beat (by the
    // steering component), then lists every call of the next frame (one physics step each).
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> frame;
    };
    const std::vector<Step> steps = {
        {"as made: the one that calls the base stays, the one that joined nothing is never called",
         [] {},
         {"a.Update", "ext.Update", "steer.Update", "c.Update"}},
        {"the same on later frames", [] {}, {"a.Update", "ext.Update", "steer.Update", "c.Update"}},
        {"b joins Update and the step: called in the place it was added, not at the end",
         [&] { b->JoinBeats(Beat::Update | Beat::PhysicsStep); },
         {"b.Step", "a.Update", "b.Update", "ext.Update", "steer.Update", "c.Update"}},
        {"a leaves Update, c joins AfterUpdate", [&] {
             a->LeaveBeats(Beat::Update);
             c->JoinBeats(Beat::AfterUpdate);
         },
         {"b.Step", "b.Update", "ext.Update", "steer.Update", "c.Update", "c.After"}},
        {"joined during the Update beat: AfterUpdate comes the same frame",
         [&] {
             steer->other = a;
             steer->change = Beat::AfterUpdate;
         },
         {"b.Step", "b.Update", "ext.Update", "steer.Update", "c.Update", "a.After", "c.After"}},
        {"joined during the Update beat: Update itself comes from the next frame",
         [&] {
             steer->change = Beat::Update;
         },
         {"b.Step", "b.Update", "ext.Update", "steer.Update", "c.Update", "a.After", "c.After"}},
        {"... and then in its place", [] {},
         {"b.Step", "a.Update", "b.Update", "ext.Update", "steer.Update", "c.Update", "a.After", "c.After"}},
        {"left during the Update beat, by one behind in the list: called no more this frame",
         [&] {
             steer->other = c;
             steer->join = false;
             steer->change = Beat::Update | Beat::AfterUpdate;
         },
         {"b.Step", "a.Update", "b.Update", "ext.Update", "steer.Update", "a.After"}},
        {"a disabled component keeps its beats for when it is back", [&] { b->SetEnabled(false); },
         {"a.Update", "ext.Update", "steer.Update", "a.After"}},
        {"back", [&] { b->SetEnabled(true); },
         {"b.Step", "a.Update", "b.Update", "ext.Update", "steer.Update", "a.After"}},
    };
    for (const Step& step : steps) {
        step.change();
        calls.clear();
        engine.Tick(0.02);
        EXPECT_EQ(calls, step.frame) << step.what;
    }
}

TEST_F(LifecycleTest, RoutinesTickInTheOrderTheirComponentsWereAdded) {
    std::vector<Beats*> parts;
    Load([&](Scene& scene) {
        for (const char* n : {"a", "b", "c"}) parts.push_back(scene.CreateObject(n)->AddComponent<Beats>(n, false, false));
    });
    // Started back to front, and one finishes early: the ticks still follow a, b, c.
    parts[2]->StartRoutine(Ticks("c", 3));
    parts[0]->StartRoutine(Ticks("a", 1));
    parts[1]->StartRoutine(Ticks("b", 3));
    calls.clear();
    engine.Tick(0.01);
    EXPECT_EQ(CallsOf(".Routine"), (std::vector<std::string>{"a.Routine", "b.Routine", "c.Routine"}));
    calls.clear();
    parts[0]->StartRoutine(Ticks("a", 2));  // rejoins after having dropped out
    engine.Tick(0.01);
    engine.Tick(0.01);
    EXPECT_EQ(CallsOf(".Routine"),
              (std::vector<std::string>{"a.Routine", "b.Routine", "c.Routine", "a.Routine", "b.Routine", "c.Routine"}));
}

namespace {
struct Prey : Component {};
struct Fish : Prey {};
struct Bird : Prey {};
struct Gull : Bird {};
}  // namespace

TEST_F(LifecycleTest, FindComponentsSeesSubtypesInTheOrderAddedAndForgetsRemovedOnes) {
    std::vector<Prey*> made;
    Scene* s = Load([&](Scene& scene) {
        made.push_back(scene.CreateObject("f1")->AddComponent<Fish>());
        scene.CreateObject("probe")->AddComponent<Probe>("p");
        made.push_back(scene.CreateObject("b1")->AddComponent<Bird>());
        made.push_back(scene.CreateObject("f2")->AddComponent<Fish>());
    });
    EXPECT_EQ(s->FindComponents<Prey>(), made);
    EXPECT_EQ(s->FindComponent<Prey>(), made[0]);
    EXPECT_EQ(s->FindComponents<Bird>(), std::vector<Bird*>{static_cast<Bird*>(made[1])});

    // The first fish goes, a new type comes after the search above was made: both are seen.
    s->Destroy(made[0]->gameObject);
    Prey* late = s->CreateObject("p1")->AddComponent<Prey>();
    engine.Tick(0.01);
    EXPECT_EQ(s->FindComponents<Prey>(), (std::vector<Prey*>{made[1], made[2], late}));
    EXPECT_EQ(s->FindComponent<Prey>(), made[1]);
    EXPECT_EQ(s->FindComponent<Fish>(), made[2]);

    // A new type whose only member is gone before anyone asks, then one comes back.
    s->Destroy(s->CreateObject("g1")->AddComponent<Gull>()->gameObject);
    engine.Tick(0.01);
    EXPECT_EQ(s->FindComponents<Prey>(), (std::vector<Prey*>{made[1], made[2], late}));
    Gull* back = s->CreateObject("g2")->AddComponent<Gull>();
    EXPECT_EQ(s->FindComponents<Bird>(), (std::vector<Bird*>{static_cast<Bird*>(made[1]), back}));
    EXPECT_EQ(s->FindComponents<Prey>(), (std::vector<Prey*>{made[1], made[2], late, back}));
}

namespace {
// A crowd member that, when updated, may switch others of the crowd on or off.
struct Switcher : Component {
    int index = 0;
    std::vector<std::pair<Switcher*, bool>> switches;  // whom it switches, and to what
    std::vector<int>* log = nullptr;
    Switcher() { JoinBeats(Beat::Update); }
    void Update() override {
        log->push_back(index);
        for (auto& [other, on] : switches) other->gameObject->SetActive(on);
    }
};
}  // namespace

TEST_F(LifecycleTest, UpdatesReachEveryLiveComponentInOrderAsOthersSwitchOnAndOffMidBeat) {
    // A long crowd, most of it switched off (as pooled objects are), with switches that reach
    // forward and back, near and far.
    constexpr int kCrowd = 300;
    std::vector<Switcher*> crowd;
    std::vector<int> log;
    Scene* s = Load([&](Scene& scene) {
        for (int i = 0; i < kCrowd; i++) {
            auto* c = scene.CreateObject("x")->AddComponent<Switcher>();
            c->index = i;
            c->log = &log;
            crowd.push_back(c);
        }
    });
    ASSERT_NE(s, nullptr);
    std::vector<bool> on(kCrowd);
    for (int i = 0; i < kCrowd; i++) {
        on[i] = i % 37 == 0 || (i >= 120 && i < 131) || i == 63 || i == 64 || i == kCrowd - 1;
        crowd[i]->gameObject->SetActive(on[i]);
    }
    struct Switch {
        int by, whom;
        bool to;
    };
    const std::vector<Switch> switches = {
        {0, 65, true},     // ahead: called this same beat
        {37, 5, true},     // behind: called from the next beat on
        {63, 64, false},   // the very next one: not called
        {74, 191, true},   // far ahead, past long runs with nothing on
        {120, 130, false}, // a little later
        {122, 299, false}, // the last one
        {148, 148, false}, // itself, after its own call
    };
    for (const Switch& w : switches) crowd[w.by]->switches.push_back({crowd[w.whom], w.to});
    // The beat as a plain walk over the crowd, applying each call's switches as it goes.
    for (int frame = 0; frame < 4; frame++) {
        std::vector<int> expected;
        for (int i = 0; i < kCrowd; i++) {
            if (!on[i]) continue;
            expected.push_back(i);
            for (const Switch& w : switches)
                if (w.by == i) on[w.whom] = w.to;
        }
        log.clear();
        engine.Tick(0.01);
        EXPECT_EQ(log, expected) << "frame " << frame;
    }
}

namespace {
// Switched on, it gives its object a new component, and once it moves a child under another.
struct Grower : Component {
    GameObject* moveChild = nullptr;
    GameObject* moveTo = nullptr;
    void OnEnable() override {
        calls.push_back(gameObject->name + ".grow");
        if (moveChild) {
            moveChild->SetParent(moveTo);
            moveChild = nullptr;
        }
    }
};
}  // namespace

TEST_F(LifecycleTest, SwitchingAnObjectReachesEveryComponentAndChildItHadAsTheSwitchBegan) {
    // Few and many components and children (past what is copied without an allocation), while
    // switching on adds components and moves a child away: those met at the start are told once.
    for (const int size : {3, 40}) {
        calls.clear();
        GameObject* root = nullptr;
        std::vector<GameObject*> kids;
        Scene* s = Load([&](Scene& scene) {
            root = scene.CreateObject("root");
            for (int i = 0; i < size; i++) root->AddComponent<Probe>("c" + std::to_string(i));
            for (int i = 0; i < size; i++) kids.push_back(scene.CreateObject("k" + std::to_string(i), root));
        });
        ASSERT_NE(s, nullptr);
        GameObject* elsewhere = s->CreateObject("elsewhere");
        auto* grower = kids[0]->AddComponent<Grower>();
        grower->moveChild = kids[size - 1];
        grower->moveTo = elsewhere;
        for (GameObject* k : kids) k->AddComponent<Probe>(k->name);
        root->SetActive(false);
        for (GameObject* k : kids) EXPECT_FALSE(k->activeInHierarchy());
        calls.clear();
        root->SetActive(true);
        for (int i = 0; i < size; i++) {
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "c" + std::to_string(i) + ".OnEnable"), 1) << size;
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "k" + std::to_string(i) + ".OnEnable"), 1) << size;
            EXPECT_TRUE(kids[i]->activeInHierarchy());
        }
        EXPECT_LT(IndexOf("c" + std::to_string(size - 1) + ".OnEnable"), IndexOf("k0.grow"));
        EXPECT_LT(IndexOf("k0.grow"), IndexOf("k1.OnEnable"));
        EXPECT_EQ(kids[size - 1]->transform.parent(), elsewhere);
    }
}

namespace {
// Systems that answer some of the frame hooks and call the base class's empty ones for the rest.
struct Hooked : SceneSystem {
    std::string tagName;
    bool before = false, step = false, after = false;
    explicit Hooked(Scene&) {}
    void BeforeFrame() override {
        if (before) calls.push_back(tagName + ".before");
        else SceneSystem::BeforeFrame();
    }
    void PhysicsStep(float) override {
        if (step) calls.push_back(tagName + ".step");
        else SceneSystem::PhysicsStep(0);
    }
    void AfterFrame() override {
        if (after) calls.push_back(tagName + ".after");
        else SceneSystem::AfterFrame();
    }
};
template <int N>
struct HookedAs : Hooked {
    using Hooked::Hooked;
};
// Makes the newcomer system while its AfterFrame runs, on the frame it is told to.
struct Maker : SceneSystem {
    Scene& scene;
    bool makeNow = false;
    explicit Maker(Scene& s) : scene(s) {}
    void AfterFrame() override {
        calls.push_back("maker.after");
        if (!makeNow) return;
        makeNow = false;
        auto& newcomer = scene.System<HookedAs<9>>();
        newcomer.tagName = "newcomer";
        newcomer.before = newcomer.after = true;
    }
};
}  // namespace

TEST_F(LifecycleTest, SystemsAnswerTheirHooksInTheOrderMadeAndOnesMadeDuringAHookJoinThatPass) {
    struct Made {
        const char* tagName;
        bool before, step, after;
    };
    const Made table[] = {
        {"early", true, false, false},
        {"all", true, true, true},
        {"none", false, false, false},
        {"stepper", false, true, false},
        {"late", false, false, true},
    };
    Maker* maker = nullptr;
    Scene* s = Load([&](Scene& scene) {
        Hooked* made[] = {&scene.System<HookedAs<0>>(), &scene.System<HookedAs<1>>(), &scene.System<HookedAs<2>>(),
                          &scene.System<HookedAs<3>>(), &scene.System<HookedAs<4>>()};
        for (size_t i = 0; i < std::size(table); i++) {
            made[i]->tagName = table[i].tagName;
            made[i]->before = table[i].before;
            made[i]->step = table[i].step;
            made[i]->after = table[i].after;
        }
        maker = &scene.System<Maker>();
    });
    ASSERT_NE(s, nullptr);
    // One physics step a frame, and the same calls every frame.
    const std::vector<std::string> frame = {"early.before", "all.before", "all.step", "stepper.step",
                                            "all.after",    "late.after", "maker.after"};
    for (int i = 0; i < 3; i++) {
        calls.clear();
        engine.Tick(0.02);
        EXPECT_EQ(calls, frame) << "frame " << i;
    }
    maker->makeNow = true;
    calls.clear();
    engine.Tick(0.02);
    std::vector<std::string> withNewcomer = frame;
    withNewcomer.push_back("newcomer.after");
    EXPECT_EQ(calls, withNewcomer) << "made during AfterFrame, it is called in the same pass";
    calls.clear();
    engine.Tick(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.before", "all.before", "newcomer.before", "all.step", "stepper.step",
                                               "all.after", "late.after", "maker.after", "newcomer.after"}));
}

namespace {
// Systems that hear of some added and removed components and objects; one of them adds another
// component while it hears of the first one, and stops the fickle one listening to additions.
struct Listener : SceneSystem {
    std::string tagName;
    bool added = false, removed = false, objectRemoved = false;
    Listener* quieten = nullptr;  // on the first addition heard: stops it listening, then adds to `grow`
    GameObject* grow = nullptr;
    explicit Listener(Scene&) {}
    void OnComponentAdded(Component* c) override {
        if (!added) return SceneSystem::OnComponentAdded(c);
        calls.push_back(tagName + ".added " + c->gameObject->name);
        if (!grow) return;
        GameObject* into = grow;
        grow = nullptr;
        quieten->added = false;
        into->AddComponent<Component>();
    }
    void OnComponentRemoved(Component* c) override {
        if (!removed) return SceneSystem::OnComponentRemoved(c);
        calls.push_back(tagName + ".removed " + c->gameObject->name);
    }
    void OnObjectRemoved(GameObject* o) override {
        if (!objectRemoved) return SceneSystem::OnObjectRemoved(o);
        calls.push_back(tagName + ".objectRemoved " + o->name);
    }
};
template <int N>
struct ListenerAs : Listener {
    using Listener::Listener;
};
}  // namespace

TEST_F(LifecycleTest, SystemsHearOfAddedAndRemovedThingsInTheOrderMadeEvenWhenOneNests) {
    Listener *fickle = nullptr, *nester = nullptr;
    GameObject *first = nullptr, *second = nullptr, *third = nullptr;
    Scene* s = Load([&](Scene& scene) {
        fickle = &scene.System<ListenerAs<0>>();
        scene.System<ListenerAs<1>>().tagName = "deaf";
        nester = &scene.System<ListenerAs<2>>();
        Listener& all = scene.System<ListenerAs<3>>();
        fickle->tagName = "fickle";
        fickle->added = fickle->removed = true;
        nester->tagName = "nester";
        nester->added = true;
        all.tagName = "all";
        all.added = all.removed = all.objectRemoved = true;
        first = scene.CreateObject("first");
        second = scene.CreateObject("second");
        third = scene.CreateObject("third");
    });
    ASSERT_NE(s, nullptr);
    calls.clear();
    // The nester's addition runs a pass of its own inside the outer one, where the fickle system,
    // quiet by then, says nothing: the outer pass still goes on to "all".
    nester->grow = second;
    nester->quieten = fickle;
    first->AddComponent<Component>();
    EXPECT_EQ(calls, (std::vector<std::string>{"fickle.added first", "nester.added first", "nester.added second",
                                               "all.added second", "all.added first"}));
    calls.clear();
    third->AddComponent<Component>();
    EXPECT_EQ(calls, (std::vector<std::string>{"nester.added third", "all.added third"}));
    for (GameObject* gone : {first, second}) {
        const std::string name = gone->name;
        calls.clear();
        s->Destroy(gone);
        engine.Tick(0.01);
        EXPECT_EQ(calls, (std::vector<std::string>{"fickle.removed " + name, "all.removed " + name, "all.objectRemoved " + name}));
    }
}

TEST_F(LifecycleTest, RemovingAParentRemovesEveryChildFirstInTheirOrder) {
    // A few children are copied onto the stack while they go, many into a list of their own.
    const int counts[] = {3, 16, 17, 40};
    std::vector<GameObject*> parents;
    Scene* s = Load([&](Scene& scene) {
        for (int count : counts) {
            GameObject* parent = scene.CreateObject("p" + std::to_string(count));
            parent->AddComponent<Probe>(parent->name);
            for (int i = 0; i < count; i++) {
                GameObject* kid = scene.CreateObject("k" + std::to_string(i), parent);
                kid->AddComponent<Probe>(kid->name);
                if (i == 1) scene.CreateObject("g", kid)->AddComponent<Probe>("g");
            }
            parents.push_back(parent);
        }
    });
    ASSERT_NE(s, nullptr);
    for (size_t p = 0; p < parents.size(); p++) {
        const int count = counts[p];
        calls.clear();
        s->Destroy(parents[p]);
        engine.Tick(0.01);
        std::vector<std::string> removed;
        for (const std::string& call : calls)
            if (call.size() > 10 && call.compare(call.size() - 10, 10, ".OnRemoved") == 0) removed.push_back(call);
        std::vector<std::string> expected = {"k0.OnRemoved", "g.OnRemoved"};
        for (int i = 1; i < count; i++) expected.push_back("k" + std::to_string(i) + ".OnRemoved");
        expected.push_back("p" + std::to_string(count) + ".OnRemoved");
        EXPECT_EQ(removed, expected) << count << " children";
        // What is left is the other parents with all of their children and grandchildren.
        size_t left = 0;
        for (size_t q = p + 1; q < parents.size(); q++) left += 2 + size_t(counts[q]);
        EXPECT_EQ(s->Objects().size(), left) << count << " children";
    }
}
