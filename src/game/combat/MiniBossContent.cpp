/*
 * Turns the mini-boss JSON into a MiniBossContent and answers lookups on the result.
 * ReadMiniBossContent clears the output, then reads the fight's numbers, the spawn values, the
 * templates and lastly the worlds, and stops at the first bad field with a message that says where
 * it was. The order matters, because the world lists are checked against the templates already
 * stored. A failed read leaves the output partly filled, so it is fit for use only when the result
 * is true.
 */
#include "game/combat/MiniBossContent.h"

#include <nlohmann/json.hpp>

#include "game/combat/ContentFields.h"

using nlohmann::json;

namespace {
using ContentFields::Fail;
using ContentFields::Num;

// A missing key leaves `out` untouched, so the struct's default stands. A key that is present must
// be a real boolean: 1 or "true" is an error.
bool Flag(const json& j, const char* key, bool& out, const std::string& where, std::string& error) {
    if (!j.contains(key)) return true;  // a flag left out is off
    if (!j[key].is_boolean()) return Fail(error, where, std::string("field '") + key + "' must be true or false");
    out = j[key].get<bool>();
    return true;
}

// Unlike a flag, the pair has no default to fall back on: a missing key, a wrong length or a
// non-number fails, and `out` is written only once both numbers are known to be good.
bool Pair(const json& j, const char* key, IncrementalValue& out, const std::string& where, std::string& error) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number() || !j[key][1].is_number())
        return Fail(error, where, std::string("field '") + key + "' must be [value at level 0, added per level]");
    out = IncrementalValue{j[key][0].get<float>(), j[key][1].get<float>()};
    return true;
}

// Gives no error text of its own; ReadTemplate words it, since a bad point and a bad list get the
// same message.
bool Point(const json& p, glm::vec3& out) {
    if (!p.is_array() || p.size() != 3) return false;
    for (size_t i = 0; i < 3; i++)
        if (!p[i].is_number()) return false;
    out = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    return true;
}

// Fills `m` field by field and returns at the first failure, so a half-read template must be
// dropped; the caller does this by storing it only on success.
bool ReadTemplate(const json& t, const std::string& at, MiniBossTemplate& m, std::string& error) {
    if (!t.is_object() || !t.contains("name") || !t["name"].is_string() || t["name"].get<std::string>().empty())
        return Fail(error, at, "needs a 'name'");
    m.name = t["name"].get<std::string>();
    // A whole number means a JSON integer, so 2.0 is refused here.
    if (!t.contains("look") || !t["look"].is_number_integer()) return Fail(error, at, "field 'look' must be a whole number");
    m.look = t["look"].get<int>();
    if (!t.contains("diamondRewardAmount") || !t["diamondRewardAmount"].is_number_integer())
        return Fail(error, at, "field 'diamondRewardAmount' must be a whole number");
    m.diamondRewardAmount = t["diamondRewardAmount"].get<int>();
    // Pairs each key with the float it fills, so a new required number needs just one more entry
    // in the list below.
    struct F { const char* key; float* value; };
    for (const F& f : {F{"walkSpeed", &m.walkSpeed}, F{"rotateSpeed", &m.rotateSpeed}, F{"distanceToSwitch", &m.distanceToSwitch},
                       F{"attackRate", &m.attackRate}, F{"size", &m.size}})
        if (!Num(t, f.key, *f.value, at, error)) return false;
    if (!Pair(t, "health", m.health, at, error) || !Flag(t, "bStatic", m.bStatic, at, error) ||
        !Flag(t, "bFightForward", m.bFightForward, at, error))
        return false;
    if (!t.contains("waypoints") || !t["waypoints"].is_array()) return Fail(error, at, "field 'waypoints' must be a list of [x, y, z]");
    // An empty list passes and leaves the template without waypoints; one bad point rejects the
    // whole template.
    for (const json& p : t["waypoints"]) {
        glm::vec3 point;
        if (!Point(p, point)) return Fail(error, at, "field 'waypoints' must be a list of [x, y, z]");
        m.waypoints.push_back(point);
    }
    return true;
}
}  // namespace

