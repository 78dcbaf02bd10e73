#pragma once
// The player's choices from the options window, kept in the save and put back at every start of the
// game scene: vibration on or off, the effects and music volumes (mixer decibels) and the steering
// sensitivity. A key never written leaves the scene's own value.
class Engine;
class Slider;

class PlayerSettings {
public:
    static constexpr const char* kVibrationOffKey = "bVibrationOff";  // int 1 while vibration is off
    static constexpr const char* kSoundKey = "GlobalVolume";          // float, dB
    static constexpr const char* kMusicKey = "MusicVolume";           // float, dB
    static constexpr const char* kSensitivityKey = "SwipeSensitivity"; // float, the shark's swipeMulti

    // The scene's values, used while the player has chosen nothing.
    float defaultSound = 0;
    float defaultMusic = 0;
    float defaultSensitivity = 10;

    float sound(const Engine& engine) const;
    float music(const Engine& engine) const;
    float sensitivity(const Engine& engine) const;

    // Puts every stored choice into effect: the haptics switch, the mixer, the shark's steering.
    void Apply(Engine& engine) const;

    static void StoreVibration(Engine& engine, bool enabled);
    static void SetSound(Engine& engine, float db);
    static void SetMusic(Engine& engine, float db);
    static void SetSensitivity(Engine& engine, float sens);
};
