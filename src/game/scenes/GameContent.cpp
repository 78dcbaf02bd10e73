/*
 * Loads the JSON files of the content folder into one GameContent and checks them on the way.
 * LoadGameContent resets the result, then reads the files in a fixed order, passing each parsed
 * document to a loader here or in another module. Small helpers check one field at a time and
 * write a message naming the file and field, and the first failure ends the whole load with false.
 * The result may be partly filled by then, so it is meant for use after true alone. The error
 * string should come in empty, because several general messages are written just when no helper
 * has left a more exact one.
 */
#include "game/scenes/GameContent.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
// Parsing is told not to throw, so broken text comes back as a discarded value and is reported
// like any other failure. Insisting on an object at the top lets the loaders look up fields by
// name.
bool ReadJson(const std::string& path, json& out, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    out = json::parse(text, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    return true;
}

// Whole numbers are accepted as well as fractions. On failure the target keeps its old value,
// which is how optional fields hold on to their defaults. The contains test must come before the
// lookup, since reading a missing key of a const json is undefined.
bool Number(const json& j, const char* key, float& out, const std::string& where, std::string& error) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number()) {
        error = where + ": field '" + key + "' must be a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

// An empty string passes; callers that need more than text check it themselves.
bool Text(const json& j, const char* key, std::string& out, const std::string& where, std::string& error) {
    if (!j.contains(key) || !j[key].is_string()) {
        error = where + ": field '" + key + "' must be text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}
// Reads a pair that grows with the level: [10, 0.5] stores 10 as the value at level 0 and 0.5 as
// the amount added per level. The size is checked before the elements are touched, and a pair with
// a third entry is refused.
bool Level(const json& j, const char* key, IncrementalValue& out, const std::string& where, std::string& error) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number() || !j[key][1].is_number()) {
        error = where + ": field '" + key + "' must be [value at level 0, added per level]";
        return false;
    }
    out.defaultValue = j[key][0].get<float>();
    out.valueAddPerLvl = j[key][1].get<float>();
    return true;
}

// Stricter than Number: 3 is accepted, but 3.0 is parsed as a fraction and refused.
bool Int(const json& j, const char* key, int& out, const std::string& where, std::string& error) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) {
        error = where + ": field '" + key + "' must be a whole number";
        return false;
    }
    out = j[key].get<int>();
    return true;
}

// Fills the player's values from two tables that pair a JSON key with the address of its field. A
// new required value needs a row here and a field in PlayerContent; the loops do the rest. All the
// keys are required, and the first one missing or wrong stops the load.
bool LoadPlayer(const json& j, PlayerContent& p, const std::string& where, std::string& error) {
    struct L { const char* key; IncrementalValue* value; };
    const L levels[] = {{"horizontalSpeed", &p.horizontalSpeed}, {"verticalSpeed", &p.verticalSpeed},
                        {"sharkWaterLvlProperties", &p.sharkWaterLvlProperties}, {"sharkMaxYProperties", &p.sharkMaxYProperties},
                        {"sharkMinYProperties", &p.sharkMinYProperties}, {"sharkSizeProperties", &p.sharkSizeProperties},
                        {"sharknadoSizeProperties", &p.sharknadoSizeProperties}, {"pointerSpeedProperties", &p.pointerSpeedProperties},
                        {"camPosZProperties", &p.camPosZProperties}, {"camPosYProperties", &p.camPosYProperties},
                        {"boundsX", &p.boundsX}, {"dmg", &p.dmg}};
    for (const L& l : levels)
        if (!Level(j, l.key, *l.value, where, error)) return false;
    struct F { const char* key; float* value; };
    const F floats[] = {{"swipeMulti", &p.swipeMulti}, {"defaultFOV", &p.defaultFOV}, {"rushFOV", &p.rushFOV},
                        {"sharknadoRotateSpeed", &p.sharknadoRotateSpeed}, {"sharkMoveSpeed", &p.sharkMoveSpeed},
                        {"sharkRotateSpeed", &p.sharkRotateSpeed}, {"gravity", &p.gravity}, {"sideSpeed", &p.sideSpeed},
                        {"swimSpeedFootstep", &p.swimSpeedFootstep}, {"reqGlobalSnakeSize", &p.reqGlobalSnakeSize},
                        {"jumpHeight", &p.jumpHeight}, {"cameraPitch", &p.cameraPitch}, {"eatSpeed", &p.eatSpeed},
                        {"rangeZ", &p.rangeZ}};
    for (const F& f : floats)
        if (!Number(j, f.key, *f.value, where, error)) return false;
    return true;
}

