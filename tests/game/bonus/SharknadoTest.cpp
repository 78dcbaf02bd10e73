// The sharknado: the meter's food by size level, the twenty-second spin and its countdown, eating in
// the tornado, one sharknado at a time, and the boss widget standing aside while it runs.
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/store/KeyValueStore.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/bonus/BonusPopupFixture.h"
#include "game/bonus/GameAdsManager.h"
#include "game/combat/BossFightManager.h"
#include "game/combat/BossFightUI.h"
#include "game/core/GameAttribute.h"
#include "game/shark/FoodObject.h"
#include "game/world/PreyLibrary.h"

namespace {
// The requirement is (base + level / 5) x multiplier, with base 37 before the first sharknado and
// 30 afterwards. Level 25 gives 37 + 5 = 42, and level 50 at half the multiplier gives (37 + 10) x
// 0.5 = 23.5, so a requirement need not be a whole number.
TEST_F(BonusPopupTest, MeterNeedsFoodBySizeLevelFirstThirtySevenThenThirty) {
    const struct {
        int level;
        float multiplier, first, later;
    } cases[] = {{0, 1, 37, 30}, {10, 1, 39, 32}, {25, 1, 42, 35}, {0, 2, 74, 60}, {50, 0.5f, 23.5f, 20}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SharknadoUI::Requirement(c.level, SharknadoUI::kFirstBase, c.multiplier), c.first) << "level " << c.level;
        EXPECT_FLOAT_EQ(SharknadoUI::Requirement(c.level, SharknadoUI::kLaterBase, c.multiplier), c.later) << "level " << c.level;
    }
    // The meter of a fresh game at size level 0: 37 foods, then 30 after a sharknado.
    EXPECT_FLOAT_EQ(meter->foodRequire, 37);
    // One food short of 37, to show that the button stays locked right up to the edge.
    for (int i = 0; i < 36; i++) player->sharkMouth->OnSharkEatedFood.Invoke();
    rig.Frames(1);
    EXPECT_FALSE(meter->Full());
    EXPECT_FALSE(meter->sharknadoActiveButton->interactable);
    EXPECT_NEAR(meter->sharknadoIconFill->fillAmount, 36.0f / 37.0f, 1e-5);
    // Two foods are sent where one is enough: the 38th must be dropped, not carried over to the
    // next meter.
    player->sharkMouth->OnSharkEatedFood.Invoke();
    player->sharkMouth->OnSharkEatedFood.Invoke();
    rig.Frames(1);
    EXPECT_FLOAT_EQ(meter->foodEated, 37) << "a full meter counts no further";
    EXPECT_TRUE(meter->sharknadoActiveButton->interactable);
    // The size level is raised before the spin, and the requirement worked out at the spin's end
    // picks it up: 30 + 10 / 5 = 32.
    core->sizeAttribute->currentLvl = 10;
    ASSERT_TRUE(rig.Tap("SharknadoMeterButton"));
    rig.Seconds(20.1);
    EXPECT_FALSE(meter->bSharknadoActive);
    EXPECT_FLOAT_EQ(meter->foodEated, 0);
    EXPECT_FLOAT_EQ(meter->foodRequire, 32);
}

// With nothing required, the fill would be food divided by zero. The meter has to count as full
// instead, show a finite fill of 1 and still start a sharknado when tapped.
TEST_F(BonusPopupTest, ZeroMultiplierKeepsTheMeterFullWithOneWarning) {
    preytest::LogLines log;
    GameOptions::defaultproperties.Sharknado_multiplier = 0;
    meter->RecalculateFoodReq();
    // The second recalculation finds the same zero and must not log the warning again.
    meter->RecalculateFoodReq();
    rig.Frames(2);
    EXPECT_EQ(log.Count("Sharknado_multiplier 0 needs no food"), 1);
    EXPECT_TRUE(meter->Full());
    EXPECT_FLOAT_EQ(meter->sharknadoIconFill->fillAmount, 1);
    EXPECT_TRUE(std::isfinite(meter->sharknadoIconFill->fillAmount));
    ASSERT_TRUE(rig.Tap("SharknadoMeterButton"));
    EXPECT_TRUE(meter->bSharknadoActive);
}

