/*
 * Operates the options window as a player would, by tapping buttons and moving sliders, and checks
 * the effect on the mixer, the steering, the haptics and the save. Each test builds its own rig
 * and starts the game scene on it, then opens the window through its button. Settings act at once
 * and are stored at once, and a restart on the same store has to bring them back. Missing or
 * unusable stored values must leave the scene's own settings in force.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameTestRig.h"
#include "game/options/OptionsWindow.h"
#include "game/options/PlayerSettings.h"
#include "game/shark/PlayerController.h"

namespace {
// The game scene with a mixer, straight in (no start-up windows).
struct OptionsRig : GameTestRig {
    AudioSystem audio;
    // The engine only keeps the address, so the mixer has to be attached before Start loads the
    // scene.
    OptionsRig() { engine.audio = &audio; }
    void Start() {
        StartGame(kGameScene);
        Frames(1);
    }
    float Mixer(const char* parameter) {
        // An impossible level, so a failed read cannot pass for a real one in the caller's
        // comparison.
        float db = 1234;
        EXPECT_TRUE(audio.mixer.GetFloat(parameter, db)) << parameter;
        return db;
    }
    // Null when the scene has no such panel. The lookup is repeated on every call, so it also
    // finds the new window after a restart.
    OptionsWindow* window() {
        GameObject* panel = scene().System<UiSystem>().Find("OptionsWindow");
        return panel ? panel->GetComponent<OptionsWindow>() : nullptr;
    }
    std::string Label() { return window()->vibrationText->text; }
};
}  // namespace

TEST(OptionsWindow, VibrationButtonFlipsTheHapticsAndNamesTheNextPress) {
    OptionsRig rig;
    rig.Start();
    EXPECT_FALSE(rig.Shown("OptionsWindow"));
    ASSERT_TRUE(rig.Tap("OptionsButton"));
    ASSERT_TRUE(rig.Shown("OptionsWindow"));
    // The label names the action, not the state: "Disable" is shown while vibration is on.
    EXPECT_EQ(rig.Label(), "Disable vibration");
    ASSERT_TRUE(rig.Tap("VibrationButton"));
    EXPECT_FALSE(rig.haptics.enabled);
    EXPECT_EQ(rig.Label(), "Enable vibration");
    // The counter is compared around a direct Play, which shows that the switch silences the
    // device itself and not just the button.
    const int pulses = rig.haptics.pulses;
    rig.haptics.Play(HapticPreset::HeavyImpact);
    EXPECT_EQ(rig.haptics.pulses, pulses) << "switched off: presets are silent";
    ASSERT_TRUE(rig.Tap("VibrationButton"));
    EXPECT_TRUE(rig.haptics.enabled) << "two presses return to the first state";
    EXPECT_EQ(rig.Label(), "Disable vibration");

    // Switched off, closed and opened again: the label says what the next press does.
    ASSERT_TRUE(rig.Tap("VibrationButton"));
    ASSERT_TRUE(rig.Tap("OptionsCloseButton"));
    EXPECT_FALSE(rig.Shown("OptionsWindow"));
    rig.haptics.enabled = false;
    ASSERT_TRUE(rig.Tap("OptionsButton"));
    EXPECT_EQ(rig.Label(), "Enable vibration");
}

TEST(OptionsWindow, SlidersSetTheMixerAndSteeringAndAreKeptForTheNextStart) {
    OptionsRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Tap("OptionsButton"));
    OptionsWindow* w = rig.window();
    // The three values differ from each other and from the defaults, so a mixed-up key or
    // parameter would show.
    w->soundSlider->SetValue(-12);
    w->musicSlider->SetValue(-30);
    w->sensitivitySlider->SetValue(15);
    ASSERT_TRUE(rig.Tap("VibrationButton"));
    EXPECT_FLOAT_EQ(rig.Mixer("GlobalVolume"), -12);
    EXPECT_FLOAT_EQ(rig.Mixer("MusicVolume"), -30);
    ASSERT_NE(PlayerController::instance, nullptr);
    EXPECT_FLOAT_EQ(PlayerController::instance->swipeMulti, 15);
    EXPECT_FLOAT_EQ(rig.store.GetFloat(PlayerSettings::kSoundKey), -12);
    EXPECT_FLOAT_EQ(rig.store.GetFloat(PlayerSettings::kMusicKey), -30);
    EXPECT_FLOAT_EQ(rig.store.GetFloat(PlayerSettings::kSensitivityKey), 15);
    // The key stores "off", so 1 goes with haptics disabled.
    EXPECT_EQ(rig.store.GetInt(PlayerSettings::kVibrationOffKey), 1);

    // A new start on the same save: the device's switch and the mixer start from their defaults.
    rig.haptics.enabled = true;
    // Back to 0 so that the -12 and -30 found after the restart can only have come from the save.
    rig.audio.mixer.SetFloat("GlobalVolume", 0);
    rig.audio.mixer.SetFloat("MusicVolume", 0);
    rig.Restart(kGameScene);
    rig.Frames(1);
    EXPECT_FALSE(rig.haptics.enabled);
    EXPECT_FLOAT_EQ(rig.Mixer("GlobalVolume"), -12);
    EXPECT_FLOAT_EQ(rig.Mixer("MusicVolume"), -30);
    EXPECT_FLOAT_EQ(PlayerController::instance->swipeMulti, 15);
    ASSERT_TRUE(rig.Tap("OptionsButton"));
    EXPECT_FLOAT_EQ(rig.window()->soundSlider->value(), -12) << "the sliders show what is in effect";
    EXPECT_FLOAT_EQ(rig.window()->sensitivitySlider->value(), 15);
    EXPECT_EQ(rig.Label(), "Enable vibration");
}

TEST(OptionsWindow, NothingStoredOrBadValuesLeaveTheScenesOwn) {
    struct Case { const char* what; float sound; };
    // The sound value of the first case is not used, because that case writes nothing to the
    // store.
    const Case cases[] = {{"nothing stored", 0}, {"not a number", std::numeric_limits<float>::quiet_NaN()},
                          {"louder than the mixer goes", 500}};
    for (const Case& c : cases) {
        OptionsRig rig;
        if (std::string(c.what) != "nothing stored") {
            rig.store.SetFloat(PlayerSettings::kSoundKey, c.sound);
            // Both bad-value cases also store a negative sensitivity, which must be ignored in
            // favour of the content's swipeMulti.
            rig.store.SetFloat(PlayerSettings::kSensitivityKey, -4);
        }
        // With the mixer at -50 beforehand, the 0 expected below proves that the scene sets the
        // level itself.
        rig.audio.mixer.SetFloat("GlobalVolume", -50);  // what the mixer held before the scene
        rig.Start();
        EXPECT_FLOAT_EQ(rig.Mixer("GlobalVolume"), 0) << c.what;
        EXPECT_FLOAT_EQ(PlayerController::instance->swipeMulti, rig.content.player.swipeMulti) << c.what;
        EXPECT_TRUE(rig.haptics.enabled) << c.what;
    }
}

TEST(OptionsWindow, PrivacyButtonOpensThePage) {
    OptionsRig rig;
    rig.Start();
    ASSERT_TRUE(rig.Tap("OptionsButton"));
    ASSERT_TRUE(rig.Tap("OptionsPrivacyButton"));
    // The rig records the address instead of showing a page, so it can be compared with the one in
    // the content.
    EXPECT_EQ(rig.pages.lastOpened, rig.content.privacyPolicyAddress);
}