// The part shared by the graduate, instant and space spawners. The chain stops at its first
// failure, so the error names that field. Number comes first and refuses anything that is not an
// object, which the Level calls after it depend on.
bool LoadSpawner(const json& j, SpawnerContent& s, const std::string& where, std::string& error) {
    return Number(j, "spawnZ", s.spawnZ, where, error) && Level(j, "spawnBoundsX", s.spawnBoundsX, where, error) &&
           Level(j, "spawnBoundsZ", s.spawnBoundsZ, where, error) &&
           Level(j, "sharkSizeProperties", s.sharkSizeProperties, where, error) &&
           Level(j, "additionalSize", s.additionalSize, where, error);
}

// Reads one spawn list. The general amount is required and the two platform amounts are optional,
// but a platform amount that is present must be a whole number. The food names are not looked up
// here; LoadFood does that, as it has the templates.
bool LoadList(const json& j, FoodDataListManual& list, const std::string& where, std::string& error) {
    if (!j.is_object()) {
        error = where + ": must be an object";
        return false;
    }
    if (!Int(j, "foodAmount", list.foodAmount, where, error)) return false;
    if (j.contains("foodAmountAndroid") && !Int(j, "foodAmountAndroid", list.foodAmountAndroid, where, error)) return false;
    if (j.contains("foodAmountIOS") && !Int(j, "foodAmountIOS", list.foodAmountIOS, where, error)) return false;
    // The key is spelled this way in the data too. A value that is not text is ignored, not
    // refused.
    if (j.contains("desciption") && j["desciption"].is_string()) list.desciption = j["desciption"].get<std::string>();
    if (!j.contains("foodDataList") || !j["foodDataList"].is_array()) {
        error = where + ": field 'foodDataList' must be a list";
        return false;
    }
    for (size_t i = 0; i < j["foodDataList"].size(); i++) {
        const json& e = j["foodDataList"][i];
        const std::string at = where + " foodDataList[" + std::to_string(i) + "]";
        FoodDataManual m;
        if (!e.is_object() || !Text(e, "food", m.food, at, error) || !Number(e, "chanceToSpawn", m.chanceToSpawn, at, error)) {
            // When the entry is no object, neither helper has run and the error is still empty, so
            // this message fills the gap. Otherwise the helper's more exact one stays.
            if (error.empty()) error = at + ": must name a food and its chanceToSpawn";
            return false;
        }
        list.foodDataList.push_back(m);
    }
    return true;
}

