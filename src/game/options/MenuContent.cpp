/*
 * Reads the start-up controller, the slider ranges and the oldest age from JSON into a
 * MenuContent. A missing field leaves the value already in out, so the caller's defaults stand.
 * The first bad field ends the reading with false and an error text that begins with where; fields
 * read before it have by then been written to out.
 */
#include "game/options/MenuContent.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
bool ReadRange(const json& options, const char* key, SliderRange& out, const std::string& where, std::string& error) {
    if (!options.contains(key)) return true;
    const json& r = options[key];
    // The type tests come first because get<float> throws on a string, for example. The negated <
    // also refuses equal ends, such as min 1 and max 1.
    if (!r.is_object() || !r.contains("min") || !r.contains("max") || !r["min"].is_number() || !r["max"].is_number() ||
        !(r["min"].get<float>() < r["max"].get<float>())) {
        error = where + ": field 'options." + key + "' must be {\"min\": number, \"max\": larger number}";
        return false;
    }
    out.minValue = r["min"].get<float>();
    out.maxValue = r["max"].get<float>();
    return true;
}
}  // namespace

bool LoadMenuContent(const json& startup, MenuContent& out, const std::string& where, std::string& error) {
    if (startup.contains("controller")) {
        const json& c = startup["controller"];
        const std::string name = c.is_string() ? c.get<std::string>() : "";
        if (name == "ABTestManager") out.controller = StartupController::ABTestManager;
        else if (name == "MainMenu") out.controller = StartupController::MainMenu;
        else if (name == "MainMenuSimple") out.controller = StartupController::MainMenuSimple;
        else {
            error = where + ": field 'controller' must be \"ABTestManager\", \"MainMenu\" or \"MainMenuSimple\"";
            return false;
        }
    }
    if (startup.contains("options")) {
        const json& o = startup["options"];
        if (!o.is_object()) {
            error = where + ": field 'options' must be an object";
            return false;
        }
        if (!ReadRange(o, "effectsVolume", out.effectsVolume, where, error) ||
            !ReadRange(o, "musicVolume", out.musicVolume, where, error) ||
            !ReadRange(o, "sensitivity", out.sensitivity, where, error))
            return false;
    }
    if (startup.contains("ageSlider")) {
        const json& a = startup["ageSlider"];
        // CoppaSettings locks ages up to 16, so a limit of at least 17 leaves the slider an age
        // that unlocks the consent. A value written as 90.0 is refused, since JSON reads it as a
        // floating-point number.
        if (!a.is_object() || !a.contains("oldest") || !a["oldest"].is_number_integer() || a["oldest"].get<int>() < 17 ||
            a["oldest"].get<int>() > 150) {
            error = where + ": field 'ageSlider.oldest' must be a whole number from 17 to 150";
            return false;
        }
        out.oldestAge = a["oldest"].get<int>();
    }
    return true;
}
