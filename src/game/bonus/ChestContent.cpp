/*
 * Fills a ChestContent from parsed JSON and refuses values it cannot use. LoadChestContent resets
 * the output, checks that both objects are there, pulls every number through Read and then walks
 * the flying-object rows in order. The first problem ends the load with a text naming the place
 * and the field. By then the output may be partly filled, so use it only after a true result.
 */
#include "game/bonus/ChestContent.h"

#include "engine/core/Log.h"

using nlohmann::json;

namespace {
template <typename T>
bool Read(const json& j, const char* key, T& out, const std::string& where, std::string& error) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number()) {
        error = where + ": field '" + key + "' must be a number";
        return false;
    }
    out = j[key].get<T>();
    return true;
}
}  // namespace

bool LoadChestContent(const json& j, ChestContent& out, const std::string& where, std::string& error) {
    out = ChestContent{};
    const std::string chestWhere = where + " chest", flyWhere = where + " flying";
    if (!j.contains("chest") || !j.contains("flying")) {
        error = where + ": needs the objects 'chest' and 'flying'";
        return false;
    }
    const json& c = j["chest"];
    const json& f = j["flying"];
    if (!Read(c, "spawnHeight", out.spawnHeight, chestWhere, error) || !Read(c, "minSeconds", out.minSeconds, chestWhere, error) ||
        !Read(c, "maxSeconds", out.maxSeconds, chestWhere, error) ||
        !Read(c, "tutorialSeconds", out.tutorialSeconds, chestWhere, error) || !Read(c, "beamTop", out.beamTop, chestWhere, error) ||
        !Read(c, "size", out.size, chestWhere, error) || !Read(c, "lockSeconds", out.lockSeconds, chestWhere, error) ||
        !Read(c, "maxChests", out.maxChests, chestWhere, error) || !Read(c, "rewardMin", out.rewardMin, chestWhere, error) ||
        !Read(c, "rewardMaxExclusive", out.rewardMaxExclusive, chestWhere, error) ||
        !Read(f, "minDistance", out.flyMinDistance, flyWhere, error) ||
        !Read(f, "rewardPriceFactor", out.flyRewardPriceFactor, flyWhere, error))
        return false;
    if (!f.contains("flyObjects") || !f["flyObjects"].is_array() || f["flyObjects"].empty()) {
        Log::Warning("%s: no 'flyObjects'; no flying bonus is placed", flyWhere.c_str());
        return true;
    }
    // Starting at -1 lets the first row begin at 0 and refuses a negative start. Starts of 0, 5, 5
    // fail at the third row. FlyBonusSpawnManager::GetWorld compares neighbouring rows, so it
    // depends on this order.
    int lastStart = -1;
    for (size_t i = 0; i < f["flyObjects"].size(); i++) {
        const json& r = f["flyObjects"][i];
        const std::string rowWhere = flyWhere + " flyObjects[" + std::to_string(i) + "]";
        FlyBonusData row;
        if (!Read(r, "sizeStart", row.sizeStart, rowWhere, error) || !Read(r, "spawnHeight", row.spawnHeight, rowWhere, error) ||
            !Read(r, "spawnTime", row.spawnTime, rowWhere, error))
            return false;
        if (!r.contains("flyObject") || !r["flyObject"].is_string()) {
            error = rowWhere + ": field 'flyObject' must be a prey template name";
            return false;
        }
        row.flyObject = r["flyObject"].get<std::string>();
        if (row.sizeStart <= lastStart) {
            error = rowWhere + ": 'sizeStart' must grow from row to row";
            return false;
        }
        lastStart = row.sizeStart;
        out.flyObjects.push_back(row);
    }
    return true;
}
