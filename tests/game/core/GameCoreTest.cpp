/*
 * Checks the wallets, the saved progress, the upgrade prices and the play time of a running game
 * core, mostly at the edges of their number types. Values that loading should react to go into the
 * store before the scene starts; afterwards tests change the core and compare it with the store
 * and with the events heard. The coin cap is applied by the next frame, so a test sees the raw sum
 * first and the clamped one after running a frame.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/GameTestRig.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/Autoplay.h"

namespace {
// Starting is left to the tests instead of SetUp, so that a test can fill the store before the
// core loads from it.
class GameCoreTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    void Start() {
        rig.StartGame(kGameScene);
        core = GameCore::instance;
        ASSERT_NE(core, nullptr);
    }
};
}  // namespace

TEST_F(GameCoreTest, WalletSetRaisesOneEventAndSavesAllThreeKeys) {
    Start();
    std::vector<int> heard;
    Subscription s = core->OnMoneyUpdate.Subscribe([&](int v) { heard.push_back(v); });
    // Emptying the store first proves that the keys found below were written by this one call.
    rig.store.DeleteAll();
    core->SetMoneyAmount(120);
    EXPECT_EQ(heard, std::vector<int>{120});
    EXPECT_EQ(rig.store.GetInt("money"), 120);
    EXPECT_TRUE(rig.store.HasKey("diamonds"));
    EXPECT_TRUE(rig.store.HasKey("TotalPlayedSeconds"));
}

// A balance of -1 is left alone, while anything lower goes to 0 and anything above 2,120,000,000
// goes to that cap.
TEST_F(GameCoreTest, CoinClampPullsBackWithoutSaveButTellsTheCounters) {
    Start();
    struct Case { int before; int after; };
    const Case cases[] = {{-1, -1}, {-2, 0}, {INT_MIN, 0}, {2119999999, 2119999999}, {2120000000, 2120000000},
                          {INT_MAX, 2120000000}};
    for (const Case& c : cases) {
        // Saves 7 before the listener subscribes. The field is then written directly, with neither
        // save nor event, so whatever is heard or stored afterwards comes from the clamp.
        core->SetMoneyAmount(7);
        std::vector<int> heard;
        Subscription s = core->OnMoneyUpdate.Subscribe([&](int v) { heard.push_back(v); });
        core->money_amount = c.before;
        rig.Frames(1);
        EXPECT_EQ(core->moneyAmount(), c.after) << c.before;
        EXPECT_EQ(heard, c.before == c.after ? std::vector<int>{} : std::vector<int>{c.after}) << c.before;
        EXPECT_EQ(rig.store.GetInt("money"), 7) << "the clamp itself saves nothing";
    }
}

TEST_F(GameCoreTest, CreditsSaturateInsteadOfWrapping) {
    Start();
    core->SetMoneyAmount(2119999990);
    core->AddMoney(1000);
    EXPECT_EQ(core->moneyAmount(), 2120000990) << "over the cap until the frame's clamp";
    // The amount is widened before multiplying, because five times INT_MAX would overflow an int.
    // The sum stops at INT_MAX and the next frame brings it down to the cap.
    core->AddMoney(int64_t{5} * INT_MAX);
    EXPECT_EQ(core->moneyAmount(), INT_MAX);
    rig.Frames(1);
    EXPECT_EQ(core->moneyAmount(), GameCore::kMoneyCap);
    core->SetDiamondAmount(INT_MAX - 2);
    core->AddDiamonds(10);
    EXPECT_EQ(core->diamondAmount(), INT_MAX);
    core->SetDiamondAmount(INT_MIN + 1);
    core->AddDiamonds(-10);
    EXPECT_EQ(core->diamondAmount(), INT_MIN);
}

TEST_F(GameCoreTest, PrestigeBelowOneIsRaisedAndStored) {
    // The first pass stores nothing and covers a missing key, the second a stored value that is
    // too low. Both need their own rig, as the value is read at start.
    for (float stored : {0.0f, 0.5f}) {
        GameTestRig fresh;
        if (stored > 0) fresh.store.SetFloat("Prestige", stored);
        fresh.StartGame(kGameScene);
        EXPECT_FLOAT_EQ(GameCore::instance->currentPrestige, 1.0f);
        EXPECT_FLOAT_EQ(fresh.store.GetFloat("Prestige"), 1.0f);
    }
    GameTestRig kept;
    kept.store.SetFloat("Prestige", 2.5f);
    kept.StartGame(kGameScene);
    EXPECT_FLOAT_EQ(GameCore::instance->currentPrestige, 2.5f);
}

// The flag is read while the game starts: levels and coins go back to 0, and the flag is cleared
// so that the next start keeps its progress.
TEST_F(GameCoreTest, PrestigeResetClearsProgressButKeepsGemsAndScore) {
    rig.store.SetInt("bResetPrestige", 1);
    rig.store.SetInt("money", 5000);
    rig.store.SetInt("diamonds", 33);
    rig.store.SetInt("Size", 12);
    rig.store.SetInt("Speed", 4);
    rig.store.SetInt("Strength", 9);
    rig.store.SetInt("LVL", 7);
    rig.store.SetFloat("LVL_SCORE", 3.5f);
    rig.store.SetFloat("Prestige", 3);
    Start();
    EXPECT_EQ(core->moneyAmount(), 0);
    EXPECT_EQ(core->diamondAmount(), 33);
    EXPECT_EQ(core->sizeAttribute->currentLvl, 0);
    EXPECT_EQ(core->speedAttribute->currentLvl, 0);
    EXPECT_EQ(core->strengthAttribute->currentLvl, 0);
    EXPECT_EQ(core->levelManager->currentLVL, 0);
    EXPECT_FLOAT_EQ(core->levelManager->score, 3.5f);
    EXPECT_EQ(rig.store.GetInt("bResetPrestige"), 0);
    EXPECT_EQ(rig.store.GetInt("Size"), 0);
    EXPECT_EQ(rig.store.GetInt("LVL"), 0);
    EXPECT_FLOAT_EQ(core->currentPrestige, 3.0f);
}

TEST_F(GameCoreTest, PriceProbesTakeLowestAndHighestNextPrice) {
    Start();
    const float prices[3] = {300, 120, 5000};
    GameAttribute* attrs[3] = {core->sizeAttribute, core->speedAttribute, core->strengthAttribute};
    // A curve with the same value at both ends gives that price at whatever level the attribute
    // has.
    for (int i = 0; i < 3; i++) attrs[i]->priceCurve = Curve::Linear(0, prices[i], 1, prices[i]);
    EXPECT_EQ(core->GetLowUpgrageAttributePrice(), 120);
    EXPECT_EQ(core->GetHighUpgrageAttributePrice(), 5000);
    // Prices round half to even.
    attrs[0]->priceCurve = Curve::Linear(0, 12.5f, 1, 12.5f);
    EXPECT_EQ(attrs[0]->CalculatePriceToUpgrade(), 12);
    attrs[0]->priceCurve = Curve::Linear(0, 13.5f, 1, 13.5f);
    EXPECT_EQ(attrs[0]->CalculatePriceToUpgrade(), 14);
    attrs[0]->priceCurve = Curve::Linear(0, 1e12f, 1, 1e12f);
    EXPECT_EQ(attrs[0]->CalculatePriceToUpgrade(), INT_MAX) << "a runaway curve saturates";
    // INT_MAX becomes 2147483648 as a float, one more than an int can hold, so converting it back
    // has to saturate too.
    EXPECT_EQ(core->GetHighUpgrageAttributePrice(), INT_MAX) << "and so does the probe through single precision";
}

TEST_F(GameCoreTest, PlayTimeKeepsGrowingAfterDaysOfPlay) {
    Start();
    // After 2,592,000 seconds neighbouring floats are 0.25 apart, and adding 1/120 to one would
    // change nothing. The timer therefore counts in double; the saved value is a float, hence the
    // wider tolerance below.
    core->globalGameTimer = 30.0 * 24 * 3600;  // a month of play
    const double before = core->globalGameTimer;
    rig.Frames(120);
    EXPECT_NEAR(core->globalGameTimer - before, 1.0, 1e-3);
    core->Save();
    EXPECT_NEAR(rig.store.GetFloat("TotalPlayedSeconds"), 30.0 * 24 * 3600 + 1, 1.0);
}

TEST(Autoplay, EveryGameSceneGetsOneBotAlsoAfterAReload) {
    GameTestRig rig;
    rig.StartGame(kGameScene);
    auto bots = [&rig] { return rig.scene().FindComponents<AutoPlayer>().size(); };
    for (int load = 0; load < 3; load++) {
        if (load > 0) {
            rig.engine.LoadScene(kGameScene);  // the old scene goes, a new one (maybe at the same address) comes
            rig.Frames(1);
        }
        ASSERT_EQ(bots(), 0u) << load;
        // Four calls for the same scene must add one bot, not four.
        for (int frame = 0; frame < 4; frame++) {
            DriveAutoplay(rig.engine);
            rig.Frames(1);
        }
        EXPECT_EQ(bots(), 1u) << "load " << load;
    }
}
