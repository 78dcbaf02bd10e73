/*
 * Checks that a reward split into flying pieces is paid exactly once even if the game dies while
 * they fly. A grant is recorded in the save as an owed sum, each landing moves its share from that
 * record to the wallet, and the next start pays whatever is still owed. A kill is simulated by
 * copying the store in mid-flight and starting a second game on the copy, with no quit handling in
 * between. The last test feeds the start hand-written records, including ones that make no sense.
 */
#include <memory>

#include "game/hud/HudTestFixture.h"
#include "game/ui/CurrencyPileElement.h"
#include "game/ui/MoneyEarnDrawUI.h"
#include "game/ui/PopupDrawManagerUI.h"

namespace {
// The HUD scene started again on the save a killed game left: what it had written, and no quit
// handling after it.
struct NextStart {
    GameTestRig rig;
    // The save has to be in place before Start, since the core reads it while the scene loads.
    explicit NextStart(MemoryStore& killed) {
        for (const auto& [key, value] : killed.All()) rig.store.Put(key, value);
    }
    // The builder comes in as a pointer because it is a protected static of the fixture, which the
    // test body can name and this struct cannot.
    GameCore* Start(void (*build)(Scene&, const GameContent&), int sceneIndex) {
        const GameContent content = rig.content;
        rig.engine.RegisterScene(sceneIndex, "Hud", [content, build](Scene& s) { build(s, content); });
        rig.StartGame(sceneIndex);
        return GameCore::instance;
    }
    // Quitting may save, so the engine is shut down here, while the rig's store still exists.
    ~NextStart() { rig.engine.Shutdown(); }
};
}  // namespace

TEST_F(HudTest, ARewardKilledInFlightIsPaidOnceOnTheNextStart) {
    enum Kind { LevelUpPile, CoinBurst, GemBurst };
    // `partial`: some pieces have landed and some are still flying at the kill.
    struct Case { Kind kind; int sum; int killAfterFrames; int paid; bool partial; };
    // The paid sum is what the pieces carry, not what was asked for: 1205 coins make 12 * 100 =
    // 1200, and 45 gems make 20 * 2 = 40. Zero frames kills the game right after the grant, and
    // 400 frames, over three seconds, after the last landing.
    const Case cases[] = {{LevelUpPile, 1200, 0, 1200, false}, {LevelUpPile, 1200, 120, 1200, false},
                          {LevelUpPile, 1205, 400, 1200, false}, {CoinBurst, 1200, 0, 1200, false},
                          {CoinBurst, 1200, 100, 1200, true},    {CoinBurst, 1200, 400, 1200, false},
                          {GemBurst, 45, 0, 40, false},          {GemBurst, 45, 100, 40, true},
                          {GemBurst, 45, 400, 40, false}};
    for (const Case& c : cases) {
        const Wallet wallet = c.kind == GemBurst ? Wallet::Gems : Wallet::Coins;
        core->SetMoneyAmount(500);
        core->SetDiamondAmount(7);
        const int before = core->Amount(wallet);
        if (c.kind == LevelUpPile) core->popupDrawManager->CreatePileOfCoins({0, 0, 0}, c.sum);
        else if (c.kind == CoinBurst) core->moneyEarnDrawUI->CreatePileOfCoins({0, 0, 0}, c.sum);
        else core->moneyEarnDrawUI->CreatePileOfDiamonds({0, 0, 0}, c.sum);
        rig.Frames(c.killAfterFrames);
        const int landed = core->Amount(wallet) - before;
        EXPECT_EQ(landed + core->PendingGrant(wallet), c.paid) << "landed and owed make the whole grant";
        if (c.partial) {
            EXPECT_TRUE(landed > 0 && landed < c.paid) << c.kind << " landed " << landed;
        }

        MemoryStore killed;  // the save at the moment of the kill
        for (const auto& [key, value] : rig.store.All()) killed.Put(key, value);
        rig.Seconds(3);
        EXPECT_EQ(core->Amount(wallet), before + c.paid) << "the game that was not killed ends on the same sum";
        {
            NextStart next(killed);
            GameCore* again = next.Start(BuildHudScene, kHudScene);
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->Amount(wallet), before + c.paid) << c.kind << " killed after " << c.killAfterFrames;
            EXPECT_EQ(again->PendingGrant(wallet), 0);
            EXPECT_FALSE(next.rig.store.HasKey(wallet == Wallet::Gems ? "PendingDiamonds" : "PendingMoney"));
            // A further start on the same store would pay again if the record had survived the
            // first one.
            next.rig.Restart(kHudScene);
            EXPECT_EQ(GameCore::instance->Amount(wallet), before + c.paid) << "never paid twice";
        }
        // The second game took over GameCore::instance, so this one is restarted and its pointers
        // are fetched anew for the next case.
        rig.Restart(kHudScene);
        core = GameCore::instance;
        level = core->levelManager;
    }
}

TEST_F(HudTest, EveryPieceOfAGrantLandsWithItsOwedSumInTheSameSave) {
    core->SetMoneyAmount(0);
    core->popupDrawManager->CreatePileOfCoins({0, 0, 0}, 120);
    EXPECT_EQ(rig.store.GetInt("PendingMoney"), 120) << "in the save from the grant on";
    int checked = 0;
    // Each of the twelve landings moves 10 coins, so after the third the save holds 30 in the
    // wallet and 90 owed.
    Subscription s = core->OnMoneyUpdate.Subscribe([&](int) {
        // Heard after the save of each landing: wallet and owed sum always add up to the grant.
        EXPECT_EQ(rig.store.GetInt("money") + rig.store.GetInt("PendingMoney"), 120);
        checked++;
    });
    rig.Seconds(2.1);
    EXPECT_EQ(checked, 12);
    EXPECT_EQ(core->moneyAmount(), 120);
    EXPECT_FALSE(rig.store.HasKey("PendingMoney")) << "cleared once every piece has landed";
}

TEST_F(HudTest, APendingRecordThatMakesNoSenseIsDroppedWithALogLine) {
    struct Case { int stored; int wallet; };
    const Case cases[] = {{0, 500}, {-40, 500}, {300, 800}};
    for (const Case& c : cases) {
        // Quitting saves, so both keys are written only after the shutdown.
        rig.engine.Shutdown();
        rig.store.SetInt("money", 500);
        rig.store.SetInt("PendingMoney", c.stored);
        // Must exist before the scene loads, because the record is judged during the start.
        LogCapture log;
        rig.engine.LoadScene(kHudScene);
        rig.Frames(1);
        EXPECT_EQ(GameCore::instance->moneyAmount(), c.wallet) << c.stored;
        EXPECT_FALSE(rig.store.HasKey("PendingMoney")) << c.stored;
        EXPECT_EQ(log.Has("pending coins record holds"), c.stored <= 0) << c.stored;
    }
}
