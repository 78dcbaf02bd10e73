// Cold start: a fresh process of the headless runner up to its first game frame, next to a bare
// process that only opens and closes the same saved game, so the game's own start-up cost shows
// as the difference. Set SHARK_GAME to the game binary (bench/run does).
// Run as `bench_startup --bare-store PATH`, the program is the bare process itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

extern char** environ;

namespace {
std::string selfPath;

std::string Folder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/shark-bench-startup-XXXXXX";
        const char* dir = mkdtemp(pattern);
        return std::string(dir ? dir : "/tmp");
    }();
    return folder;
}

// Wall time of one process from spawn to exit, in seconds; negative when it failed.
double TimeProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The store both programs open: a save with a game's worth of keys, made once by the game itself.
std::string Store() {
    static std::string path = [] {
        const std::string p = Folder() + "/save.db";
        auto store = SqliteStore::Open(p);
        for (int i = 0; i < 40; i++) store->SetInt("key" + std::to_string(i), i);
        store->SetInt("bAcceptPrivacyAndTerms", 1);
        store->SetInt("bGDRP", 1);
        return p;
    }();
    return path;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const double s = TimeProcess(args);
        if (s < 0) {
            state.SkipWithError(("cannot run " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const char* game = std::getenv("SHARK_GAME");
    if (!game) {
        state.SkipWithError("set SHARK_GAME to the shark-game binary");
        return;
    }
    const std::string script = Folder() + "/one-frame.txt";
    std::ofstream(script) << "frames 1\n";
    Measure(state, {game, "--headless", "--store", Store(), "--script", script});
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareStoreOpenClose(benchmark::State& state) {
    Measure(state, {selfPath, "--bare-store", Store()});
}
BENCHMARK(BM_BareStoreOpenClose)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare-store") == 0) {
        Log::SetMinimumLevel(LogLevel::Warning);
        SqliteStore::Open(argv[2]).reset();
        return 0;
    }
    selfPath = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