// Reads the prey templates first and the three spawners after them, because the spawn lists refer
// to templates by name. With the templates complete, a misspelled name is caught here and not when
// the prey is due to spawn.
bool LoadFood(const json& j, FoodContent& food, const std::string& where, std::string& error) {
    if (j.contains("pacing") && !ReadPreyPacing(j["pacing"], food.pacing, where + " pacing", error)) return false;
    if (!j.contains("templates") || !j["templates"].is_array() || j["templates"].empty()) {
        error = where + ": field 'templates' must list the prey";
        return false;
    }
    for (size_t i = 0; i < j["templates"].size(); i++) {
        const json& e = j["templates"][i];
        const std::string at = where + " templates[" + std::to_string(i) + "]";
        PreyTemplate t;
        if (!e.is_object() || !Text(e, "name", t.name, at, error) || !Text(e, "model", t.model, at, error) ||
            !Number(e, "sizeR", t.sizeR, at, error)) {
            if (error.empty()) error = at + ": must be an object";
            return false;
        }
        // Written as "not above 0" so that NaN is refused along with 0 and negative sizes.
        if (!(t.sizeR > 0)) {
            error = at + ": field 'sizeR' must be above 0";
            return false;
        }
        // A negative, fractional or textual seed is passed over and the template's default stays.
        // The behaviour text below is treated the same way, unlike the optional fields after it,
        // which fail the load when their type is wrong.
        if (e.contains("colorSeed") && e["colorSeed"].is_number_unsigned()) t.colorSeed = e["colorSeed"].get<unsigned>();
        if (e.contains("behaviour") && e["behaviour"].is_string()) t.behaviour = e["behaviour"].get<std::string>();
        // Absent names stay as they were. The names themselves are checked after the loop, since a
        // template may refer to one further down the list.
        for (auto [key, field] : {std::pair{"rider", &t.rider}, std::pair{"ragdoll", &t.ragdoll}})
            if (e.contains(key) && !Text(e, key, *field, at, error)) return false;
        for (auto [key, field] : {std::pair{"swimSpeed", &t.swimSpeed}, std::pair{"lapSeconds", &t.lapSeconds},
                                  std::pair{"flyHeight", &t.flyHeight}})
            if (e.contains(key) && !Number(e, key, *field, at, error)) return false;
        // Optional, but all three numbers must be given; a shorter or longer list is refused.
        if (e.contains("rotationRandom")) {
            const json& r = e["rotationRandom"];
            if (!r.is_array() || r.size() != 3 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number()) {
                error = at + ": field 'rotationRandom' must be three numbers";
                return false;
            }
            t.rotationRandom = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()};
        }
        food.templates.push_back(t);
    }
    // Looks through the finished template list for an exact match, so upper and lower case matter.
    // It must not be used before the loop above is done.
    auto known = [&](const std::string& name) {
        for (const auto& t : food.templates)
            if (t.name == name) return true;
        return false;
    };
    // Second pass over the templates, now that all the names are known. An empty rider or ragdoll
    // means there is none and is skipped.
    for (const auto& t : food.templates)
        for (const std::string* other : {&t.rider, &t.ragdoll})
            if (!other->empty() && !known(*other)) {
                error = where + " template '" + t.name + "': no prey template named '" + *other + "'";
                return false;
            }
    // The error is still empty if the field is absent, and then the second message is used; a bad
    // value inside it has already been named by LoadSpawner.
    if (!j.contains("graduate") || !LoadSpawner(j["graduate"], food.graduate, where + " graduate", error)) {
        if (error.empty()) error = where + ": field 'graduate' is missing";
        return false;
    }
    // LoadSpawner has just succeeded on this value, so it is known to be an object.
    const json& g = j["graduate"];
    if (!g.contains("foodWorldPlanes") || !g["foodWorldPlanes"].is_array() || g["foodWorldPlanes"].empty()) {
        error = where + " graduate: field 'foodWorldPlanes' must list at least one plane";
        return false;
    }
    for (size_t i = 0; i < g["foodWorldPlanes"].size(); i++) {
        const json& e = g["foodWorldPlanes"][i];
        const std::string at = where + " graduate foodWorldPlanes[" + std::to_string(i) + "]";
        FoodWorldPlane plane;
        // The plane entry holds its own spawn list, so the same object goes to LoadList for
        // foodAmount and foodDataList.
        if (!e.is_object() || !Text(e, "worldName", plane.worldName, at, error) || !Int(e, "sizeStart", plane.sizeStart, at, error) ||
            !LoadList(e, plane.food, at, error))
            return false;
        for (const auto& f : plane.food.foodDataList)
            if (!known(f.food)) {
                error = at + ": no prey template named '" + f.food + "'";
                return false;
            }
        food.foodWorldPlanes.push_back(plane);
    }
    // The order in this chain matters: LoadSpawner proves that 'instant' is an object before the
    // later terms look inside it. If 'instant' or its foodDataList is absent no helper has written
    // an error, and the general message is used.
    if (!j.contains("instant") || !LoadSpawner(j["instant"], food.instant, where + " instant", error) ||
        !Int(j["instant"], "maxFoodCount", food.instantMaxFoodCount, where + " instant", error) ||
        !j["instant"].contains("foodDataList") || !LoadList(j["instant"]["foodDataList"], food.instantList, where + " instant", error)) {
        if (error.empty()) error = where + ": field 'instant' is incomplete";
        return false;
    }
    if (!j.contains("space") || !LoadSpawner(j["space"], food.space, where + " space", error) ||
        !j["space"].contains("foodDataList") || !LoadList(j["space"]["foodDataList"], food.spaceList, where + " space", error)) {
        if (error.empty()) error = where + ": field 'space' is incomplete";
        return false;
    }
    // Must be a real true or false; 0 and 1 are refused.
    if (!j["space"].contains("bEffectTheBossLvl") || !j["space"]["bEffectTheBossLvl"].is_boolean()) {
        error = where + " space: field 'bEffectTheBossLvl' must be true or false";
        return false;
    }
    food.spaceEffectTheBossLvl = j["space"]["bEffectTheBossLvl"].get<bool>();
    for (const auto& f : food.spaceList.foodDataList)
        if (!known(f.food)) {
            error = where + " space: no prey template named '" + f.food + "'";
            return false;
        }
    return true;
}
// Needs exactly four numbers, alpha included. They are copied as given, without clamping to 0..1.
// The size is tested first, so the four lookups at the end cannot run past the list.
bool Color(const json& j, const char* key, glm::vec4& out, const std::string& where, std::string& error) {
    const bool ok = j.contains(key) && j[key].is_array() && j[key].size() == 4 &&
                    std::all_of(j[key].begin(), j[key].end(), [](const json& c) { return c.is_number(); });
    if (!ok) {
        error = where + ": field '" + key + "' must be a colour [r, g, b, a]";
        return false;
    }
    out = {j[key][0].get<float>(), j[key][1].get<float>(), j[key][2].get<float>(), j[key][3].get<float>()};
    return true;
}

