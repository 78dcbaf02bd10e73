/*
 * Checks the boss lists twice over: the shipped content for sensible values, and the reader for
 * clear errors. The first test loads the real content folder and looks at list length, health
 * order and looks. The second reads a small valid record, then breaks one field at a time and
 * expects a refusal that names both the file and the field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/combat/BossContent.h"
#include "game/scenes/GameContent.h"

using nlohmann::json;

namespace {
// The smallest record the reader accepts, with one boss in each list. The pair in detectRadius is
// a base value and the amount added per level.
json GoodBosses() {
    return json::parse(R"({"spawnHeight": 0,
        "boat": {"maxHitDelay": 1.6, "hitDelayPerTap": 0.1, "punchDuration": 0.3, "beatSpeed": 6,
                 "defaultPointsRootZ": -3, "pointRootZAddPerLvl": 0, "detectRadius": [7, 0.1]},
        "balancing_easy": [{"bossHealth": 100, "look": 0, "timeToSpawn": 5}],
        "balancing_hard": [{"bossHealth": 200, "look": 1, "timeToSpawn": 9}]})");
}
}  // namespace

TEST(BossContent, TheShippedListsHoldTwelveBossesEachWithTheirOwnLook) {
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadGameContent(DefaultContentFolder(), content, error)) << error;
    for (const BossInfoDataList* list : {&content.bosses.balancing_easy, &content.bosses.balancing_hard}) {
        ASSERT_GE(list->bossDataList.size(), 12u);
        std::set<int> looks;
        // Starting from 0 also requires the first boss to have positive health.
        int health = 0;
        for (const BossInfo& b : list->bossDataList) {
            looks.insert(b.bossObject);
            EXPECT_GT(b.bossHealth, health) << "each boss is tougher than the one before";
            health = b.bossHealth;
            EXPECT_FALSE(b.bCompleted);
        }
        // The set drops repeats, so equal sizes mean that no look is used twice in the list.
        EXPECT_EQ(looks.size(), list->bossDataList.size());
    }
}

TEST(BossContent, AMalformedRecordNamesTheFieldAtFault) {
    BossContent out;
    std::string error;
    ASSERT_TRUE(ReadBossContent(GoodBosses(), "bosses.json", out, error)) << error;
    EXPECT_EQ(out.balancing_hard.bossDataList[0].bossHealth, 200);
    EXPECT_FLOAT_EQ(out.boat.detectRadius.valueAddPerLvl, 0.1f);

    struct Case { const char* pointer; json value; const char* named; };
    const Case cases[] = {
        {"/balancing_easy", json::array(), "balancing_easy"},
        {"/balancing_hard/0/bossHealth", "lots", "balancing_hard[0]"},
        {"/balancing_easy/0/timeToSpawn", nullptr, "timeToSpawn"},
        {"/boat/beatSpeed", "fast", "beatSpeed"},
        {"/boat/detectRadius", json::array({7}), "detectRadius"},
        {"/spawnHeight", json::object(), "spawnHeight"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case leaves exactly one field broken.
        json j = GoodBosses();
        j[json::json_pointer(c.pointer)] = c.value;
        // Without this, text left by the previous case could satisfy the searches below.
        error.clear();
        EXPECT_FALSE(ReadBossContent(j, "bosses.json", out, error)) << c.pointer;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.pointer << ": " << error;
        EXPECT_NE(error.find("bosses.json"), std::string::npos) << error;
    }
}