// The pointer goes into `templates` and is good only while that vector is neither changed nor
// destroyed. Names match exactly, case included.
const MiniBossTemplate* MiniBossContent::Find(const std::string& name) const {
    for (const MiniBossTemplate& t : templates)
        if (t.name == name) return &t;
    return nullptr;
}

// Returns a reference, so the empty answer has to be a static that outlives the call. If a world
// is listed twice, the first entry answers.
const std::vector<std::string>& MiniBossContent::CarriedBy(const std::string& worldName) const {
    static const std::vector<std::string> none;
    for (const MiniBossWorld& w : worlds)
        if (w.world == worldName) return w.miniBosses;
    return none;
}

bool ReadMiniBossContent(const json& j, const std::string& where, MiniBossContent& out, std::string& error) {
    // Start from the defaults, so nothing of an earlier read survives in the lists.
    out = MiniBossContent{};
    if (!j.is_object()) return Fail(error, where, "must be an object");
    if (!j.contains("fight") || !j["fight"].is_object()) return Fail(error, where, "field 'fight' must be an object");
    const json& f = j["fight"];
    MiniBossFightTuning& t = out.fight;
    const std::string at = where + " fight";
    struct F { const char* key; float* value; };
    for (const F& x : {F{"fightDuration", &t.fightDuration}, F{"minAttackSpeed", &t.minAttackSpeed},
                       F{"maxAttackSpeed", &t.maxAttackSpeed}, F{"addPerClick", &t.addPerClick},
                       F{"clickDecreaseSpeed", &t.clickDecreaseSpeed}, F{"timerSizeDownSpeed", &t.timerSizeDownSpeed},
                       F{"timerNormalScale", &t.timerNormalScale}, F{"timerPulseScale", &t.timerPulseScale}})
        if (!Num(f, x.key, *x.value, at, error)) return false;
    if (!Num(j, "spawnTime", out.spawnTime, where, error) || !Pair(j, "swimDepth", out.swimDepth, where, error) ||
        !Pair(j, "scale", out.scale, where, error))
        return false;
    // An absent key skips the curve reader and leaves curveError empty, which is how the message
    // comes to say "missing".
    if (std::string curveError; !j.contains("spawnTimeCurve") || !CurveFromJson(j["spawnTimeCurve"], out.spawnTimeCurve, &curveError))
        return Fail(error, where, "field 'spawnTimeCurve': " + (curveError.empty() ? std::string("missing") : curveError));
    if (!j.contains("templates") || !j["templates"].is_array() || j["templates"].empty())
        return Fail(error, where, "field 'templates' must be a list of mini-bosses");
    for (size_t i = 0; i < j["templates"].size(); i++) {
        MiniBossTemplate m;
        if (!ReadTemplate(j["templates"][i], where + " templates[" + std::to_string(i) + "]", m, error)) return false;
        // The check runs before the template is stored, so it compares only with earlier entries:
        // of two with the same name, the second is reported.
        if (out.Find(m.name)) return Fail(error, where + " templates[" + std::to_string(i) + "]", "the name '" + m.name + "' is taken");
        out.templates.push_back(std::move(m));
    }
    if (!j.contains("worlds") || !j["worlds"].is_array()) return Fail(error, where, "field 'worlds' must be a list of worlds");
    for (size_t i = 0; i < j["worlds"].size(); i++) {
        const json& w = j["worlds"][i];
        const std::string at = where + " worlds[" + std::to_string(i) + "]";
        if (!w.is_object() || !w.contains("world") || !w["world"].is_string() || !w.contains("miniBosses") ||
            !w["miniBosses"].is_array())
            return Fail(error, at, "needs a 'world' name and a list 'miniBosses'");
        MiniBossWorld world{w["world"].get<std::string>(), {}};
        for (const json& n : w["miniBosses"]) {
            // An empty list is accepted and means the same as a world that is not listed: its
            // planes carry none.
            if (!n.is_string() || !out.Find(n.get<std::string>()))
                return Fail(error, at, "names a template that is not in 'templates'");
            world.miniBosses.push_back(n.get<std::string>());
        }
        out.worlds.push_back(std::move(world));
    }
    return true;
}
