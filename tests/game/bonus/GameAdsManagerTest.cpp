/*
 * Checks what GameAdsManager::ShowRewardVideo does for each sort of reward: a level-up offer that
 * needs its window open, kinds with no grant registered, and kinds whose grant is a callback tied
 * to a component. In the last two, the log shows when a call found nothing to run, and counters or
 * balances show whether anything was given.
 */
#include "game/bonus/GameAdsManager.h"
#include "game/hud/HudTestFixture.h"
#include "game/ui/CurrencyPileElement.h"

using Reward = GameAdsManager::Reward;

TEST_F(HudTest, LevelUpOfferGrantsOncePerCall) {
    GameAdsManager* ads = GameAdsManager::instance;
    ASSERT_NE(ads, nullptr);
    SetPrices(10, 20, 60);
    for (int round = 1; round <= 2; round++) {
        level->OnLvlUpButtonClick();
        ads->ShowRewardVideo(Reward::LevelUp);
        EXPECT_EQ(ads->rewardType, Reward::LevelUp);
        EXPECT_EQ(level->currentLVL, round);
        EXPECT_EQ(level->lvlupMoneyBonus, 300);
        LogCapture log;
        ads->ShowRewardVideo(Reward::LevelUp);  // no window open: nothing left to multiply
        EXPECT_EQ(level->currentLVL, round);
        EXPECT_EQ(level->lvlupMoneyBonus, 300);
        // No CurrencyPileElement may be live when the test ends, so each round runs on for a while
        // after its grant.
        rig.Seconds(2.2);
    }
    EXPECT_TRUE(Live<CurrencyPileElement>().empty());
}

TEST_F(HudTest, KindsWithoutAnOwnerLogAndGrantNothing) {
    GameAdsManager* ads = GameAdsManager::instance;
    const Reward kinds[] = {Reward::Profit2x,   Reward::OfflineReturn, Reward::FlyBonus,  Reward::PirateChestBonus,
                            Reward::Sharknado,  Reward::BossReward,    Reward::Snakerush, Reward::Snakepump,
                            Reward::LaserEye,   Reward::SnakeGrow,     Reward::SnakeFireBreath, Reward::VIPBonus};
    // A known balance that is not zero, so a grant or a loss by any kind below would show.
    core->SetMoneyAmount(100);
    for (Reward kind : kinds) {
        LogCapture log;
        ads->ShowRewardVideo(kind);
        EXPECT_EQ(ads->rewardType, kind);
        EXPECT_TRUE(log.Has(GameAdsManager::RewardName(kind))) << GameAdsManager::RewardName(kind);
        EXPECT_EQ(core->moneyAmount(), 100);
        EXPECT_EQ(level->currentLVL, 0);
    }
    LogCapture log;
    // No named kind is used here: the bare number has to turn up in the log, where the kinds above
    // log their RewardName.
    ads->ShowRewardVideo(static_cast<Reward>(13));
    EXPECT_TRUE(log.Has("13"));
}

TEST_F(HudTest, RegisteredGrantRunsPerCallUntilItsOwnerGoes) {
    GameAdsManager* ads = GameAdsManager::instance;
    GameObject* owner = rig.scene().CreateObject("DoubleMoneyOwner");
    Component* ownerComponent = owner->AddComponent<Component>();
    int profit = 0, vip = 0;
    ads->SetGrant(Reward::Profit2x, ownerComponent, [&] { profit++; });
    ads->SetGrant(Reward::VIPBonus, ownerComponent, [&] { vip++; });
    ads->ShowRewardVideo(Reward::Profit2x);
    ads->ShowRewardVideo(Reward::Profit2x);
    ads->ShowRewardVideo(Reward::VIPBonus);
    EXPECT_EQ(profit, 2) << "two takes, two grants";
    EXPECT_EQ(vip, 1) << "each kind reaches its own grant";
    // The grant goes with its owner. After a frame has run, HasGrant turns false and a further
    // call leaves the count at 2, logging the kind's name as for one never registered.
    rig.scene().Destroy(owner);
    rig.Frames(1);
    EXPECT_FALSE(ads->HasGrant(Reward::Profit2x));
    LogCapture log;
    ads->ShowRewardVideo(Reward::Profit2x);
    EXPECT_EQ(profit, 2);
    EXPECT_TRUE(log.Has("Profit2x"));
}
