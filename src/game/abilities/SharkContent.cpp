/*
 * Turns the two parsed JSON documents into plain records, checking each field before it is taken.
 * ReadSharkContent drives the work: sharks first, then abilities, tag texts, effects and button
 * look, stopping at the first problem. The small readers return false with `error` already filled
 * in, so callers only pass the false upwards. Sections that may be left out keep the defaults of
 * their records. The lookup methods at the end search the finished lists and can be used once
 * reading has succeeded.
 */
#include "game/abilities/SharkContent.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
// Positions are the enum values: a name's index is cast straight to SnakeAbilities, so "LaserEye"
// at index 2 must stay in line with LaserEye = 2. The tag names below follow SnakeAbilitiesTags in
// the same way.
constexpr const char* kAbilityNames[kSnakeAbilities] = {"SnakeRush", "SnakeBlow", "LaserEye", "SnakeFireBreath", "SnakeGrow"};
constexpr const char* kTagNames[] = {"EnableDisableAbility", "Rechargeable", "Switchable", "DmgBosses"};

// Returns false so that a check can record its message and leave in one statement.
bool Fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

// Matches the whole name, case included; on false `out` is left as it was.
bool AbilityByName(const json& j, SnakeAbilities& out) {
    if (!j.is_string()) return false;
    for (int i = 0; i < kSnakeAbilities; i++)
        if (j.get<std::string>() == kAbilityNames[i]) {
            out = static_cast<SnakeAbilities>(i);
            return true;
        }
    return false;
}

bool TagByName(const json& j, SnakeAbilitiesTags& out) {
    if (!j.is_string()) return false;
    // The 4 is the length of kTagNames and has to grow with it, or a new tag's name would be
    // refused.
    for (int i = 0; i < 4; i++)
        if (j.get<std::string>() == kTagNames[i]) {
            out = static_cast<SnakeAbilitiesTags>(i);
            return true;
        }
    return false;
}

// A field that must be there with the right kind of value; `read` takes it.
template <typename Check, typename Read>
bool Field(const json& j, const char* key, const std::string& where, const char* kind, std::string& error, Check check,
           Read read) {
    // The order matters: indexing a const JSON object by a missing key is not allowed, so
    // `contains` must come first. It is also false for a value that is no object, which is
    // therefore reported as a bad field.
    if (!j.contains(key) || !check(j[key])) return Fail(error, where, std::string("field '") + key + "' must be " + kind);
    read(j[key]);
    return true;
}

bool Num(const json& j, const char* key, float& out, const std::string& where, std::string& error) {
    return Field(j, key, where, "a number", error, [](const json& v) { return v.is_number(); },
                 [&](const json& v) { out = v.get<float>(); });
}
bool Whole(const json& j, const char* key, int& out, const std::string& where, std::string& error) {
    // A number written with a fraction part is refused even when it is whole: 5 passes, 5.0 does
    // not.
    return Field(j, key, where, "a whole number", error, [](const json& v) { return v.is_number_integer(); },
                 [&](const json& v) { out = v.get<int>(); });
}
bool Str(const json& j, const char* key, std::string& out, const std::string& where, std::string& error) {
    return Field(j, key, where, "text", error, [](const json& v) { return v.is_string(); },
                 [&](const json& v) { out = v.get<std::string>(); });
}

// A list that must hold at least one entry: it is indexed by the game.
bool NonEmptyList(const json& j, const char* key, const std::string& where, std::string& error) {
    // Object, key and list are tested in this order, so callers can index the list by key
    // afterwards without testing again.
    if (!j.is_object() || !j.contains(key) || !j[key].is_array()) return Fail(error, where, std::string("field '") + key + "' must be a list");
    if (j[key].empty()) return Fail(error, where, std::string("field '") + key + "' is empty");
    return true;
}

bool ReadShark(const json& e, size_t index, const std::string& at, SharkData& s, std::string& error) {
    if (!e.is_object()) return Fail(error, at, "must be an object");
    int id = -1;
    // The chain stops at the first field that fails, so `error` names that one and is not
    // overwritten by a later one.
    if (!Str(e, "sharkName", s.sharkName, at, error) || !Whole(e, "price", s.price, at, error) ||
        !Whole(e, "snakeID", id, at, error) || !Whole(e, "earnings", s.earnings, at, error) ||
        !Num(e, "speed", s.speed, at, error) || !Num(e, "strength", s.strength, at, error) ||
        !Whole(e, "lvlRequire", s.lvlRequire, at, error))
        return false;
    // Entry 2 must carry snakeID 2. As the caller has already limited the list to kSnakeIDs
    // entries, this also keeps the cast to SnakeIDsEnum below within the enum.
    if (id != static_cast<int>(index)) return Fail(error, at, "field 'snakeID' must be " + std::to_string(index) + " (the list is in ID order)");
    if (s.price < 0) return Fail(error, at, "field 'price' must not be below 0");
    s.snakeID = static_cast<SnakeIDsEnum>(id);
    if (e.contains("bComingSoon")) {
        if (!e["bComingSoon"].is_boolean()) return Fail(error, at, "field 'bComingSoon' must be true or false");
        s.bComingSoon = e["bComingSoon"].get<bool>();
    }
    // The list must be present but may be empty, for a shark without abilities. Entries are kept
    // in the order written.
    if (!e.contains("abilities") || !e["abilities"].is_array()) return Fail(error, at, "field 'abilities' must be a list");
    for (const json& a : e["abilities"]) {
        SnakeAbilities ability{};
        // dump() puts the offending value into the message as JSON, so it works for a number or an
        // object as well as for text.
        if (!AbilityByName(a, ability)) return Fail(error, at, "field 'abilities' names an ability the game does not have: " + a.dump());
        s.abilities.push_back(ability);
    }
    return true;
}