// An empty list passes, which lets a world go without models of that kind. The names are added to
// whatever the target already holds.
bool Names(const json& j, const char* key, std::vector<std::string>& out, const std::string& where, std::string& error) {
    if (!j.contains(key) || !j[key].is_array() ||
        !std::all_of(j[key].begin(), j[key].end(), [](const json& n) { return n.is_string(); })) {
        error = where + ": field '" + key + "' must be a list of model names";
        return false;
    }
    for (const json& n : j[key]) out.push_back(n.get<std::string>());
    return true;
}

// Confirms that a named part is an object, so that the caller can take a reference to it and look
// up fields.
bool Section(const json& j, const char* key, const std::string& where, std::string& error) {
    if (j.contains(key) && j[key].is_object()) return true;
    error = where + ": field '" + std::string(key) + "' must be an object";
    return false;
}

// Reads the world styles, then the settings of the planes, scenery, water, ocean, look and ribbon.
// The list of worlds must be there but may be empty.
bool LoadWorld(const json& j, WorldContent& w, const std::string& where, std::string& error) {
    if (!j.contains("worlds") || !j["worlds"].is_array()) {
        error = where + ": field 'worlds' must be a list";
        return false;
    }
    for (size_t i = 0; i < j["worlds"].size(); i++) {
        const json& e = j["worlds"][i];
        const std::string at = where + " worlds[" + std::to_string(i) + "]";
        WorldStyle style;
        if (!e.is_object() || !Text(e, "worldName", style.worldName, at, error) || !Int(e, "sizeStart", style.sizeStart, at, error) ||
            !Names(e, "planes", style.planes, at, error) || !Names(e, "scenery", style.scenery, at, error) ||
            !Names(e, "water", style.water, at, error) || !Color(e, "waterColor", style.waterColor, at, error) ||
            !Color(e, "deepColor", style.deepColor, at, error) || !Color(e, "skyColor", style.skyColor, at, error) ||
            !Color(e, "fogColor", style.fogColor, at, error) || !Color(e, "floorColor", style.floorColor, at, error) ||
            !Number(e, "waveHeight", style.waveHeight, at, error)) {
            if (error.empty()) error = at + ": must be an object";
            return false;
        }
        // Keeps the worlds in rising order of sizeStart. Equal starts are allowed: 0, 50, 50
        // passes, while 0, 50, 20 fails at the third entry. The empty test guards back(), which
        // needs at least one element.
        if (!w.worlds.empty() && style.sizeStart < w.worlds.back().sizeStart) {
            error = at + ": field 'sizeStart' must not be below the world before it";
            return false;
        }
        w.worlds.push_back(std::move(style));
    }
    // Must run before the references below are taken, because looking up a missing key in a const
    // json is undefined.
    for (const char* key : {"planes", "scenery", "water", "ocean", "look"})
        if (!Section(j, key, where, error)) return false;
    const json &planes = j["planes"], &scenery = j["scenery"], &water = j["water"], &look = j["look"];
    struct L { const json* in; const char* key; IncrementalValue* value; };
    // Each row also names its section, since the same key occurs in several of them with different
    // targets: sharkSizeProperties goes to planeLookAhead from planes, stripLookAhead from scenery
    // and tileLookAhead from water. Take care to pair the right section and field when adding a
    // row.
    const L levels[] = {{&planes, "spawnBoundsZ", &w.spawnBoundsZ}, {&planes, "sharkSizeProperties", &w.planeLookAhead},
                        {&planes, "additionalSize", &w.planeBehind},
                        {&scenery, "sharkPlaneSize", &w.sharkPlaneSize}, {&scenery, "sharkSizeProperties", &w.stripLookAhead},
                        {&scenery, "sizeByShark", &w.sizeByShark}, {&water, "sharkPlaneSize", &w.tileSize},
                        {&water, "sharkSizeProperties", &w.tileLookAhead}, {&water, "sizePerShark", &w.sizePerShark},
                        {&water, "additionalSize", &w.tileBehind}, {&j["ocean"], "additionalSizePerShark", &w.additionalSizePerShark},
                        {&look, "depthV", &w.depthV}, {&look, "fogStart", &w.fogStart}, {&look, "fogEnd", &w.fogEnd},
                        {&look, "waterBottomYPos", &w.waterBottomYPos}, {&look, "deepFloorYPos", &w.deepFloorYPos},
                        {&look, "waterBottonSizeZ", &w.waterBottonSizeZ},
                        {&look, "waterBottomVerticalPos", &w.waterBottomVerticalPos},
                        {&look, "waterBottomVerticalScaleX", &w.waterBottomVerticalScaleX},
                        {&look, "waterBottomVerticalScaleY", &w.waterBottomVerticalScaleY}, {&look, "rainSize", &w.rainSize},
                        {&look, "waterTile1", &w.waterTile1}, {&look, "waterTile2", &w.waterTile2}};
    for (const L& l : levels)
        if (!Level(*l.in, l.key, *l.value, where, error)) return false;
    // An absent ribbon is replaced by an empty object, so Text fails with a message about
    // 'waterPlane'. The ribbon is therefore required, even though it is not in the list of
    // sections above.
    const json& ribbon = j.contains("ribbon") ? j["ribbon"] : json::object();
    if (!Text(ribbon, "waterPlane", w.ribbonModel, where + " ribbon", error) ||
        !Number(ribbon, "y", w.ribbonY, where + " ribbon", error) ||
        !Number(ribbon, "spawnZ", w.ribbonSpawnZ, where + " ribbon", error) ||
        !Number(ribbon, "stepSize", w.ribbonStepSize, where + " ribbon", error))
        return false;
    return Number(planes, "spawnZ", w.planeSpawnZ, where + " planes", error) &&
           Number(scenery, "spawnZ", w.stripSpawnZ, where + " scenery", error) &&
           Number(water, "spawnZ", w.tileSpawnZ, where + " water", error) &&
           Number(look, "fadeSpeed", w.fadeSpeed, where + " look", error) &&
           Number(look, "waterFadeSpeed", w.waterFadeSpeed, where + " look", error) &&
           Color(look, "bossFight", w.bossFight, where + " look", error) &&
           Color(look, "bossFightFogColor", w.bossFightFogColor, where + " look", error) &&
           Color(look, "bossFightWaterColor", w.bossFightWaterColor, where + " look", error);
}
}  // namespace

