/*
 * Options travel between structs and JSON through one field list, ForEachField, which both
 * FromObject and ToObject walk. Reading is forgiving at each level: a document that does not
 * parse, a section of the wrong shape or a single bad field costs only that piece, which keeps its
 * default. The public functions put Parse in front of this and add the nesting of the variant
 * list.
 */
#include "game/core/DefaultParameters.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

// Holds the built-in defaults until ABTestManager replaces it with the chosen set.
DefaultParameters GameOptions::defaultproperties;

using nlohmann::json;

namespace {
// Every field once, in declaration order: the one list the reader and the writer share.
template <typename F>
void ForEachField(DefaultParameters& p, F&& f) {
    // The strings are the stored format: rename one and values saved under the old key are no
    // longer found, so the field falls back to its default. A new field needs a line here, and its
    // type needs a ReadField overload. The order does not affect the output, since the library's
    // default object type sorts its keys.
    f("RV_chest", p.RV_chest);
    f("RV_chest_opening_timer", p.RV_chest_opening_timer);
    f("RV_boss_win", p.RV_boss_win);
    f("RV_boss_lose", p.RV_boss_lose);
    f("RV_moneyx2", p.RV_moneyx2);
    f("RV_levelup_reward_multiplier", p.RV_levelup_reward_multiplier);
    f("Interstitial_LevelUp", p.Interstitial_LevelUp);
    f("Interstitial_Frequency", p.Interstitial_Frequency);
    f("Interstitial_First_Delay", p.Interstitial_First_Delay);
    f("Interstitial_First_Level", p.Interstitial_First_Level);
    f("Offline_earnings", p.Offline_earnings);
    f("Offline_earningsMultiplier", p.Offline_earningsMultiplier);
    f("Offline_earningsCap", p.Offline_earningsCap);
    f("Offline_earningsMaxTimeInHours", p.Offline_earningsMaxTimeInHours);
    f("XP_multiplier", p.XP_multiplier);
    f("Sharknado_multiplier", p.Sharknado_multiplier);
    f("Sea_colors", p.Sea_colors);
    f("AB_test_users", p.AB_test_users);
    f("GDPR_display", p.GDPR_display);
    f("UI_red", p.UI_red);
    f("UI_flash", p.UI_flash);
    f("Sharknado", p.Sharknado);
    f("Flying_Objects", p.Flying_Objects);
    f("Flying_Objects_Frequency", p.Flying_Objects_Frequency);
    f("Boss", p.Boss);
    f("Boss_1_Timer", p.Boss_1_Timer);
    f("Boss_Timer", p.Boss_Timer);
    f("Objects_spawning_instant", p.Objects_spawning_instant);
    f("Objects_spawning_graduate", p.Objects_spawning_graduate);
    f("Balancing_easy", p.Balancing_easy);
    f("Balancing_hard", p.Balancing_hard);
    f("Tutorial", p.Tutorial);
    f("Notifications", p.Notifications);
}

void ReadField(const json& j, const char* key, bool& out) {
    if (!j.contains(key)) return;
    // Strict about type: 0 and 1 are not taken as booleans and leave the old value.
    if (j[key].is_boolean()) out = j[key].get<bool>();
    else Log::Warning("game options: '%s' should be true or false; keeping %s", key, out ? "true" : "false");
}
void ReadField(const json& j, const char* key, int& out) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (!v.is_number()) {
        Log::Warning("game options: '%s' should be a number; keeping %d", key, out);
        return;
    }
    // Read as a double so that fractions and oversized numbers can be judged before conversion.
    // Fractions are cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    const double d = v.get<double>();
    // Converting an out-of-range double to int is undefined in C++, so 3000000000 must be turned
    // away before the cast.
    if (!std::isfinite(d) || d > INT_MAX || d < INT_MIN) {
        Log::Warning("game options: '%s' is out of range; keeping %d", key, out);
        return;
    }
    out = static_cast<int>(d);
}
void ReadField(const json& j, const char* key, float& out) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    // A value that is not a number becomes NAN, which lets the single check below reject both
    // wrong types and non-finite values.
    const double d = v.is_number() ? v.get<double>() : NAN;
    // The bound lies just under the largest float, about 3.4028e38, so the cast cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) {
        Log::Warning("game options: '%s' should be a finite number; keeping %g", key, static_cast<double>(out));
        return;
    }
    out = static_cast<float>(d);
}