bool ReadAbility(const json& e, const std::string& at, AbilityContent& a, std::string& error) {
    if (!e.is_object()) return Fail(error, at, "must be an object");
    if (!e.contains("abilityType") || !AbilityByName(e["abilityType"], a.abilityType))
        return Fail(error, at, "field 'abilityType' must name an ability (SnakeRush, SnakeBlow, LaserEye, SnakeFireBreath, SnakeGrow)");
    std::string reward;
    if (!Str(e, "abilityName", a.abilityName, at, error) || !Str(e, "abilityDesc", a.abilityDesc, at, error) ||
        !Num(e, "maxSeconds", a.maxSeconds, at, error) || !Num(e, "timeToRecharge", a.timeToRecharge, at, error) ||
        !Str(e, "reward", reward, at, error))
        return false;
    // The reward is read as text first and translated here, because an unknown name must stop the
    // reading and not fall back to the record's default.
    if (!GameAdsManager::RewardByName(reward, a.reward)) return Fail(error, at, "field 'reward' names no reward kind: " + reward);
    if (e.contains("tags")) {
        if (!e["tags"].is_array()) return Fail(error, at, "field 'tags' must be a list");
        for (const json& t : e["tags"]) {
            SnakeAbilitiesTags tag{};
            if (!TagByName(t, tag)) return Fail(error, at, "field 'tags' names no tag: " + t.dump());
            a.tags.push_back(tag);
        }
    }
    return true;
}
// A level-scaled value: [value at level 0, added per level].
bool Level(const json& j, const char* key, IncrementalValue& out, const std::string& where, std::string& error) {
    // Each test makes the next one valid: the key exists, then it is a list, then it has two
    // entries, then both are numbers. [6, 1] means 6 at level 0 and 6 + 4 * 1 = 10 at level 4.
    const bool ok = j.contains(key) && j[key].is_array() && j[key].size() == 2 && j[key][0].is_number() && j[key][1].is_number();
    if (!ok) return Fail(error, where, std::string("field '") + key + "' must be [value at level 0, added per level]");
    out = {j[key][0].get<float>(), j[key][1].get<float>()};
    return true;
}

bool ReadMagnet(const json& e, const char* key, const std::string& where, MagnetLook& m, std::string& error) {
    // A missing magnet is no error and leaves the defaults in `m`. One that is present must give
    // both figures.
    if (!e.contains(key)) return true;
    const std::string at = where + " " + key;
    if (!Num(e[key], "MaxRange", m.MaxRange, at, error) || !Num(e[key], "MaxStrength", m.MaxStrength, at, error)) return false;
    if (m.MaxRange < 0) return Fail(error, at, "field 'MaxRange' must not be below 0");
    return true;
}

bool ReadEffects(const json& e, const std::string& where, AbilityEffectsContent& fx, std::string& error) {
    if (!e.is_object()) return Fail(error, where, "must be an object");
    if (!ReadMagnet(e, "suction", where, fx.suction, error) || !ReadMagnet(e, "sharknadoMagnet", where, fx.sharknadoMagnet, error))
        return false;
    // A section is all or nothing: without "laser" the defaults stand, but once it is there a
    // missing field is an error. The same holds for "fireBreath" below.
    if (e.contains("laser")) {
        const json& l = e["laser"];
        const std::string at = where + " laser";
        if (!Level(l, "laserDmg", fx.laserDmg, at, error) || !Level(l, "incrementalDistance", fx.laserDistance, at, error) ||
            !Num(l, "bossFireRate", fx.laserFireRate, at, error))
            return false;
    }
    if (e.contains("fireBreath")) {
        const json& f = e["fireBreath"];
        const std::string at = where + " fireBreath";
        if (!Level(f, "flameDMG", fx.flameDMG, at, error) || !Num(f, "bossFireRate", fx.flameFireRate, at, error) ||
            !Num(f, "length", fx.flameLength, at, error) || !Num(f, "width", fx.flameWidth, at, error) ||
            !Num(f, "maxMag", fx.flameMaxMag, at, error))
            return false;
        // Checked after the conversion to float, so a figure too small for a float has become 0
        // and is refused too. These two become the scale of the flame's box, which would be flat
        // at 0.
        if (!(fx.flameLength > 0) || !(fx.flameWidth > 0)) return Fail(error, at, "fields 'length' and 'width' must be above 0");
    }
    return true;
}
}  // namespace

