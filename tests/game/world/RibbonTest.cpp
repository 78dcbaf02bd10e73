#include <gtest/gtest.h>

#include "game/GameTestRig.h"
#include "game/world/WorldPlanes.h"

namespace {
std::vector<float> TileZs(const WorldSpawner& ribbon) {
    std::vector<float> z;
    for (const Handle<GameObject>& h : ribbon.list)
        if (GameObject* t = h.Get()) z.push_back(t->transform.position().z);
    return z;
}
}  // namespace

TEST(Ribbon, LaysAheadOfTheSharkAndKeepsThreeTiles) {
    GameTestRig rig;
    WorldSpawner* ribbon = nullptr;
    GameObject* shark = nullptr;
    rig.engine.RegisterScene(9, "ribbon", [&](Scene& s) {
        shark = s.CreateObject("Shark");
        ribbon = s.CreateObject("Ribbon")->AddComponent<WorldSpawner>();
        ribbon->player = shark;
        ribbon->pos = {5, -2, 100};
        ribbon->stepSize = 200;
    });
    rig.engine.LoadScene(9);
    rig.Frames(1);  // built and started: the first tile, and the second for a shark within reach
    // Each row: the shark's z, frames run, then the tiles alive oldest first. One tile is laid a
    // frame while the shark is within 300 of the newest, and one old tile goes a frame past three.
    struct Row {
        float sharkZ;
        int frames;
        std::vector<float> tiles;
    } rows[] = {
        {0, 0, {100, 300}},                 // 0 > 100 - 300 laid the second; 0 is not past 0
        {0, 5, {100, 300}},
        {1000, 1, {100, 300, 500}},
        {1000, 1, {300, 500, 700}},         // the fourth is laid and the oldest goes the same frame
        {1000, 1, {500, 700, 900}},
        {1000, 1, {700, 900, 1100}},
        {1000, 1, {900, 1100, 1300}},       // 1000 > 1100 - 300 still
        {1000, 4, {900, 1100, 1300}},       // 1000 is not past 1000: the ribbon rests
        {0, 1, {-100, 100, 300}},           // the world moved back 1000 under it: so does the ribbon
        {250, 1, {100, 300, 500}},          // and it goes on laying from there, no gap, no pile
        {-350, 1, {100, 300, 500}},         // a shark just behind the ribbon is no recentring
    };
    for (const Row& r : rows) {
        shark->transform.SetPosition({0, 0, r.sharkZ});
        rig.Frames(r.frames);
        EXPECT_EQ(TileZs(*ribbon), r.tiles) << "shark at " << r.sharkZ;
    }
    EXPECT_EQ(ribbon->list.size(), 3u);
    EXPECT_FLOAT_EQ(ribbon->current->transform.position().x, 5.0f);
    EXPECT_FLOAT_EQ(ribbon->current->transform.position().y, -2.0f);
    EXPECT_FLOAT_EQ(ribbon->prev->transform.position().z, 300.0f);
}
