#pragma once
// Books a bot's game for the balance report: one CSV row per game minute with the wallets, the
// experience level, each attribute's level, the bosses beaten, the sharks owned, the prestige
// multiplier and how many prestiges were made, and the coins earned and spent in that minute. It
// outlives the game scenes (a prestige starts a new one), so one game's books stay in one place:
// the coins of the last row always equal those of the first plus all earned less all spent.
#include <cstdio>
#include <string>

class Engine;

class BalanceRecorder {
public:
    // Opens the file for writing; ok() is false (with a log line) when it cannot be written.
    explicit BalanceRecorder(const std::string& path);
    ~BalanceRecorder();
    BalanceRecorder(const BalanceRecorder&) = delete;
    BalanceRecorder& operator=(const BalanceRecorder&) = delete;

    bool ok() const { return out != nullptr; }
    // A game scene's bot starts with this wallet. The first join writes the row of minute 0.
    void Join(Engine& engine, int wallet);
    // The coin wallet went from one total to another.
    void MoneyChanged(int from, int to);
    // After each frame: notes the game's state and writes the rows of the minutes that have passed.
    void AfterFrame(Engine& engine);
    // At the end of the run: the row of a last minute not yet written.
    void Finish(Engine& engine);

    static const char* Header();

private:
    struct State {
        long long coins = 0, gems = 0;
        int level = 0, size = 0, speed = 0, strength = 0, bosses = 0, sharks = 1, prestiges = 0;
        double prestige = 1;
    };
    void Note(Engine& engine, bool full);
    void WriteRow(int minute);

    std::FILE* out = nullptr;
    State state;
    long long earned = 0, spent = 0;  // this minute's
    long long lastWallet = 0;
    bool joined = false;
    int nextMinute = 1;
    int bossCount = 0;  // the length of the boss list last seen
};
