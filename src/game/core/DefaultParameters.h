#pragma once
// The tunable game options, their JSON form, the test variants and the holder every system reads.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct DefaultParameters {
    bool RV_chest = true;
    int RV_chest_opening_timer = 240;
    bool RV_boss_win = true;
    bool RV_boss_lose = false;
    bool RV_moneyx2 = true;
    int RV_levelup_reward_multiplier = 10;
    bool Interstitial_LevelUp = true;
    float Interstitial_Frequency = 70;
    float Interstitial_First_Delay = 70;
    int Interstitial_First_Level = 7;
    bool Offline_earnings = true;
    float Offline_earningsMultiplier = 1;
    bool Offline_earningsCap = true;
    int Offline_earningsMaxTimeInHours = 0;
    float XP_multiplier = 1;
    float Sharknado_multiplier = 1;
    bool Sea_colors = true;
    float AB_test_users = 100;
    bool GDPR_display = false;
    bool UI_red = true;
    bool UI_flash = false;
    bool Sharknado = true;
    bool Flying_Objects = true;
    int Flying_Objects_Frequency = 25;
    bool Boss = false;
    int Boss_1_Timer = 120;
    int Boss_Timer = 240;
    bool Objects_spawning_instant = false;
    bool Objects_spawning_graduate = true;
    bool Balancing_easy = false;
    bool Balancing_hard = true;
    bool Tutorial = true;
    bool Notifications = true;

    bool operator==(const DefaultParameters&) const = default;
};

// One test variant: its name, its share of players in percent, and the options its players get.
struct ABTest {
    std::string id = "A";
    int panel_size = 25;
    DefaultParameters values;
};

// The options document: the options for players outside any variant, and the variants in order.
struct ABTestList {
    DefaultParameters DefaultValues;
    std::vector<ABTest> ABTests;
};

// The active options. Starts as the constructor defaults; only the variant entry replaces it.
struct GameOptions {
    static DefaultParameters defaultproperties;
};

// JSON in the field names above. A missing key keeps its default; a key of the wrong type keeps its
// default with a warning; text that is not a JSON object gives all defaults with a warning.
std::string ToJson(const DefaultParameters& p);
DefaultParameters DefaultParametersFromJson(const std::string& text);
ABTestList ABTestListFromJson(const std::string& text);
std::string ToJson(const ABTestList& list);
