#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/scene/Engine.h"

// The questions game code asks of objects and scenes every frame: which component of a kind an
// object has, which system does a job, which objects are left, what is tweening.
namespace {
struct Body : Component {};
struct Fin : Body {};
struct Tail : Body {};
struct Eye : Component {};
struct Scales {};  // not a component: asked through a cross cast
struct ScaledFin : Fin, Scales {};

std::vector<std::string> updates;
struct Noisy : Component {
    std::string tagName;
    explicit Noisy(std::string t) : tagName(std::move(t)) { JoinBeats(Beat::Update); }
    void Update() override { updates.push_back(tagName); }
};

class SceneQuery : public ::testing::Test {
protected:
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        updates.clear();
        engine.RegisterScene(0, "t", [](Scene&) {});
        engine.LoadScene(0);
        engine.Tick(0.01);
        scene = engine.ActiveScene();
    }
};
}  // namespace

TEST_F(SceneQuery, GetComponentFindsTheFirstOfAKindAndNotRemovedOnes) {
    GameObject* a = scene->CreateObject("a");
    Eye* eye = a->AddComponent<Eye>();
    Tail* tail = a->AddComponent<Tail>();
    Fin* fin = a->AddComponent<Fin>();
    // The same types in another order on another object: what is known of a type holds for both.
    GameObject* b = scene->CreateObject("b");
    Fin* bFin = b->AddComponent<Fin>();
    Eye* bEye = b->AddComponent<Eye>();
    for (int asked = 0; asked < 2; asked++) {  // the second time from what the scene remembers
        EXPECT_EQ(a->GetComponent<Body>(), tail);
        EXPECT_EQ(a->GetComponent<Fin>(), fin);
        EXPECT_EQ(a->GetComponent<Eye>(), eye);
        EXPECT_EQ(a->GetComponent<Component>(), eye);
        EXPECT_EQ(b->GetComponent<Body>(), bFin);
        EXPECT_EQ(b->GetComponent<Tail>(), nullptr);
        EXPECT_EQ(b->GetComponent<Eye>(), bEye);
    }
    // A type first met after the question was asked, and a cross cast to a non-component base.
    ScaledFin* scaled = b->AddComponent<ScaledFin>();
    EXPECT_EQ(b->GetComponent<Scales>(), static_cast<Scales*>(scaled));
    EXPECT_EQ(a->GetComponent<Scales>(), nullptr);
    std::vector<Fin*> fins;
    b->GetComponentsInChildren(fins);
    EXPECT_EQ(fins, (std::vector<Fin*>{bFin, scaled}));

    scene->Destroy(tail);
    engine.Tick(0.01);
    EXPECT_EQ(a->GetComponent<Body>(), fin);
    EXPECT_EQ(a->GetComponent<Tail>(), nullptr);

    // An object outside any scene answers the same way.
    GameObject loose;
    Tail* looseTail = loose.AddComponent<Tail>();
    EXPECT_EQ(loose.GetComponent<Body>(), looseTail);
    EXPECT_EQ(loose.GetComponent<Fin>(), nullptr);
}

namespace {
std::vector<std::string> gone;
struct Tide : SceneSystem {
    explicit Tide(Scene&) {}
    ~Tide() override { gone.push_back("tide"); }
};
struct Wind : SceneSystem {
    Tide& tide;
    // Asks for another system while it is being made: that one is made first.
    explicit Wind(Scene& s) : tide(s.System<Tide>()) {}
    ~Wind() override { gone.push_back("wind"); }
};
}  // namespace

TEST_F(SceneQuery, SystemsAreMadeOncePerSceneAndFoundByType) {
    gone.clear();
    EXPECT_EQ(scene->FindSystem<Wind>(), nullptr);
    Wind& wind = scene->System<Wind>();
    EXPECT_EQ(&scene->System<Wind>(), &wind);
    EXPECT_EQ(scene->FindSystem<Wind>(), &wind);
    EXPECT_EQ(scene->FindSystem<Tide>(), &wind.tide);
    EXPECT_EQ(&scene->System<Tide>(), &wind.tide);

    // Another scene has its own.
    engine.RegisterScene(1, "other", [](Scene&) {});
    engine.LoadScene(1);
    engine.Tick(0.01);
    EXPECT_EQ(gone, (std::vector<std::string>{"wind", "tide"})) << "the newest goes first";
    Scene* other = engine.ActiveScene();
    EXPECT_EQ(other->FindSystem<Tide>(), nullptr);
    EXPECT_NE(&other->System<Tide>(), nullptr);
}

