#pragma once
// The designer values of the start-up and options screens in content/startup.json: which start-up
// controller runs, and the ranges of the options' sliders and the age slider.
#include <string>

#include <nlohmann/json_fwd.hpp>

enum class StartupController { ABTestManager, MainMenu, MainMenuSimple };

struct SliderRange {
    float minValue = 0;
    float maxValue = 1;
};

struct MenuContent {
    StartupController controller = StartupController::ABTestManager;
    SliderRange effectsVolume{-80, 0};  // mixer decibels; the lowest is silence
    SliderRange musicVolume{-80, 0};
    SliderRange sensitivity{2, 30};     // the shark's swipeMulti; starts at the player's own value
    int oldestAge = 99;                 // the age slider runs from 0 (not chosen) to this
};

// Reads the optional "controller", "options" and "ageSlider" fields. False with `error` naming the
// file and the field when one is there but wrong.
bool LoadMenuContent(const nlohmann::json& startup, MenuContent& out, const std::string& where, std::string& error);
