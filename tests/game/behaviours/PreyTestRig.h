#pragma once
// A bare stretch of sea: physics, the game's own prey templates and one food plane to lay them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTestRig.h"
#include "game/world/PreyLibrary.h"

// Kept in a namespace: test_game links every area's tests together.
namespace preytest {

struct LogLines {
    std::vector<std::string> lines;
    Log::Sink previous;
    LogLines() {
        previous = Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { Log::SetSink(previous); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

class SeaTest : public ::testing::Test {
protected:
    static constexpr int kSeaScene = 7;
    GameTestRig rig;
    GameObject* plane = nullptr;  // the food plane prey are laid in
    PreyLibrary* library = nullptr;

    void SetUp() override {
        rig.engine.random.Seed(1234);
        rig.engine.RegisterScene(kSeaScene, "sea", [this](Scene& s) {
            s.System<PhysicsWorld>();
            library = &s.System<PreyLibrary>();
            for (const PreyTemplate& t : rig.content.food.templates) library->Register(t);
            plane = s.CreateObject("FoodPlane");
            plane->transform.SetLocalPosition({0, 0, 40});
        });
        rig.engine.LoadScene(kSeaScene);
        rig.Frames(1);
    }
    Scene& scene() { return rig.scene(); }
    GameObject* Lay(const std::string& name, glm::vec3 at = {0, 0, 0}) { return library->Spawn(name, plane, at); }
    template <typename T>
    size_t Live() {
        return scene().FindComponents<T>().size();
    }
};

}  // namespace preytest