TEST_F(SceneQuery, RemovingObjectsAnywhereKeepsTheRestInOrder) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 8; i++) {
        made.push_back(scene->CreateObject("o" + std::to_string(i)));
        made.back()->AddComponent<Noisy>("o" + std::to_string(i));
    }
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& o : scene->Objects()) out.push_back(o->name);
        return out;
    };
    // Late ones first, then an early one, then a mix with a new one between: each frame's removals
    // leave everyone else where they were, and later searches still see them.
    scene->Destroy(made[6]);
    engine.Tick(0.01);
    EXPECT_EQ(names(), (std::vector<std::string>{"o0", "o1", "o2", "o3", "o4", "o5", "o7"}));
    scene->Destroy(made[1]);
    scene->CreateObject("n");
    engine.Tick(0.01);
    EXPECT_EQ(names(), (std::vector<std::string>{"o0", "o2", "o3", "o4", "o5", "o7", "n"}));
    scene->Destroy(made[7]);
    scene->Destroy(made[2]);
    engine.Tick(0.01);
    EXPECT_EQ(names(), (std::vector<std::string>{"o0", "o3", "o4", "o5", "n"}));
    scene->Destroy(made[0]);
    engine.Tick(0.01);
    EXPECT_EQ(names(), (std::vector<std::string>{"o3", "o4", "o5", "n"}));
    EXPECT_EQ(scene->Find("o5"), made[5]);
    updates.clear();
    engine.Tick(0.01);
    EXPECT_EQ(updates, (std::vector<std::string>{"o3", "o4", "o5"}));
}

