// The balance report and the bot behind it: the report's games keep honest books, the report
// refuses books that do not add up, and the bot plays the systems a short report never reaches.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario/ScenarioSupport.h"

using nlohmann::json;

namespace {
const std::string kScripts = SHARK_SCRIPTS_DIR;
const char* kHeader = "minute,coins,gems,level,size,speed,strength,bosses,sharks,prestige,prestiges,earned,spent";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One CSV: its header and its rows as numbers by column name.
struct Game {
    std::string header;
    std::vector<std::map<std::string, double>> rows;
};

Game ReadGame(const std::string& path) {
    Game g;
    std::ifstream in(path);
    std::getline(in, g.header);
    std::vector<std::string> names;
    std::stringstream h(g.header);
    for (std::string name; std::getline(h, name, ',');) names.push_back(name);
    for (std::string line; std::getline(in, line);) {
        std::stringstream cells(line);
        std::map<std::string, double> row;
        std::string cell;
        for (size_t i = 0; i < names.size() && std::getline(cells, cell, ','); i++) row[names[i]] = std::stod(cell);
        g.rows.push_back(row);
    }
    return g;
}
}  // namespace

// The profile that takes the offers: its five minutes hold prestiges (a new game scene each, and
// the coins reset) as well as every kind of grant.
TEST(BalanceReport, TwoSeedsOfFiveMinutesKeepHonestBooks) {
    const std::string out = ScenarioFolder();
    const ScenarioRun run = RunCommand("SHARK_GAME='" + std::string(SHARK_GAME_BINARY) + "' bash " + kScripts +
                                  "/balance.sh --minutes 5 --seeds 2 --profile offers --out " + out + " --png " + out +
                                  "/balance.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int seed = 1; seed <= 2; seed++) {
        const std::string name = "offers-seed" + std::to_string(seed);
        const Game g = ReadGame(out + "/" + name + ".csv");
        EXPECT_EQ(g.header, kHeader) << name;
        ASSERT_EQ(g.rows.size(), 6u) << name << ": a row for minute 0 and one for each of the five";
        double earned = 0, spent = 0;
        for (size_t m = 0; m < g.rows.size(); m++) {
            EXPECT_EQ(g.rows[m].at("minute"), static_cast<double>(m)) << name;
            earned += g.rows[m].at("earned");
            spent += g.rows[m].at("spent");
        }
        EXPECT_EQ(g.rows.front().at("coins") + earned - spent, g.rows.back().at("coins"))
            << name << ": the coins at the end are not the start plus earned less spent";
        EXPECT_GT(earned, 0) << name << ": the bot earned nothing";
        EXPECT_GT(spent, 0) << name << ": the bot bought nothing";
        EXPECT_GE(g.rows.back().at("prestiges"), 1) << name << ": no prestige, so no new scene was booked";
    }
    const std::string summary = Read(out + "/summary.md");
    EXPECT_NE(summary.find("| prestige 1 |"), std::string::npos) << summary;
    EXPECT_NE(summary.find("| boss 1 beaten |"), std::string::npos) << summary;
    EXPECT_EQ(Read(out + "/balance.png").substr(0, 4), "\x89PNG");
}

TEST(BalanceReport, BooksThatDoNotAddUpAreRefused) {
    struct Case {
        const char* name;
        const char* rows;  // after the header
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"balanced", "0,0,0,0,0,0,0,0,1,1,0,0,0\n1,70,0,2,3,1,0,0,1,1,0,120,50\n", 0, "| prestige 1 |"},
        {"coins lost on the way", "0,0,0,0,0,0,0,0,1,1,0,0,0\n1,60,0,2,3,1,0,0,1,1,0,120,50\n", 1, "do not balance"},
        {"a minute missing", "0,0,0,0,0,0,0,0,1,1,0,0,0\n2,70,0,2,3,1,0,0,1,1,0,120,50\n", 1, "row 2 is minute 2"},
    };
    for (const Case& c : cases) {
        const std::string dir = ScenarioFolder();
        std::ofstream(dir + "/none-seed1.csv") << kHeader << "\n" << c.rows;
        const ScenarioRun run = RunCommand("python3 " + kScripts + "/balance-report.py --dir " + dir +
                                      " --minutes 1 --profiles none --png " + dir + "/b.png");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << "\n" << run.output;
    }
}

// Gems are not earned in play yet, so the report's games never buy a shark or meet a boss: given
// the gems, the bot buys the shark they cover, summons the boss, chases the boat, taps the fight
// and takes the reward, by the offer or the free way as its profile says. The third boss is too
// tough to sink in the fight's time without taps.
TEST(BalanceBot, BuysTheSharkItsGemsCoverAndBeatsABossByTapping) {
    const char* script = R"(debug set Boss_0 int 1
debug set Boss_1 int 1
wait 3
debug gems 40
debug level 3
wait 5
expect /sharks/owned/1 == 1
expect /sharks/selected == 1
expect /diamonds == 0
expect /boss/next == 2
debug boss ready
wait 40
expect /store/Boss_2 == 1
expect /boss/next == 3
expect /boss/state == waiting
)";
    for (const char* profile : {"offers", "none"}) {
        const ScenarioRun run = RunScenario(ScenarioFolder(), script, std::string("--autoplay --seed 1 --profile ") + profile);
        ASSERT_EQ(run.exitCode, 0) << profile << "\n" << run.output;
        const std::string last = run.output.substr(run.output.rfind("{\"attributes\""));
        const json summary = json::parse(last.substr(0, last.find('\n')));
        if (std::string(profile) == "none") EXPECT_EQ(summary["offersTaken"], 0) << last;
        else EXPECT_GT(summary["offersTaken"], 0) << last;
        EXPECT_GT(summary["upgradesBought"], 0) << profile << ": the shop or the fight left a window over the cards";
    }
}

TEST(BalanceBot, ABadProfileOrCsvIsRefusedWithAClearLine) {
    const std::string dir = ScenarioFolder();
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--autoplay --profile greedy", "--profile needs offers (take every reward offer) or none (take none)"},
        {"--csv " + dir + "/a.csv", "--profile and --csv are for the bot: add --autoplay"},
        {"--autoplay --csv " + dir + "/no/such/folder/a.csv", "cannot write"},
    };
    for (const Case& c : cases) {
        const ScenarioRun run = RunCommand(std::string(SHARK_GAME_BINARY) + " --headless --minutes 0.05 --store " + dir +
                                           "/save.db " + c.args);
        EXPECT_NE(run.exitCode, 0) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}
