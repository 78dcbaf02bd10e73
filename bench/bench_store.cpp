// What one saved-game write and one read cost on the desktop store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

namespace {
// Owns a temporary folder for one benchmark run. Declare it before the store: locals are destroyed
// in reverse, so the database closes before its folder is removed.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shark-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

void BM_SqliteSetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = SqliteStore::Open(folder.path + "/save.db");
    // Open returns a base pointer, so the cast confirms that SQLite is really what gets timed.
    if (dynamic_cast<SqliteStore*>(store.get()) == nullptr) {
        state.SkipWithError("no SQLite store in the temp folder");
        return;
    }
    int money = 0;
    // The value changes on each pass, so no write repeats the stored one.
    for (auto _ : state) store->SetInt("money", ++money);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = SqliteStore::Open(folder.path + "/save.db");
    if (dynamic_cast<SqliteStore*>(store.get()) == nullptr) {
        state.SkipWithError("no SQLite store in the temp folder");
        return;
    }
    // With these the read looks up one key among 201.
    for (int i = 0; i < 200; ++i) store->SetInt("upgrade." + std::to_string(i), i);
    store->SetInt("money", 120);
    const std::string key = "money";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_SqliteGetInt);
}  // namespace

BENCHMARK_MAIN();
