// A real process writing the wallet is killed at a random moment; every write it saw return must be on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "StoreTestSupport.h"
#include "engine/store/SqliteStore.h"

namespace {
const int kWritesAtMost = 1000000;

// The child: money = 1, 2, 3, ... and each value known to be saved goes down the pipe: every one
// after its Set returns, or with gathered writes, the one a commit has just made durable.
[[noreturn]] void WriteWalletUntilKilled(const std::string& path, double commitInterval, int pipeOut) {
    Log::SetSink([](LogLevel, const std::string&) {});
    auto store = SqliteStore::Open(path, commitInterval);
    for (int value = 1; value <= kWritesAtMost; ++value) {
        store->SetInt("money", value);
        if (commitInterval > 0 && !store->CommitIfDue()) continue;
        if (write(pipeOut, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) break;
    }
    _exit(0);
}

// Kills and reaps the child however the test leaves the scope, so a failed check leaves no writer behind.
struct KilledOnExit {
    pid_t child;
    int status = 0;
    bool reaped = false;
    void Kill() {
        if (reaped) return;
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        reaped = true;
    }
    ~KilledOnExit() { Kill(); }
};

bool ReadValue(int pipeIn, int& value) {
    size_t got = 0;
    char* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        ssize_t n = read(pipeIn, bytes + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

TEST(SqliteStoreCrash, KilledProcessLosesNoReportedWrite) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfter(3, 300);

    for (int round = 0; round < 8; ++round) {
        // Rounds 0, 1, 4, 5 commit every write; 2, 3, 6, 7 gather writes for a millisecond.
        const double commitInterval = (round / 2) % 2 == 1 ? 0.001 : 0.0;
        TempFolder folder;
        std::string path = folder.File("save.db");
        // Every other round the save already holds a value, so recovery works on an existing file too.
        if (round % 2 == 1) {
            auto store = SqliteStore::Open(path);
            store->SetString("name", "fin");
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteWalletUntilKilled(path, commitInterval, fds[1]);
        }
        close(fds[1]);
        KilledOnExit writer{child};

        const int reportsBeforeKill = killAfter(random);
        int lastReported = 0;
        for (int i = 0; i < reportsBeforeKill; ++i) {
            int value = 0;
            ASSERT_TRUE(ReadValue(fds[0], value)) << "child stopped early";
            if (commitInterval > 0) ASSERT_GT(value, lastReported);
            else ASSERT_EQ(value, lastReported + 1);
            lastReported = value;
        }
        writer.Kill();
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(writer.status) && WTERMSIG(writer.status) == SIGKILL);

        LogCapture log;
        auto store = SqliteStore::Open(path);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(lastReported) + " reports");
        const int money = store->GetInt("money");
        EXPECT_GE(money, lastReported);
        EXPECT_LE(money, kWritesAtMost);
        EXPECT_TRUE(log.At(LogLevel::Error).empty());
        if (round % 2 == 1) {
            EXPECT_EQ(store->GetString("name"), "fin");
        }
    }
}