const char* AbilityName(SnakeAbilities ability) {
    const int i = static_cast<int>(ability);
    // The range check guards the table against a value cast from an arbitrary number.
    return i >= 0 && i < kSnakeAbilities ? kAbilityNames[i] : "unknown";
}

// Searches by the stored ID and gives null when no entry has it, which also covers IDs beyond a
// shorter catalogue. The pointer leads into the list, so it must not be kept across a change to
// that list.
const SharkData* SnakeDataBase::GetSnakeData(int id) const {
    for (const SharkData& s : sharks)
        if (static_cast<int>(s.snakeID) == id) return &s;
    return nullptr;
}

std::string SnakeAbilityTagsDataBase::GetTag(SnakeAbilitiesTags tag) const {
    // If a tag is listed twice the first text wins, since reading does not refuse duplicates here.
    for (const SnakeAbilityTagsData& d : abilityTagsData)
        if (d.tag == tag) return d.tagString;
    return "";
}

// Null means the content has no entry for this type; reading does not demand one for each ability,
// so callers must expect it.
const AbilityContent* SharkContent::Ability(SnakeAbilities type) const {
    for (const AbilityContent& a : abilities)
        if (a.abilityType == type) return &a;
    return nullptr;
}

bool ReadSharkContent(const json& sharks, const std::string& sharksWhere, const json& abilities,
                      const std::string& abilitiesWhere, SharkContent& out, std::string& error) {
    // Earlier content is dropped before anything is checked. After a false, `out` may be half
    // filled, for example with all sharks and no abilities, and must not be used.
    out = SharkContent{};
    if (!NonEmptyList(sharks, "sharks", sharksWhere, error)) return false;
    if (sharks["sharks"].size() > static_cast<size_t>(kSnakeIDs))
        return Fail(error, sharksWhere, "field 'sharks' lists more than the " + std::to_string(kSnakeIDs) + " sharks of the game");
    for (size_t i = 0; i < sharks["sharks"].size(); i++) {
        // A fresh record per entry, so an optional field left out gets its default and not the
        // previous shark's value.
        SharkData s;
        if (!ReadShark(sharks["sharks"][i], i, sharksWhere + " sharks[" + std::to_string(i) + "]", s, error)) return false;
        out.snakeDataBase.sharks.push_back(s);
    }
    if (!NonEmptyList(abilities, "abilities", abilitiesWhere, error)) return false;
    for (size_t i = 0; i < abilities["abilities"].size(); i++) {
        AbilityContent a;
        const std::string at = abilitiesWhere + " abilities[" + std::to_string(i) + "]";
        if (!ReadAbility(abilities["abilities"][i], at, a, error)) return false;
        // Must come before the push_back: the lookup then sees only earlier entries, and a hit
        // means the type was already given.
        if (out.Ability(a.abilityType)) return Fail(error, at, std::string("a second entry for ") + AbilityName(a.abilityType));
        out.abilities.push_back(a);
    }
    // Tag texts are optional; without them GetTag gives an empty string.
    if (abilities.contains("tags")) {
        if (!abilities["tags"].is_array()) return Fail(error, abilitiesWhere, "field 'tags' must be a list");
        for (size_t i = 0; i < abilities["tags"].size(); i++) {
            const json& t = abilities["tags"][i];
            const std::string at = abilitiesWhere + " tags[" + std::to_string(i) + "]";
            SnakeAbilityTagsData d;
            if (!t.is_object() || !t.contains("tag") || !TagByName(t["tag"], d.tag)) return Fail(error, at, "field 'tag' must name a tag");
            if (!Str(t, "tagString", d.tagString, at, error)) return false;
            out.tagsDataBase.abilityTagsData.push_back(d);
        }
    }
    if (abilities.contains("effects") && !ReadEffects(abilities["effects"], abilitiesWhere + " effects", out.effects, error))
        return false;
    if (abilities.contains("button")) {
        const json& b = abilities["button"];
        const std::string at = abilitiesWhere + " button";
        // A reference into `out`, so the figures land there directly. As with the effects, a
        // button section that is present must give all five.
        AbilityButtonLook& l = out.button;
        if (!Num(b, "activeScale", l.activeScale, at, error) || !Num(b, "normalScale", l.normalScale, at, error) ||
            !Num(b, "changeScaleSpeed", l.changeScaleSpeed, at, error) || !Num(b, "flashingSpeed", l.flashingSpeed, at, error) ||
            !Num(b, "outlineFlashSpeed", l.outlineFlashSpeed, at, error))
            return false;
    }
    return true;
}