TEST_F(SceneQuery, SwitchedOffComponentsMissUpdatesAndRejoinInTheirPlace) {
    std::vector<GameObject*> made;
    for (const char* n : {"a", "b", "c", "d"}) {
        made.push_back(scene->CreateObject(n));
        made.back()->AddComponent<Noisy>(n);
    }
    engine.Tick(0.01);
    made[1]->SetActive(false);
    made[2]->GetComponent<Noisy>()->SetEnabled(false);
    updates.clear();
    engine.Tick(0.01);
    EXPECT_EQ(updates, (std::vector<std::string>{"a", "d"}));
    made[2]->GetComponent<Noisy>()->SetEnabled(true);
    made[1]->SetActive(true);
    updates.clear();
    engine.Tick(0.01);
    EXPECT_EQ(updates, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(SceneQuery, KillingTheTweensOfOneObjectLeavesTheOthers) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    Tween::Move(a, {10, 0, 0}, 1.0f, Ease::Linear);
    Tween::Move(b, {10, 0, 0}, 1.0f, Ease::Linear);
    Tween::Scale(a, {2, 2, 2}, 1.0f, Ease::Linear);
    engine.Tick(0.1);
    EXPECT_TRUE(Tween::IsTweening(a));
    Tween::Kill(a);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    const float aX = a->transform.localPosition().x;
    engine.Tick(0.1);
    EXPECT_EQ(a->transform.localPosition().x, aX);
    EXPECT_NEAR(b->transform.localPosition().x, 2.0f, 1e-4f);
    // A removed object takes its tweens with it, and one added later is found.
    scene->Destroy(b);
    engine.Tick(0.1);
    EXPECT_EQ(scene->tweens.Count(), 0u);
    Tween::Move(a, {0, 0, 0}, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(a));
}

TEST_F(SceneQuery, AsAgreesWithACastForEveryComponentAndType) {
    // On a scene object (from what the scene remembers, asked twice) and on one outside any scene.
    GameObject* onScene = scene->CreateObject("on");
    GameObject loose;
    for (GameObject* o : {onScene, &loose}) {
        std::vector<Component*> all = {o->AddComponent<Eye>(), o->AddComponent<Tail>(), o->AddComponent<Fin>(),
                                       o->AddComponent<ScaledFin>(), o->AddComponent<Noisy>("n")};
        for (int asked = 0; asked < 2; asked++)
            for (Component* c : all) {
                EXPECT_EQ(o->As<Body>(c), dynamic_cast<Body*>(c));
                EXPECT_EQ(o->As<Fin>(c), dynamic_cast<Fin*>(c));
                EXPECT_EQ(o->As<Tail>(c), dynamic_cast<Tail*>(c));
                EXPECT_EQ(o->As<Eye>(c), dynamic_cast<Eye*>(c));
                EXPECT_EQ(o->As<ScaledFin>(c), dynamic_cast<ScaledFin*>(c));
            }
    }
}

TEST_F(SceneQuery, ForEachComponentVisitsWhatFindComponentsLists) {
    // One exact type (read straight from the scene's list), and a kind spread over several types
    // (in the order they were added), with removed ones and objects switched off among them.
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; i++) {
        GameObject* o = scene->CreateObject("o" + std::to_string(i));
        objects.push_back(o);
        if (i % 3 == 0) o->AddComponent<Tail>();
        if (i % 2 == 0) o->AddComponent<Fin>();
        o->AddComponent<Eye>();
        if (i % 4 == 1) o->SetActive(false);
    }
    scene->Destroy(objects[4]);
    scene->Destroy(objects[7]->GetComponent<Eye>());
    for (int frame = 0; frame < 2; frame++) {  // before and after the removals are carried out
        auto visited = [&](auto* kind) {
            using T = std::remove_pointer_t<decltype(kind)>;
            std::vector<T*> seen;
            scene->ForEachComponent<T>([&](T* c) { seen.push_back(c); });
            return seen;
        };
        EXPECT_EQ(visited(static_cast<Eye*>(nullptr)), scene->FindComponents<Eye>());
        EXPECT_EQ(visited(static_cast<Body*>(nullptr)), scene->FindComponents<Body>());
        EXPECT_EQ(visited(static_cast<Tail*>(nullptr)), scene->FindComponents<Tail>());
        EXPECT_TRUE(visited(static_cast<ScaledFin*>(nullptr)).empty());
        EXPECT_EQ(scene->FindComponents<Eye>().size(), frame == 0 ? 12u : 10u);
        engine.Tick(0.01);
    }
}

TEST_F(SceneQuery, MovedListHoldsEachFollowedObjectOnceAndLeavesRemovedOnesOut) {
    GameObject* a = scene->CreateObject("a");
    GameObject* b = scene->CreateObject("b");
    GameObject* c = scene->CreateObject("c");
    GameObject* quiet = scene->CreateObject("quiet");  // nobody follows it
    for (GameObject* o : {a, b, c}) o->transform.Follow(1);
    std::vector<GameObject*> taken;
    using List = std::vector<GameObject*>;

    // Listed in the order they first changed, once each however often they change.
    b->transform.SetLocalPosition({1, 0, 0});
    a->transform.SetLocalScale({2, 2, 2});
    b->transform.SetLocalRotation(glm::quat(0, 1, 0, 0));
    quiet->transform.SetLocalPosition({1, 0, 0});
    scene->TakeMoved(taken);
    EXPECT_EQ(taken, (List{b, a}));
    scene->TakeMoved(taken);
    EXPECT_TRUE(taken.empty());

    // A listed object that is removed is left out; the rest keep their order.
    c->transform.SetLocalPosition({0, 1, 0});
    a->transform.SetLocalPosition({0, 2, 0});
    b->SetLayer(2);
    scene->Destroy(a);
    engine.Tick(0.01);
    scene->TakeMoved(taken);
    EXPECT_EQ(taken, (List{c, b}));

    // The marks are cleared either way: the next changes list them again, and an object nobody
    // follows any more is not listed.
    b->transform.SetLocalPosition({3, 0, 0});
    c->SetParent(b);
    scene->TakeMoved(taken);
    EXPECT_EQ(taken, (List{b, c}));
    c->transform.Follow(0);
    c->transform.SetLocalPosition({4, 0, 0});
    b->transform.SetLocalPosition({5, 0, 0});
    scene->TakeMoved(taken);
    EXPECT_EQ(taken, (List{b}));
}