// Follows one spin from the tap to its end through the shark's state, the tornado, the magnet, the
// timer text and the two events, which must fire once each.
TEST_F(BonusPopupTest, SpinStartsCountsDownTwentySecondsAndEnds) {
    int started = 0, ended = 0;
    auto s = meter->OnSharknadoStarted.Subscribe(nullptr, [&] { started++; });
    auto e = meter->OnSharknadoEnded.Subscribe(nullptr, [&] { ended++; });
    StartFromTheMeter();
    EXPECT_EQ(player->currentState, SharkState::Sharknado);
    EXPECT_TRUE(SharkInTheTornado());
    EXPECT_EQ(meter->sharknadoTimer_text->text, "20");
    EXPECT_FALSE(rig.Shown("SharknadoMeterButtonSlot"));
    rig.Frames(1);
    EXPECT_TRUE(rig.Shown("SharknadoTimer"));
    EXPECT_TRUE(player->magnetEffect->activeInHierarchy());
    rig.Seconds(10);
    // Just under ten seconds are left here and the text reads 10, while 0.4 s left reads 0 further
    // down, so the countdown rounds to the nearest second.
    EXPECT_EQ(meter->sharknadoTimer_text->text, "10");
    rig.Seconds(9.6);
    EXPECT_EQ(meter->sharknadoTimer_text->text, "0") << "the last half second shows 0";
    EXPECT_EQ(player->currentState, SharkState::Sharknado);
    EXPECT_EQ(ended, 0);
    // This brings the total just past twenty seconds, so the spin has ended by itself.
    rig.Seconds(0.5);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_FALSE(SharkInTheTornado());
    EXPECT_FALSE(player->magnetEffect->activeInHierarchy());
    EXPECT_FALSE(rig.Shown("SharknadoTimer"));
    EXPECT_TRUE(rig.Shown("SharknadoMeterButtonSlot"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    // The position is taken after the spin is over, so the movement measured is ordinary swimming.
    const glm::vec3 at = player->shark->transform.position();
    rig.Seconds(1);
    EXPECT_GT(player->shark->transform.position().z, at.z) << "the shark swims on down the lane";
}

TEST_F(BonusPopupTest, TheSpinEatsWhatTheMouthCanTakeAndLeavesTheRest) {
    PreyLibrary& library = rig.scene().System<PreyLibrary>();
    const glm::vec3 centre = player->pointer->transform.position();
    // Handles are used because eaten fish are destroyed during the spin; Get() then gives null,
    // which is how they are counted as gone.
    std::vector<Handle<GameObject>> small;
    for (int i = 0; i < 8; i++) {
        // 0.785 rad is an eighth of a turn, so the eight fish form a ring of radius 4 around a
        // point 8 ahead of the pointer and 1 below it.
        const float a = 0.785f * static_cast<float>(i);
        small.emplace_back(library.Spawn("SmallFish", nullptr, centre + glm::vec3(std::cos(a) * 4, -1, 8 + std::sin(a) * 4)));
    }
    // The tuna sits exactly where the first small fish does (angle 0), so size, not distance,
    // decides that it is left alone.
    GameObject* big = library.Spawn("GiantTuna", nullptr, centre + glm::vec3(4, -1, 8));
    ASSERT_NE(big, nullptr);
    const Handle<GameObject> bigHandle(big);
    ASSERT_GT(big->GetComponent<FoodObject>()->GetSize(), player->sharkMouth->GetSizeToEat()) << "the tuna is beyond the mouth";
    const int eatenBefore = player->sharkMouth->foodEaten;
    StartFromTheMeter();
    // Read once the spin is running, so any later change could come only from food eaten inside
    // it.
    const float meterFood = meter->foodEated;
    const glm::vec3 bigAt = big->transform.position();
    rig.Seconds(4);
    int gone = 0;
    for (auto& h : small) gone += h.Get() ? 0 : 1;
    EXPECT_EQ(gone, 8) << "the small fish around the tornado are all eaten";
    EXPECT_EQ(vortex->spinEaten, 8);
    EXPECT_EQ(player->sharkMouth->foodEaten - eatenBefore, 8);
    EXPECT_FLOAT_EQ(meter->foodEated, meterFood) << "food in the spin does not fill the meter";
    ASSERT_TRUE(bigHandle.Get());
    EXPECT_LT(glm::length(big->transform.position() - bigAt), 0.5f) << "what the mouth cannot take is not drawn in";
}

// While the meter's sharknado runs, neither a direct grant nor the reward video may start the
// offer's. The three attempts leave two warnings, so the count is not one per attempt.
TEST_F(BonusPopupTest, OneSharknadoAtATime) {
    StartFromTheMeter();
    preytest::LogLines log;
    meter->GivePlayerSharknadoEffect();
    offer->GivePlayerSharknadoEffect();
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::Sharknado);
    EXPECT_FALSE(offer->bSharknadoActive);
    EXPECT_EQ(log.Count("a sharknado is already running"), 2);
    rig.Seconds(10);
    EXPECT_NEAR(meter->sharknadoTimer, 10, 0.05) << "the running one was not restarted";
    // With the ten seconds before it this passes the twenty-second end, after which the same
    // reward video is accepted.
    rig.Seconds(10.1);
    EXPECT_EQ(player->currentState, SharkState::Default);
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::Sharknado);
    EXPECT_TRUE(offer->bSharknadoActive) << "after the end the next may start";
    EXPECT_TRUE(SharkInTheTornado());
}

