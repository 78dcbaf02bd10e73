#pragma once
// The desktop saved game: one SQLite table of typed keys. Reads come from a copy held in memory.
// Opened with no commit interval, every Set, DeleteKey and DeleteAll is committed to the file before
// it returns. With an interval, changes gather in memory and go to the file in one transaction at
// Commit, or at CommitIfDue once the interval of real time has passed since the last commit, so a
// killed game loses at most that much of its latest play. Closing the store commits.
// Writing a key's current value again changes nothing and costs nothing.
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "engine/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore : public KeyValueStore {
public:
    // Opens the save at path, creating its folders. A damaged file is kept beside it under a new
    // name (save.db.damaged-YYYYMMDD-HHMMSS[-N]) and a new empty save is started; if no database
    // can be opened at all, the error is logged and a MemoryStore comes back so the game still runs.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path, double commitIntervalSeconds = 0);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, StoredValue>> All() override;
    bool Commit() override;
    bool CommitIfDue() override;

    const std::string& Path() const { return path; }

protected:
    const StoredValue* Find(const std::string& key) override;
    void Put(const std::string& key, const StoredValue& value) override;

private:
    SqliteStore(std::string path, sqlite3* db);
    bool Prepare();
    bool Load();
    bool Run(sqlite3_stmt* statement, const char* what, const std::string& key);
    bool Upsert(const std::string& key, const StoredValue& value);
    bool Erase(const std::string& key);
    bool Exec(const char* sql);

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool writeFailing = false;
    MemoryStore cache;
    double commitInterval = 0;
    // Gathered changes by key (no value: deleted), applied after a gathered delete of every key.
    std::map<std::string, std::optional<StoredValue>> pending;
    bool pendingDeleteAll = false;
    std::chrono::steady_clock::time_point lastCommit = std::chrono::steady_clock::now();
};
