#include "game/scenes/GameContent.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {
bool ReadJson(const std::string& path, json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = json::parse(text.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    return true;
}

bool Number(const json& j, const char* key, float& out, const std::string& where, std::string& error) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number()) {
        error = where + ": field '" + key + "' must be a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool Text(const json& j, const char* key, std::string& out, const std::string& where, std::string& error) {
    if (!j.contains(key) || !j[key].is_string()) {
        error = where + ": field '" + key + "' must be text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}
}  // namespace

std::string DefaultContentFolder() { return SHARK_CONTENT_DIR; }

bool LoadGameContent(const std::string& folder, GameContent& out, std::string& error) {
    out = GameContent{};
    json startup, game;
    const std::string startupPath = folder + "/startup.json", gamePath = folder + "/game.json";
    if (!ReadJson(startupPath, startup, error) || !ReadJson(gamePath, game, error)) return false;
    if (!Text(startup, "privacyPolicyAddress", out.privacyPolicyAddress, startupPath, error)) return false;
    if (!Text(startup, "termsOfServiceAddress", out.termsOfServiceAddress, startupPath, error)) return false;
    if (startup.contains("optionsDocument") && !startup["optionsDocument"].is_null()) {
        if (!startup["optionsDocument"].is_object()) {
            error = startupPath + ": field 'optionsDocument' must be an object or null";
            return false;
        }
        out.optionsDocument = startup["optionsDocument"].dump();
    }

    if (!Number(game, "multiMoney", out.multiMoney, gamePath, error)) return false;
    if (!game.contains("level")) {
        error = gamePath + ": field 'level' is missing";
        return false;
    }
    if (!Number(game["level"], "defaultScoreAmount", out.defaultScoreAmount, gamePath + " level", error)) return false;
    if (!Number(game["level"], "scoreAddPerLvl", out.scoreAddPerLvl, gamePath + " level", error)) return false;
    if (!game.contains("attributes") || !game["attributes"].is_array() || game["attributes"].size() != 3) {
        error = gamePath + ": field 'attributes' must list size, speed and strength";
        return false;
    }
    for (size_t i = 0; i < 3; i++) {
        const json& a = game["attributes"][i];
        const std::string where = gamePath + " attributes[" + std::to_string(i) + "]";
        AttributeContent attribute;
        if (!a.is_object() || !Text(a, "name", attribute.name, where, error)) {
            if (error.empty()) error = where + ": must be an object with a name";
            return false;
        }
        std::string curveError;
        if (!a.contains("priceCurve") || !CurveFromJson(a["priceCurve"], attribute.priceCurve, &curveError)) {
            error = where + ": field 'priceCurve': " + (curveError.empty() ? "missing" : curveError);
            return false;
        }
        out.attributes.push_back(std::move(attribute));
    }
    return true;
}
