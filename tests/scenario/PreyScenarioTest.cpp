/*
 * Plays scripted sessions of the real game, starting from a fresh save, to check what prey,
 * level-ups, chests and bonuses pay, and that rewards reach the wallet once across focus loss,
 * crash and restart. The tests append their own commands to a shared entry script, hand it to
 * RunScenario and read back the JSON lines the run printed. A failed expectation inside a script
 * ends the run with a non-zero exit code, so that code is asserted first and the number of dumps
 * next, before any dump is indexed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenario/ScenarioSupport.h"

namespace {
const char* kEnterEmptySea = R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 1
expect /scene == Game
debug spawning off          # only the prey the script puts in front of the shark
wait 0.1
)";

// 5000 coins and a full bar; the level-up window is open and dumped, its offer not taken yet.
const char* kLevelUpWindowOpen = R"(
debug money 5000
debug score 100000
wait 0.5
tap LevelUpButton
wait 1
dump
)";

// What the window's multiplied offer pays: twelve coins of an equal share of what it says.
int OfferedCoins(const nlohmann::json& windowDump) {
    const std::string offer = windowDump["widgets"]["LevelUpCollectButtonRewardText"]["text"];
    EXPECT_EQ(offer[0], '+');
    // Integer division drops what twelve coins cannot share equally: an offer of +1000 gives 83 a
    // coin, so 996.
    return std::stoi(offer.substr(1)) / 12 * 12;
}

// Every JSON line the run printed, in order.
std::vector<nlohmann::json> Dumps(const std::string& output) {
    std::vector<nlohmann::json> dumps;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        // Parsing with exceptions off turns a broken line into a discarded value that still goes
        // into the list, so it counts towards the size the tests assert.
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line, nullptr, false));
        start = end + 1;
    }
    return dumps;
}
}  // namespace

TEST(PreyScenario, RammedBoatDropsItsRiderLimpAndAGullFliesItsLoop) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kEnterEmptySea) + R"(
expect /prey/limpMade == 0
debug spawn CrewedRowBoat -1 2.6   # alongside: the body rams it, the mouth cannot reach its rider
wait 0.3
expect /player/eaten == 0
expect /prey/riders == 0
expect /prey/limpMade == 1
expect /prey/limpBodies == 1
debug spawn Seagull 8
wait 0.5
dump
wait 1
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dumps = Dumps(run.output);
    ASSERT_EQ(dumps.size(), 2u) << run.output;
    const auto& before = dumps[0]["prey"]["flyers"];
    const auto& after = dumps[1]["prey"]["flyers"];
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    // Element 1 of a position is the height, so the distance uses elements 0 and 2 only: moves of
    // 0.8 and 0.7 give about 1.06 and pass, while climbing alone would not.
    const float dx = after[0]["at"][0].get<float>() - before[0]["at"][0].get<float>();
    const float dz = after[0]["at"][2].get<float>() - before[0]["at"][2].get<float>();
    EXPECT_GT(std::sqrt(dx * dx + dz * dz), 1.0f) << "a second of flight";
    EXPECT_GT(after[0]["at"][1].get<float>(), 0.5f) << "above the water";
    EXPECT_EQ(dumps[1]["prey"]["seagullsEaten"], 0);
    EXPECT_EQ(dumps[1]["ads"]["started"], true);
    EXPECT_EQ(dumps[1]["ads"]["gdrp"], 1) << "the consent answered on the way in";
}

TEST(PreyScenario, LevelUpBurstCreditsItsTotalOnceAcrossAFocusLoss) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kEnterEmptySea) + kLevelUpWindowOpen + R"(
tap LevelUpCollectButton
wait 0.3                    # the coins are in the air
focus off
dump
focus on
wait 3
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dumps = Dumps(run.output);
    // The shared window script brings the first dump, with the offer still untaken; the others
    // come while focus is off and after the coins have landed.
    ASSERT_EQ(dumps.size(), 3u) << run.output;
    const int paid = OfferedCoins(dumps[0]);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(dumps[0]["money"], 5000);
    EXPECT_EQ(dumps[1]["money"], 5000 + paid) << "credited as the app loses focus";
    EXPECT_EQ(dumps[2]["money"], 5000 + paid) << "and not again when the coins land";
    EXPECT_EQ(dumps[2]["level"], 1);
}

TEST(PreyScenario, ALevelUpBonusInTheAirWhenTheGameDiesIsPaidOnceOnTheNextStart) {
    // The offer taken through the script's reward hook, as its button takes it.
    const std::string folder = ScenarioFolder();
    const ScenarioRun run = RunScenario(folder, std::string(kEnterEmptySea) + kLevelUpWindowOpen + R"(
debug reward LevelUp
wait 0.5                    # the coins are in the air
dump
crash
wait 1.5
expect /scene == Game
debug spawning off
dump
wait 3
dump
restart
wait 1.5
expect /scene == Game
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dumps = Dumps(run.output);
    // In order: window open, coins in the air, first start after the crash, 3 s later, and after
    // an ordinary restart.
    ASSERT_EQ(dumps.size(), 5u) << run.output;
    const int paid = OfferedCoins(dumps[0]);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(dumps[1]["money"], 5000) << "nothing has landed yet";
    // An unpaid bonus stands in its own key beside the wallet. With a bonus of 996 this dump shows
    // 5000 and 996 apart, and the next start turns them into 5996 and no key.
    EXPECT_EQ(dumps[1]["store"]["PendingMoney"], paid) << "but the whole bonus is in the save";
    EXPECT_EQ(dumps[1]["level"], 1);
    for (size_t i = 2; i < dumps.size(); i++) {
        EXPECT_EQ(dumps[i]["money"], 5000 + paid) << "dump " << i << ": paid on the start after the crash, and only then";
        EXPECT_FALSE(dumps[i]["store"].contains("PendingMoney")) << "dump " << i;
    }
}

TEST(PreyScenario, ScriptHooksReachTheRewardsAndTheLevel) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kEnterEmptySea) + R"(
debug level 7
wait 0.1
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dumps = Dumps(run.output);
    ASSERT_EQ(dumps.size(), 1u) << run.output;
    EXPECT_EQ(dumps[0]["level"], 7);
    // Levels count from zero and the badge adds one, so level 7 reads Lvl 8.
    EXPECT_EQ(dumps[0]["widgets"]["LevelText"]["text"], "Lvl 8") << "the badge says the new level at once";

    // An unknown kind, a missing one: the script stops on that line, naming what was wrong.
    struct Case { const char* line; const char* says; };
    // The last case differs from the working LevelUp only in its capitals: kind names have to
    // match exactly.
    const Case cases[] = {{"debug reward Jackpot", "no reward kind named 'Jackpot'"},
                          {"debug reward", "debug reward needs a reward kind"},
                          {"debug reward levelup", "no reward kind named 'levelup'"}};
    for (const Case& c : cases) {
        const ScenarioRun bad = RunScenario(ScenarioFolder(), std::string(kEnterEmptySea) + c.line + "\ndump\n");
        EXPECT_NE(bad.exitCode, 0) << c.line;
        EXPECT_NE(bad.output.find(c.says), std::string::npos) << bad.output;
        EXPECT_NE(bad.output.find(":9:"), std::string::npos) << "the line number: " << bad.output;
        EXPECT_TRUE(Dumps(bad.output).empty()) << c.line;
    }
}

TEST(PreyScenario, EatenChestWaitsItsLockAwayThenPaysOnceIntoTheWallet) {
    const std::string folder = ScenarioFolder();
    const ScenarioRun run = RunScenario(folder, std::string(kEnterEmptySea) + R"(
debug spawn PirateChest 2
wait 3                       # eaten; its icon flies to the row
expect /chests/0/ready == false
dump
focus off                    # two absences of 170 s: the lock runs out, and neither is long enough
clock +170                   # for the welcome-back window to cover the row
focus on
frames 2
focus off
clock +170
focus on
frames 2
expect /returnReward/open == false
expect /chests/0/ready == true
expect /chests/0/secondsLeft == 0
tap ChestSlot0
wait 0.3
expect /widgets/ChestCollectButton/interactable == true
tap ChestCollectButton
wait 3                       # the coins land
dump
restart
wait 2.5
expect /scene == Game
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dumps = Dumps(run.output);
    ASSERT_EQ(dumps.size(), 3u) << run.output;
    const auto& locked = dumps[0];
    ASSERT_EQ(locked["chests"].size(), 1u);
    const int reward = locked["chests"][0]["reward"];
    const int low = locked["lowPrice"];
    // Three multiples pass: with a low price of 100 the chest may hold 600, 700 or 800.
    EXPECT_TRUE(reward == 6 * low || reward == 7 * low || reward == 8 * low) << reward;
    // With more than 230 s left, one absence of 170 s would leave over 60 s on the lock, so the
    // script needs both, 340 s together, to open it.
    EXPECT_GT(locked["chests"][0]["secondsLeft"].get<float>(), 230.0f);
    EXPECT_EQ(locked["store"]["VipChestRewardAmount0"], reward);
    const auto& paid = dumps[1];
    EXPECT_EQ(paid["money"].get<int>(), locked["money"].get<int>() + reward) << "credited once, in full";
    EXPECT_TRUE(paid["chests"].empty());
    EXPECT_EQ(paid["store"]["VIPChestAmount"], 0);
    EXPECT_FALSE(paid["widgets"].contains("ChestWindow"));
    EXPECT_EQ(dumps[2]["money"], paid["money"]) << "and kept over a restart, with nothing paid again";
    EXPECT_TRUE(dumps[2]["chests"].empty());
}

TEST(PreyScenario, CaughtFlyingBonusOffersThirtyTimesItsCoins) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kEnterEmptySea) + R"(
expect /flyingBonus/distance > 0
debug spawn FlyBonus 0.3     # its flyer right at the mouth
wait 1
expect /prey/seagullsEaten == 1
dump
tap FlyBonusCollectButton
debug reward FlyBonus        # taken again with the window gone: nothing more
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dumps = Dumps(run.output);
    ASSERT_EQ(dumps.size(), 2u) << run.output;
    const std::string shown = dumps[0]["widgets"]["FlyBonusRewardText"]["text"];
    ASSERT_EQ(shown.substr(0, 1), "+");
    const int bonus = std::stoi(shown.substr(1));
    EXPECT_GT(bonus, 0);
    // A bonus of 50 has to add exactly 1500; a second payment through the reward hook would make
    // it 3000. The script has no wait between the tap and the dump, so the full sum must be in the
    // wallet at once.
    EXPECT_EQ(dumps[1]["money"].get<int>(), dumps[0]["money"].get<int>() + 30 * bonus);
    EXPECT_FALSE(dumps[1]["widgets"].contains("FlyBonusWindow"));
}
