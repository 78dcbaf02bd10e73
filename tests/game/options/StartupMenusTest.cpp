/*
 * Drives both startup menu controllers through a real game rig and checks what the player sees,
 * what lands in the store and when the game scene replaces the startup scene. A test picks a
 * controller, may seed the store, starts the game, then moves time on with Seconds or Frames and
 * acts through taps, the slider or direct calls. Stored answers are the shared state: they decide
 * which window appears on a restart, and the age answer is carried on to the AdvertisingBridge of
 * the game scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/GameTestRig.h"
#include "game/bonus/AdvertisingBridge.h"
#include "game/core/GameCore.h"
#include "game/options/CoppaSettings.h"
#include "game/options/MainMenu.h"
#include "game/options/MainMenuSimple.h"
#include "game/options/StartupActivation.h"

namespace {
struct MenuRig : GameTestRig {
    // The controller is set before StartGame, which the tests call themselves, so there is room in
    // between to put earlier answers in the store.
    explicit MenuRig(StartupController controller) { content.menus.controller = controller; }
    CoppaSettings* coppa() { return scene().FindComponent<CoppaSettings>(); }
    Slider* ageSlider() { return coppa()->slider; }
};
}  // namespace

TEST(StartupMenus, LoadingLineRoundsToWholePercentHalvesToEven) {
    struct Case { float progress; const char* line; };
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to
    // 12 and the second up to 38. Rounding halves upward would give 13 and fail.
    const Case cases[] = {{0.0f, "Ocean is loading - 0%"}, {0.9f, "Ocean is loading - 90%"},
                          {0.125f, "Ocean is loading - 12%"}, {0.375f, "Ocean is loading - 38%"},
                          {1.0f, "Ocean is loading - 100%"}};
    for (const Case& c : cases) EXPECT_EQ(StartupActivation::LoadingLine(c.progress), c.line) << c.progress;
}

TEST(StartupMenus, MainMenuGoesInWithoutWindowsAndKeepsAnEarlierConsent) {
    for (int earlier : {0, 2}) {
        MenuRig rig(StartupController::MainMenu);
        // For 0 the key is left unwritten, so that pass covers a player who has given no answer
        // and expects 1. The other pass must still read 2 afterwards.
        if (earlier) rig.store.SetInt("bGDRP", earlier);
        rig.StartGame();
        EXPECT_EQ(rig.store.GetInt("bAcceptPrivacyAndTerms"), 1);
        EXPECT_EQ(rig.store.GetInt("bGDRP"), earlier ? earlier : 1) << "a given consent is never overwritten";
        EXPECT_FALSE(rig.Shown("TermsWindow"));
        EXPECT_FALSE(rig.Shown("ConsentWindow"));
        // The two waits bracket the scene change: still in the startup scene at 1.2 s, in the game
        // scene by 1.7 s.
        rig.Seconds(1.2);
        EXPECT_EQ(rig.scene().buildIndex, kStartupScene) << "the 0.4 s after reaching 90% has not passed";
        EXPECT_EQ(rig.scene().FindComponent<MainMenu>()->loadingText->text, "Ocean is loading - 90%");
        rig.Seconds(0.5);
        EXPECT_EQ(rig.scene().buildIndex, kGameScene);
        EXPECT_EQ(rig.engine.time.targetFrameRate, 120);
    }
}

TEST(StartupMenus, LoadGameBeforeTheLoadBeginsWaitsForItAndTwiceIsHarmless) {
    MenuRig rig(StartupController::MainMenu);
    rig.StartGame();
    auto* menu = rig.scene().FindComponent<MainMenu>();
    // A null operation proves that the LoadGame call below arrives before there is a load to
    // release, which is the case under test.
    ASSERT_EQ(menu->loadSceneOperation, nullptr);
    menu->LoadGame();
    menu->OnAcceptGDRP();
    EXPECT_EQ(rig.store.GetInt("bGDRP"), 1) << "the toggle is off";
    rig.Seconds(0.8);
    EXPECT_EQ(rig.scene().buildIndex, kStartupScene);
    rig.Seconds(1);
    EXPECT_EQ(rig.scene().buildIndex, kGameScene);
}

TEST(StartupMenus, SimpleMenuAsksTheAgeOnceThenGoesStraightIn) {
    MenuRig rig(StartupController::MainMenuSimple);
    rig.StartGame();
    ASSERT_TRUE(rig.Shown("AgeWindow"));
    rig.Seconds(3);
    EXPECT_EQ(rig.scene().buildIndex, kStartupScene) << "the age window holds the game back";
    EXPECT_TRUE(rig.Shown("AgePrompt")) << "no age chosen yet";
    // Moving the slider is what counts as choosing an age; until then the prompt stays up, even
    // after three seconds.
    rig.ageSlider()->SetValue(30);
    EXPECT_FALSE(rig.Shown("AgePrompt"));
    ASSERT_TRUE(rig.Tap("AgeAcceptButton"));
    EXPECT_EQ(rig.store.GetInt("bShowCoppa"), 1);
    EXPECT_EQ(rig.store.GetInt("COPPASET"), 1) << "17 and older starts with consent on";
    rig.Seconds(1);
    ASSERT_EQ(rig.scene().buildIndex, kGameScene);
    auto* bridge = rig.scene().FindComponent<AdvertisingBridge>();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->ageAnswer, 30);
    EXPECT_TRUE(bridge->personalised());

    // The restart relies on the bShowCoppa value stored by the accept above, so the second launch
    // reaches the game without a tap.
    rig.Restart();
    EXPECT_FALSE(rig.Shown("AgeWindow")) << "answered on the first launch";
    rig.Seconds(2);
    EXPECT_EQ(rig.scene().buildIndex, kGameScene);
}

TEST(StartupMenus, AgeSliderRoundsHalvesToEvenAndLocksAtSixteenAndBelow) {
    struct Case { float slider; int age; bool locked; };
    // The lock follows the rounded age, not the raw slider value: 16.5 becomes 16 and is locked,
    // though it is above 16, while 17.5 becomes 18 and is open. 15.5 rounds up to 16 and stays
    // locked.
    const Case cases[] = {{16.5f, 16, true}, {17.5f, 18, false}, {16.0f, 16, true}, {17.0f, 17, false},
                          {0.4f, 0, true},   {15.5f, 16, true},  {80.0f, 80, false}};
    MenuRig rig(StartupController::MainMenuSimple);
    rig.StartGame();
    CoppaSettings* c = rig.coppa();
    for (const Case& k : cases) {
        c->slider->SetValue(k.slider);
        // One frame passes before the checks, so they hold for work done in the slider's callback
        // as well as in a per-frame update.
        rig.Frames(1);
        EXPECT_EQ(c->ageValue, k.age) << k.slider;
        EXPECT_EQ(c->ageLock, k.locked) << k.slider;
        EXPECT_EQ(c->adsToggle->isOn(), !k.locked) << k.slider;
        EXPECT_EQ(c->adsToggle->interactable, !k.locked) << k.slider;
        EXPECT_FLOAT_EQ(c->canvasGroup->alpha, k.locked ? 0.3f : 1.0f) << k.slider;
        EXPECT_EQ(c->canvasGroup->interactable, !k.locked) << k.slider;
        EXPECT_EQ(c->currentAge->text, std::to_string(k.age)) << k.slider;
    }
}

TEST(StartupMenus, EveryMoveOfTheSliderResetsTheToggle) {
    MenuRig rig(StartupController::MainMenuSimple);
    rig.StartGame();
    CoppaSettings* c = rig.coppa();
    // 17 is the lowest unlocked age, so consent starts on and the tap below turns it off.
    c->slider->SetValue(17);
    ASSERT_TRUE(rig.Tap("AgeConsentToggle"));
    EXPECT_FALSE(c->adsToggle->isOn());
    c->slider->SetValue(20);
    EXPECT_TRUE(c->adsToggle->isOn()) << "moving the slider turns the consent on again";
    // The move to 20 switched consent back on, so this second tap is needed to reach the accept
    // with it off and store 0.
    ASSERT_TRUE(rig.Tap("AgeConsentToggle"));
    ASSERT_TRUE(rig.Tap("AgeAcceptButton"));
    EXPECT_EQ(rig.store.GetInt("COPPASET"), 0) << "switched off before accepting";
}

TEST(StartupMenus, AcceptWithoutAnAgeOrAtSixteenKeepsConsentLockedAndWorksOnce) {
    for (float age : {0.0f, 16.0f}) {
        MenuRig rig(StartupController::MainMenuSimple);
        rig.StartGame();
        CoppaSettings* c = rig.coppa();
        // With 0 the slider is left untouched rather than set to 0, which is why the bridge must
        // later report kAgeUnknown and not an age of 0.
        if (age > 0) c->slider->SetValue(age);
        EXPECT_FALSE(rig.Tap("AgeConsentToggle")) << "locked: the toggle cannot be switched";
        // Even a toggle left on behind the lock does not count as consent.
        c->adsToggle->SetIsOnWithoutNotify(true);
        ASSERT_TRUE(rig.Tap("AgeAcceptButton"));
        EXPECT_EQ(rig.store.GetInt("COPPASET"), 0) << age;
        EXPECT_EQ(rig.store.GetInt("bShowCoppa"), 1);
        EXPECT_FALSE(rig.Tap("AgeAcceptButton")) << "accept works once";
        // 7 is a marker that neither outcome of an accept would store, so a repeated write of 0 or
        // 1 would show.
        rig.store.SetInt("COPPASET", 7);
        // Called directly because the button no longer takes taps; the handler itself has to
        // ignore the second accept too.
        c->OnAcceptButtonClick();
        EXPECT_EQ(rig.store.GetInt("COPPASET"), 7) << "a second accept stores nothing";
        rig.Seconds(2);
        ASSERT_EQ(rig.scene().buildIndex, kGameScene);
        auto* bridge = rig.scene().FindComponent<AdvertisingBridge>();
        EXPECT_FALSE(bridge->personalised());
        EXPECT_EQ(bridge->ageAnswer, age > 0 ? 16 : AdvertisingBridge::kAgeUnknown);
    }
}

TEST(StartupMenus, AgeWindowLinksOpenTheirPages) {
    MenuRig rig(StartupController::MainMenuSimple);
    rig.StartGame();
    ASSERT_TRUE(rig.Tap("AgePrivacyButton"));
    EXPECT_EQ(rig.pages.lastOpened, rig.content.privacyPolicyAddress);
    ASSERT_TRUE(rig.Tap("AgeTermsButton"));
    EXPECT_EQ(rig.pages.lastOpened, rig.content.termsOfServiceAddress);
}