DefaultParameters FromObject(const json& j) {
    DefaultParameters p;
    if (!j.is_object()) {
        Log::Warning("game options: expected an object of options; using the defaults");
        return p;
    }
    // The generic lambda sees each field with its real type, which selects the matching ReadField
    // overload. Keys that are absent leave the default already in p.
    ForEachField(p, [&](const char* key, auto& field) { ReadField(j, key, field); });
    return p;
}

json ToObject(const DefaultParameters& source) {
    // ForEachField takes a mutable reference for the reader's sake, so the writer walks a copy.
    DefaultParameters p = source;
    json j = json::object();
    // Floats are widened to double, so 0.1f is written as 0.10000000149011612; reading that back
    // gives the same float.
    ForEachField(p, [&](const char* key, auto& field) { j[key] = field; });
    return j;
}

bool Parse(const std::string& text, json& out, const char* what) {
    // The arguments mean no callback, no exceptions and comments allowed. Bad text therefore comes
    // back as a discarded value to test for, not as a throw.
    out = json::parse(text, nullptr, false, true);
    if (out.is_discarded()) {
        Log::Warning("%s is not valid JSON; using the defaults", what);
        return false;
    }
    return true;
}
}  // namespace

std::string ToJson(const DefaultParameters& p) { return ToObject(p).dump(); }

DefaultParameters DefaultParametersFromJson(const std::string& text) {
    json j;
    // Covers text that does not parse; valid JSON that is not an object is caught in FromObject,
    // with the same result.
    if (!Parse(text, j, "stored game options")) return DefaultParameters{};
    return FromObject(j);
}

ABTestList ABTestListFromJson(const std::string& text) {
    ABTestList list;
    json j;
    if (!Parse(text, j, "the options document")) return list;
    if (!j.is_object()) {
        Log::Warning("the options document is not an object; using the defaults");
        return list;
    }
    // Independent of the variants: if this section is missing or malformed, the ABTests below are
    // still read.
    if (j.contains("DefaultValues")) list.DefaultValues = FromObject(j["DefaultValues"]);
    if (!j.contains("ABTests")) return list;
    if (!j["ABTests"].is_array()) {
        Log::Warning("the options document's ABTests is not a list; no variants");
        return list;
    }
    // A bad entry is skipped alone, so the positions in list.ABTests may differ from those in the
    // document.
    for (const json& v : j["ABTests"]) {
        if (!v.is_object()) {
            Log::Warning("an ABTests entry is not an object; skipped");
            continue;
        }
        ABTest test;
        if (v.contains("id")) {
            if (v["id"].is_string()) test.id = v["id"].get<std::string>();
            else Log::Warning("a variant's id is not text; keeping \"%s\"", test.id.c_str());
        }
        ReadField(v, "panel_size", test.panel_size);
        // Options a variant leaves out take the built-in defaults, not the document's
        // DefaultValues, so a variant has to list whatever it shares with them.
        if (v.contains("values")) test.values = FromObject(v["values"]);
        list.ABTests.push_back(std::move(test));
    }
    return list;
}

std::string ToJson(const ABTestList& list) {
    json j = json::object();
    // The key names here and in the loop must match those read by ABTestListFromJson.
    j["DefaultValues"] = ToObject(list.DefaultValues);
    j["ABTests"] = json::array();
    // In the braces below each inner pair starts with a string, which makes the library build an
    // object and not an array.
    for (const ABTest& t : list.ABTests)
        j["ABTests"].push_back(json{{"id", t.id}, {"panel_size", t.panel_size}, {"values", ToObject(t.values)}});
    return j.dump();
}