// How deep a document nests, found without recursion (printing it back recurses once per level).
size_t NestingDepth(const json& root) {
    size_t deepest = 0;
    // The root counts as level 1 and plain values count too: {"a": [1]} has depth 3, for the
    // object, the list and the number. The pointers lead into the document, which must not change
    // during the walk.
    std::vector<std::pair<const json*, size_t>> stack{{&root, 1}};
    while (!stack.empty()) {
        // Copies the pair, because pop_back destroys the element and a reference to it would
        // dangle.
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (node->is_structured())
            for (const json& child : *node) stack.push_back({&child, depth + 1});
    }
    return deepest;
}

// A document of exactly 64 levels is still used; 65 is too deep.
constexpr size_t kDeepestOptions = 64;  // the options record itself nests three levels

// The folder comes from a macro and is therefore fixed when the program is compiled.
std::string DefaultContentFolder() { return SHARK_CONTENT_DIR; }

bool LoadGameContent(const std::string& folder, GameContent& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier load is left, least of all in the lists
    // that are filled by appending.
    out = GameContent{};
    json startup, game;
    const std::string startupPath = folder + "/startup.json", gamePath = folder + "/game.json";
    if (!ReadJson(startupPath, startup, error) || !ReadJson(gamePath, game, error)) return false;
    if (!Text(startup, "privacyPolicyAddress", out.privacyPolicyAddress, startupPath, error)) return false;
    if (!Text(startup, "termsOfServiceAddress", out.termsOfServiceAddress, startupPath, error)) return false;
    if (!LoadMenuContent(startup, out.menus, startupPath, error)) return false;
    // Absent and null both mean that no options document is given, and the field keeps its
    // default.
    if (startup.contains("optionsDocument") && !startup["optionsDocument"].is_null()) {
        if (!startup["optionsDocument"].is_object()) {
            error = startupPath + ": field 'optionsDocument' must be an object or null";
            return false;
        }
        // The depth has to be measured before dump(), which recurses once per level and could
        // exhaust the stack. Too deep a document is the one problem here that gives a warning and
        // lets the load go on.
        if (NestingDepth(startup["optionsDocument"]) > kDeepestOptions) {
            Log::Warning("%s: 'optionsDocument' nests deeper than %zu levels; using the built-in options",
                         startupPath.c_str(), kDeepestOptions);
        } else {
            // Kept as text, not as a parsed value, so its contents are not checked at this point.
            out.optionsDocument = startup["optionsDocument"].dump();
        }
    }

    if (!Number(game, "multiMoney", out.multiMoney, gamePath, error)) return false;
    if (!game.contains("level")) {
        error = gamePath + ": field 'level' is missing";
        return false;
    }
    if (!Number(game["level"], "defaultScoreAmount", out.defaultScoreAmount, gamePath + " level", error)) return false;
    if (!Number(game["level"], "scoreAddPerLvl", out.scoreAddPerLvl, gamePath + " level", error)) return false;
    if (!game.contains("returnReward")) {
        error = gamePath + ": field 'returnReward' is missing";
        return false;
    }
    float floorMoney = 0;
    if (!Number(game["returnReward"], "defaultMoney", floorMoney, gamePath + " returnReward", error)) return false;
    if (!Number(game["returnReward"], "moneyAddPerLvl", out.moneyAddPerLvl, gamePath + " returnReward", error)) return false;
    // The amount is read as a fraction and cut to a whole number: 150.9 becomes 150.
    out.defaultMoney = static_cast<int>(floorMoney);
    // The contains test runs first, so curveError is empty when the field is absent and the
    // message says "missing"; otherwise it carries the reason given by CurveFromJson.
    if (std::string curveError; !game.contains("prestigeCurve") || !CurveFromJson(game["prestigeCurve"], out.prestigeCurve, &curveError)) {
        error = gamePath + ": field 'prestigeCurve': " + (curveError.empty() ? "missing" : curveError);
        return false;
    }
    // The count is fixed here so that the loop at the end can index 0 to 2 without checking again.
    if (!game.contains("attributes") || !game["attributes"].is_array() || game["attributes"].size() != 3) {
        error = gamePath + ": field 'attributes' must list size, speed and strength";
        return false;
    }
    json player, food;
    const std::string playerPath = folder + "/player.json", foodPath = folder + "/food.json";
    if (!ReadJson(playerPath, player, error) || !LoadPlayer(player, out.player, playerPath, error)) return false;
    if (!ReadJson(foodPath, food, error) || !LoadFood(food, out.food, foodPath, error)) return false;
    json sharks, abilities;
    const std::string sharksPath = folder + "/sharks.json", abilitiesPath = folder + "/abilities.json";
    // Both documents are read before the call, because the shark content is built from the sharks
    // and the abilities together.
    if (!ReadJson(sharksPath, sharks, error) || !ReadJson(abilitiesPath, abilities, error) ||
        !ReadSharkContent(sharks, sharksPath, abilities, abilitiesPath, out.sharks, error))
        return false;
    json world;
    const std::string worldPath = folder + "/world.json";
    if (!ReadJson(worldPath, world, error) || !LoadWorld(world, out.world, worldPath, error)) return false;
    json chests;
    const std::string chestsPath = folder + "/chests.json";
    // The loader runs after a successful read, so it is never given a document that failed to
    // parse. The bosses and mini bosses below follow the same pattern.
    if (!ReadJson(chestsPath, chests, error) || !LoadChestContent(chests, out.chests, chestsPath, error)) return false;
    json bosses;
    const std::string bossesPath = folder + "/bosses.json";
    if (!ReadJson(bossesPath, bosses, error) || !ReadBossContent(bosses, bossesPath, out.bosses, error)) return false;
    json miniBosses;
    const std::string miniBossesPath = folder + "/minibosses.json";
    if (!ReadJson(miniBossesPath, miniBosses, error) || !ReadMiniBossContent(miniBosses, miniBossesPath, out.miniBosses, error))
        return false;
    // Entries are added in file order, and that position is what tells size, speed and strength
    // apart; the names are not compared with anything.
    for (size_t i = 0; i < 3; i++) {
        const json& a = game["attributes"][i];
        const std::string where = gamePath + " attributes[" + std::to_string(i) + "]";
        AttributeContent attribute;
        if (!a.is_object() || !Text(a, "name", attribute.name, where, error)) {
            if (error.empty()) error = where + ": must be an object with a name";
            return false;
        }
        // Declared inside the loop so that the reason from one attribute cannot show up in the
        // message of the next.
        std::string curveError;
        if (!a.contains("priceCurve") || !CurveFromJson(a["priceCurve"], attribute.priceCurve, &curveError)) {
            error = where + ": field 'priceCurve': " + (curveError.empty() ? "missing" : curveError);
            return false;
        }
        out.attributes.push_back(std::move(attribute));
    }
    return true;
}