TEST_F(BonusPopupTest, HidingTheOfferLeavesARunningSharknadoToItsEnd) {
    int ended = 0;
    auto e = offer->OnSharknadoEnded.Subscribe(nullptr, [&] { ended++; });
    // The flag is raised by hand to stand for an offer on screen. Hiding the popup must leave it
    // raised while the spin lasts, and the spin's end at about 20 s lowers it.
    rotation->bShow = true;
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::Sharknado);
    ASSERT_TRUE(offer->bSharknadoActive);
    rig.Seconds(5);
    offer->HidePopup();
    EXPECT_TRUE(offer->bSharknadoActive);
    EXPECT_TRUE(rotation->bShow);
    rig.Seconds(15.1);
    EXPECT_FALSE(offer->bSharknadoActive);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_FALSE(SharkInTheTornado());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(rotation->bShow);
}

TEST_F(BonusPopupTest, BossWidgetStandsAsideWhileTheSharkSpinsAndAFightEndsTheSpin) {
    BossFightManager* boss = core->bossFightManager;
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->sharknado, meter);
    rig.store.SetInt("Shark-1", 1);
    // The wait is filled far beyond need, so the click refused below is refused because of the
    // spin and not because the boss is not ready.
    boss->timer = 1e6f;
    rig.Frames(2);
    ASSERT_TRUE(rig.Shown("BossWidget"));
    StartFromTheMeter();
    rig.Frames(1);
    EXPECT_FALSE(rig.Shown("BossWidget"));
    boss->OnBossFightClick();
    EXPECT_FALSE(boss->bFight) << "no summons from inside a tornado";

    // A boat summoned earlier reaches the shark: the fight takes it out of the tornado.
    core->bossFightUI->OnPlayerStartBossFight.Invoke();
    EXPECT_FALSE(meter->bSharknadoActive);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_FALSE(SharkInTheTornado());
    // A spin cut short by a fight still uses up the meter: it empties, and the next requirement is
    // the later one, 30 at size level 0.
    EXPECT_FLOAT_EQ(meter->foodEated, 0);
    EXPECT_FLOAT_EQ(meter->foodRequire, 30);
    rig.Frames(1);
    EXPECT_TRUE(rig.Shown("BossWidget"));

    // Summoning pauses the meter until the fight is over.
    boss->OnBossFightClick();
    // The same click that was refused during the spin now goes through.
    ASSERT_TRUE(boss->bFight);
    EXPECT_FALSE(meter->bShouldWork);
    // Food eaten during the summon is dropped rather than saved up, so the first food after the
    // fight brings the meter to 1.
    player->sharkMouth->OnSharkEatedFood.Invoke();
    rig.Frames(1);
    EXPECT_FLOAT_EQ(meter->foodEated, 0);
    EXPECT_FALSE(rig.Shown("SharknadoMeterButtonSlot"));
    boss->LoseFight();
    EXPECT_TRUE(meter->bShouldWork);
    player->sharkMouth->OnSharkEatedFood.Invoke();
    EXPECT_FLOAT_EQ(meter->foodEated, 1);
}

TEST_F(BonusPopupTest, AFightThatTakesTheSharkOverEndsTheOffersSpinToo) {
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::Sharknado);
    ASSERT_TRUE(offer->bSharknadoActive);
    player->currentState = SharkState::BossFight;  // what the fight screen does on contact
    // The state was changed without telling the offer, so its spin has to notice on its next frame
    // that the shark is no longer in the Sharknado state and clean up.
    rig.Frames(1);
    EXPECT_FALSE(offer->bSharknadoActive);
    EXPECT_FALSE(SharkInTheTornado());
    EXPECT_FALSE(rig.Shown("SharknadoTimer"));
    player->currentState = SharkState::Default;
}
}  // namespace
