#pragma once
// The sharks and their abilities as designers set them in content/sharks.json and content/abilities.json:
// the catalogue of sharks, what each ability holds in charge and how long it takes to refill, and the
// texts of the charge window. Read into plain records; a list that is empty is a start-up error.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/bonus/GameAdsManager.h"
#include "game/core/IncrementalValue.h"

// A shark's identity everywhere: catalogue, models and ownership keys.
enum class SnakeIDsEnum : int { WhiteShark = 0, HammerShark = 1, SandShark = 2, WhaleShark = 3, Megalodon = 4, Shark69 = 5, SpaceShark = 6 };
constexpr int kSnakeIDs = 7;

enum class SnakeAbilities : int { SnakeRush = 0, SnakeBlow = 1, LaserEye = 2, SnakeFireBreath = 3, SnakeGrow = 4 };
constexpr int kSnakeAbilities = 5;

enum class SnakeAbilitiesTags : int { EnableDisableAbility = 0, Rechargeable = 1, Switchable = 2, DmgBosses = 3 };

const char* AbilityName(SnakeAbilities ability);  // as content spells it, e.g. "SnakeRush"

// One catalogue entry.
struct SharkData {
    std::string sharkName;
    int price = 0;  // gems
    bool bComingSoon = false;
    SnakeIDsEnum snakeID = SnakeIDsEnum::WhiteShark;
    std::vector<SnakeAbilities> abilities;  // may be empty
    int earnings = 0;                       // the three figures are only shown in the shop
    float speed = 0, strength = 0;
    int lvlRequire = 1;  // the level as the player sees it
};

// The catalogue: one record per shark, in ID order (record i is shark i).
struct SnakeDataBase {
    std::vector<SharkData> sharks;
    const SharkData* GetSnakeData(int id) const;
};

struct SnakeAbilityTagsData {
    SnakeAbilitiesTags tag = SnakeAbilitiesTags::EnableDisableAbility;
    std::string tagString;
};

struct SnakeAbilityTagsDataBase {
    std::vector<SnakeAbilityTagsData> abilityTagsData;
    std::string GetTag(SnakeAbilitiesTags tag) const;  // empty when the tag has no text
};

// What one ability is given by design.
struct AbilityContent {
    SnakeAbilities abilityType = SnakeAbilities::SnakeRush;
    std::string abilityName, abilityDesc;
    float maxSeconds = 10;      // a full charge
    float timeToRecharge = 60;  // an empty charge refills by itself after this
    std::vector<SnakeAbilitiesTags> tags;
    GameAdsManager::Reward reward = GameAdsManager::Reward::Snakerush;
};

// How the round HUD buttons move.
struct AbilityButtonLook {
    float activeScale = 1.12f, normalScale = 1, changeScaleSpeed = 10, flashingSpeed = 2, outlineFlashSpeed = 3;
};

// A food magnet's reach and pull (world units; the pull is a force on the prey's body).
struct MagnetLook {
    float MaxRange = 10, MaxStrength = 5;
};

// What the abilities reach and how hard they hit, by design ("effects" in abilities.json; each part optional).
struct AbilityEffectsContent {
    MagnetLook suction{12, 60};          // the suction ability's magnet at the shark
    MagnetLook sharknadoMagnet{16, 80};  // the magnet that spins with the shark in a sharknado
    IncrementalValue laserDmg{6, 1};     // per tick and beam, by strength level
    IncrementalValue laserDistance{18, 0.3f};
    float laserFireRate = 0.25f;
    IncrementalValue flameDMG{8, 1.5f};  // per tick, by strength level
    float flameFireRate = 0.25f;
    float flameLength = 2.2f, flameWidth = 1.3f;  // the flame's box before the shark's own scale
    float flameMaxMag = 6;
};

struct SharkContent {
    SnakeDataBase snakeDataBase;
    std::vector<AbilityContent> abilities;
    SnakeAbilityTagsDataBase tagsDataBase;
    AbilityButtonLook button;
    AbilityEffectsContent effects;
    const AbilityContent* Ability(SnakeAbilities type) const;
};

// Reads both documents; false with the file and the field named in `error`.
bool ReadSharkContent(const nlohmann::json& sharks, const std::string& sharksWhere, const nlohmann::json& abilities,
                      const std::string& abilitiesWhere, SharkContent& out, std::string& error);
