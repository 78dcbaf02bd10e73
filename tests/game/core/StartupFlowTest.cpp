/*
 * Walks the startup scene from launch to the game scene. Two stored answers, terms and consent,
 * decide which windows show, and the scene change needs both answers and the finished background
 * load, in whichever order they come. The variant entry and the page links are tested from the
 * same scene.
 */
#include <gtest/gtest.h>

#include "game/GameTestRig.h"
#include "engine/ui/Toggle.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameCore.h"

TEST(StartupFlow, FirstLaunchNeedsBothAnswersBeforeTheGameScene) {
    GameTestRig rig;
    rig.StartGame();
    EXPECT_EQ(rig.scene().buildIndex, kStartupScene);
    // Goes past the one second after which the background load begins, so both answers here come
    // after its start.
    rig.Seconds(1.1);
    EXPECT_TRUE(rig.Shown("TermsWindow"));
    EXPECT_FALSE(rig.Tap("ConsentAcceptButton")) << "the terms window covers the consent window";
    ASSERT_TRUE(rig.Tap("TermsAcceptButton"));
    EXPECT_EQ(rig.store.GetInt("bAcceptPrivacyAndTerms"), 1);
    EXPECT_FALSE(rig.Shown("TermsWindow"));
    // Longer than the two seconds in which a returning player gets in, so only the missing consent
    // can be holding the scene back.
    rig.Seconds(3);
    EXPECT_EQ(rig.scene().buildIndex, kStartupScene) << "nothing activates before consent";
    ASSERT_TRUE(rig.Tap("ConsentAcceptButton"));
    // Consent is stored as 1 with the toggle off and 2 with it on, so either answer differs from a
    // missing key.
    EXPECT_EQ(rig.store.GetInt("bGDRP"), 1) << "the toggle starts off";
    rig.Seconds(1);
    EXPECT_EQ(rig.scene().buildIndex, kGameScene);
    EXPECT_NE(GameCore::instance, nullptr);
}

TEST(StartupFlow, ConsentWithToggleOnStoresTwoAndEarlyAcceptWaitsForTheLoad) {
    GameTestRig rig;
    rig.store.SetInt("bAcceptPrivacyAndTerms", 1);
    rig.StartGame();
    EXPECT_FALSE(rig.Shown("TermsWindow")) << "terms were accepted on an earlier launch";
    rig.scene().FindComponent<Toggle>()->SetIsOn(true);
    // Accepted before the background load has begun (it starts after one second).
    ASSERT_TRUE(rig.Tap("ConsentAcceptButton"));
    EXPECT_EQ(rig.store.GetInt("bGDRP"), 2);
    // Half a second is still before the load starts: the early answer must be remembered, not
    // acted on.
    rig.Seconds(0.5);
    EXPECT_EQ(rig.scene().buildIndex, kStartupScene);
    rig.Seconds(1.5);
    EXPECT_EQ(rig.scene().buildIndex, kGameScene);
}

TEST(StartupFlow, ReturningPlayerGoesStraightIn) {
    GameTestRig rig;
    rig.store.SetInt("bAcceptPrivacyAndTerms", 1);
    rig.store.SetInt("bGDRP", 1);
    rig.StartGame();
    EXPECT_FALSE(rig.Shown("TermsWindow"));
    EXPECT_FALSE(rig.Shown("ConsentWindow"));
    rig.Seconds(2);
    EXPECT_EQ(rig.scene().buildIndex, kGameScene);
}

TEST(StartupFlow, VariantEntryStoresTheChosenOptions) {
    GameTestRig rig;
    rig.StartGame();
    auto* manager = rig.scene().FindComponent<ABTestManager>();
    ASSERT_NE(manager, nullptr);
    // These options are static and outlive the rig. They are put back at the end, or later tests
    // in the same process would run with a multiplier of 4.
    const DefaultParameters before = GameOptions::defaultproperties;
    manager->ProcessData("{\"DefaultValues\": {\"AB_test_users\": 100}, \"ABTests\": []}");
    EXPECT_FALSE(rig.store.HasKey("ABTestFirstTime")) << "no variants: nothing is stored";
    EXPECT_FALSE(manager->playStarted());
    // With a single variant any draw picks it, so the outcome does not depend on chance.
    manager->ProcessData(
        "{\"DefaultValues\": {\"AB_test_users\": 100}, \"ABTests\": [{\"id\": \"X\", \"panel_size\": 100,"
        " \"values\": {\"XP_multiplier\": 4}}]}");
    EXPECT_EQ(rig.store.GetInt("ABTestFirstTime"), 1);
    EXPECT_FLOAT_EQ(GameOptions::defaultproperties.XP_multiplier, 4);
    EXPECT_FLOAT_EQ(manager->LoadAbTestValues().XP_multiplier, 4);
    EXPECT_TRUE(manager->playStarted());
    GameOptions::defaultproperties = before;
}

TEST(StartupFlow, LinksOpenTheConfiguredPages) {
    GameTestRig rig;
    rig.StartGame();
    rig.Seconds(1.1);
    ASSERT_TRUE(rig.Tap("PrivacyButton"));
    EXPECT_EQ(rig.pages.lastOpened, rig.content.privacyPolicyAddress);
    ASSERT_TRUE(rig.Tap("TermsOfServiceButton"));
    EXPECT_EQ(rig.pages.lastOpened, rig.content.termsOfServiceAddress);
}
