/*
 * Turns the parsed boss JSON into a BossContent, checking types as it goes and stopping at the
 * first problem with a false result and a text naming the place. The output is reset first and
 * then filled field by field, so after a failure it may hold a partial result and should not be
 * used. List reads a balancing in file order; ReadBossContent adds the spawn height and the boat's
 * tunables.
 */
#include "game/combat/BossContent.h"

#include <nlohmann/json.hpp>

#include "game/combat/ContentFields.h"

using nlohmann::json;

namespace {
using ContentFields::Fail;
using ContentFields::Num;

bool List(const json& j, const char* key, BossInfoDataList& out, const std::string& where, std::string& error) {
    // The contains test has to come first, because indexing a const json object by a missing key
    // is undefined. An empty list is refused as well.
    if (!j.contains(key) || !j[key].is_array() || j[key].empty())
        return Fail(error, where, std::string("field '") + key + "' must be a list of bosses");
    for (size_t i = 0; i < j[key].size(); i++) {
        const json& b = j[key][i];
        const std::string at = where + " " + key + "[" + std::to_string(i) + "]";
        BossInfo info;
        // The integer test refuses 1000.0 as well as text, so get<int> does not quietly cut off a
        // fraction.
        if (!b.is_object() || !b.contains("bossHealth") || !b["bossHealth"].is_number_integer() || !b.contains("look") ||
            !b["look"].is_number_integer())
            return Fail(error, at, "needs whole numbers 'bossHealth' and 'look'");
        info.bossHealth = b["bossHealth"].get<int>();
        info.bossObject = b["look"].get<int>();
        if (!Num(b, "timeToSpawn", info.timeToSpawn, at, error)) return false;
        out.bossDataList.push_back(info);
    }
    return true;
}
}  // namespace

bool ReadBossContent(const json& j, const std::string& where, BossContent& out, std::string& error) {
    out = BossContent{};
    if (!List(j, "balancing_easy", out.balancing_easy, where, error) ||
        !List(j, "balancing_hard", out.balancing_hard, where, error) || !Num(j, "spawnHeight", out.spawnHeight, where, error))
        return false;
    if (!j.contains("boat") || !j["boat"].is_object()) return Fail(error, where, "field 'boat' must be an object");
    const json& b = j["boat"];
    BossBoatTuning& t = out.boat;
    const std::string at = where + " boat";
    // Pairs a key with the field it fills, so a new plain number needs one more entry. The entries
    // are read in this order, which decides the error reported first.
    struct F { const char* key; float* value; };
    for (const F& f : {F{"maxHitDelay", &t.maxHitDelay}, F{"hitDelayPerTap", &t.hitDelayPerTap},
                       F{"punchDuration", &t.punchDuration}, F{"beatSpeed", &t.beatSpeed},
                       F{"defaultPointsRootZ", &t.defaultPointsRootZ}, F{"pointRootZAddPerLvl", &t.pointRootZAddPerLvl}})
        if (!Num(b, f.key, *f.value, at, error)) return false;
    if (!b.contains("detectRadius") || !b["detectRadius"].is_array() || b["detectRadius"].size() != 2 ||
        !b["detectRadius"][0].is_number() || !b["detectRadius"][1].is_number())
        return Fail(error, at, "field 'detectRadius' must be [value at level 0, added per level]");
    t.detectRadius = IncrementalValue{b["detectRadius"][0].get<float>(), b["detectRadius"][1].get<float>()};
    return true;
}
