/*
 * Runs a real engine on one scene and turns the trigger contacts its objects hear into text lines
 * that a test can compare as a whole. Record ties a recorder to the caller's log; each later Step
 * then appends what that recorder hears.
 */
#pragma once
// A running scene for physics tests: every Tick is one frame of 0.02 s and so one physics step.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"

struct PhysicsTestScene {
    Engine engine;
    Scene* scene = nullptr;

    explicit PhysicsTestScene(std::function<void(Scene&)> build = [](Scene&) {}) {
        engine.RegisterScene(0, "test", std::move(build));
        engine.LoadScene(0);
        // Spends frame 1 here, so colliders that overlap from the start log their enter as frame 1
        // and the first Step is frame 2.
        engine.Tick(0.02);
        scene = engine.ActiveScene();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; i++) engine.Tick(0.02);
    }
    // The last finished frame: a change made now is first heard at frame() + 1.
    int frame() const { return engine.time.frameCount; }
    PhysicsWorld& world() { return scene->System<PhysicsWorld>(); }
    GameObject* Make(const std::string& name, const glm::vec3& position) {
        GameObject* o = scene->CreateObject(name);
        o->transform.SetLocalPosition(position);
        return o;
    }
};

// Writes "frame who beat other" for every contact its object hears.
class ContactRecorder : public Component {
public:
    // Borrowed, and written through without a null check: set it before the first contact, and
    // keep the vector alive as long as contacts can arrive.
    std::vector<std::string>* log = nullptr;
    std::string who;

    ContactRecorder() { JoinBeats(Beat::TriggerEnter | Beat::TriggerStay | Beat::TriggerExit); }
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* beat, Collider& other) {
        log->push_back(std::to_string(time().frameCount) + " " + who + " " + beat + " " + other.gameObject->name);
    }
};

inline ContactRecorder* Record(GameObject* o, std::vector<std::string>& log, const std::string& who) {
    auto* r = o->AddComponent<ContactRecorder>();
    r->log = &log;
    r->who = who;
    return r;
}
