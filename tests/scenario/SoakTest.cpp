#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "scenario/ScenarioSupport.h"

using nlohmann::json;

namespace {
const char* const kTracked[] = {"money", "diamonds", "LVL", "Size", "Speed", "Strength"};

// What the killed game had committed: read from the file by our own connection once the game is
// dead, so only finished transactions count. Also checks the file is sound.
struct Committed {
    bool opened = false;
    std::string integrity;
    std::map<std::string, long long> values;
};

Committed ReadCommitted(const std::string& path) {
    Committed out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    out.opened = true;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    // A first kill may land before the game made its table; that reads as nothing saved yet.
    if (sqlite3_prepare_v2(db, "SELECT key, int_value FROM saved_keys WHERE type = 'int'", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The game as the first frames of the game scene show it, before the bot has spent anything.
bool FirstGameDump(const std::string& outputPath, std::map<std::string, long long>& shown) {
    std::ifstream in(outputPath);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '{') continue;
        const json d = json::parse(line, nullptr, false);
        if (d.is_discarded() || d.value("scene", "") != "Game" || !d.contains("money")) continue;
        shown["money"] = d["money"].get<long long>();
        shown["diamonds"] = d["diamonds"].get<long long>();
        shown["LVL"] = d["level"].get<long long>();
        for (const char* a : {"Size", "Speed", "Strength"}) shown[a] = d["attributes"][a]["level"].get<long long>();
        return true;
    }
    return false;
}

bool HasGameDump(const std::string& outputPath) {
    std::ifstream in(outputPath);
    std::string line;
    while (std::getline(in, line))
        if (line.find("\"scene\":\"Game\"") != std::string::npos) return true;
    return false;
}

// Until the game scene shows in the run's output (or the run ends, or 20 s pass).
void WaitForGameScene(const std::string& outputPath, pid_t pid) {
    for (int i = 0; i < 400 && !HasGameDump(outputPath); i++) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// What the save owes the wallets: the committed wallet and the grant still on its way to it.
long long Owed(std::map<std::string, long long>& committed, const char* wallet, const char* pending) {
    return committed[wallet] + committed[pending];
}

pid_t StartAutoplay(const std::string& folder, int seed, bool bursts) {
    // Dumps every other frame while the game scene comes up, then plays on until it is killed. With
    // `bursts` the level fills again and again, so the bot's level-up bonuses are nearly always in the air.
    const std::string script = folder + "/soak.txt";
    {
        std::ofstream s(script);
        for (int i = 0; i < 240; i++) s << "frames 2\ndump\n";
        if (bursts)
            for (int i = 0; i < 20000; i++) s << "debug score 100000\nwait 1.5\n";
        s << "wait 100000\n";
    }
    const std::string output = folder + "/out.txt", store = folder + "/save.db", seedText = std::to_string(seed);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execl(SHARK_GAME_BINARY, SHARK_GAME_BINARY, "--headless", "--autoplay", "--seed", seedText.c_str(), "--store",
              store.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}
}  // namespace

TEST(Soak, KilledAtRandomMomentsTheSaveNeverLosesCommittedProgressNorPaysARewardTwice) {
    const std::string folder = ScenarioFolder();
    const std::string store = folder + "/save.db";
    std::mt19937 random(20261223);
    // A quarter of the kills land anywhere in the start-up; the rest while the bot plays.
    std::uniform_int_distribution<int> startupKillMs(50, 1500), playKillMs(0, 2000), kind(0, 3);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(75);

    std::map<std::string, long long> lastCommitted;  // by the last killed run
    bool haveCommitted = false;
    int kills = 0, checkedRestarts = 0, killsMidBurst = 0;
    // Thirty rounds, and more (up to sixty, within the deadline) until three kills have caught a reward
    // in the air: which kills do is a matter of timing, and a loaded machine catches fewer.
    for (int round = 0; (round < 30 || killsMidBurst < 3) && round < 60 && std::chrono::steady_clock::now() < deadline;
         round++) {
        const bool duringStartup = kind(random) == 0;
        const int waitMs = duringStartup ? startupKillMs(random) : playKillMs(random);
        const pid_t pid = StartAutoplay(folder, round + 1, round % 2 == 1);
        ASSERT_GT(pid, 0);
        if (!duringStartup) WaitForGameScene(folder + "/out.txt", pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself (status " << status
                                         << ")\n" << std::ifstream(folder + "/out.txt").rdbuf();
        kills++;

        // The run that was just killed had loaded what the run before it committed.
        std::map<std::string, long long> shown;
        if (haveCommitted && FirstGameDump(folder + "/out.txt", shown)) {
            checkedRestarts++;
            for (const char* key : kTracked)
                EXPECT_GE(shown[key], lastCommitted[key]) << "round " << round << " (killed after " << waitMs
                                                          << " ms): " << key << " came back lower than saved";
            // A reward that was still flying is paid on the start, exactly once.
            EXPECT_EQ(shown["money"], Owed(lastCommitted, "money", "PendingMoney")) << "round " << round;
            EXPECT_EQ(shown["diamonds"], Owed(lastCommitted, "diamonds", "PendingDiamonds")) << "round " << round;
        }

        // A kill in the first milliseconds may come before the save file exists; later it must stay.
        if (access(store.c_str(), F_OK) != 0) {
            ASSERT_FALSE(haveCommitted) << "round " << round << ": the save is gone";
            continue;
        }
        const Committed now = ReadCommitted(store);
        ASSERT_TRUE(now.opened) << "round " << round << ": the save does not open";
        ASSERT_EQ(now.integrity, "ok") << "round " << round;
        // Levels only grow while the bot plays, so the committed ones never go back either.
        if (haveCommitted) {
            for (const char* key : {"LVL", "Size", "Speed", "Strength"}) {
                if (now.values.count(key)) {
                    EXPECT_GE(now.values.at(key), lastCommitted[key]) << "round " << round << ": " << key;
                }
            }
        }
        if (now.values.count("money")) {
            for (const char* key : kTracked) lastCommitted[key] = now.values.count(key) ? now.values.at(key) : 0;
            for (const char* key : {"PendingMoney", "PendingDiamonds"})
                lastCommitted[key] = now.values.count(key) ? now.values.at(key) : 0;
            killsMidBurst += lastCommitted["PendingMoney"] > 0 ? 1 : 0;
            haveCommitted = true;
        }
    }
    std::printf("soak: %d kills (%d with a reward in the air), %d restarts checked, last saved level %lld, attributes %lld/%lld/%lld\n",
                kills, killsMidBurst, checkedRestarts, lastCommitted["LVL"], lastCommitted["Size"], lastCommitted["Speed"],
                lastCommitted["Strength"]);
    // The soak has to have reached the game and made progress to mean anything.
    EXPECT_GE(kills, 8);
    EXPECT_GE(checkedRestarts, 4);
    EXPECT_GE(killsMidBurst, 3) << "the kills have to catch rewards in the air to show they survive";
    EXPECT_GT(lastCommitted["Size"] + lastCommitted["Speed"] + lastCommitted["Strength"] + lastCommitted["LVL"], 0);

    // And the game itself opens the soaked save cleanly and shows the same progress.
    const ScenarioRun last = RunScenario(folder, "wait 3\ndump\n");
    ASSERT_EQ(last.exitCode, 0) << last.output;
    EXPECT_EQ(last.output.find("damaged"), std::string::npos) << last.output;
    std::ofstream(folder + "/last.txt") << last.output;
    std::map<std::string, long long> shown;
    ASSERT_TRUE(FirstGameDump(folder + "/last.txt", shown)) << last.output;
    for (const char* key : kTracked) EXPECT_GE(shown[key], lastCommitted[key]) << key;
}
