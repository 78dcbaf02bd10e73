/*
 * Keeps the save in one SQLite table, with a memory cache that answers the reads. Open moves
 * orphaned or damaged files aside, checks the database, prepares the statements and loads the
 * rows; when that cannot be done it returns a MemoryStore, so the caller gets a store either way.
 * A write changes the cache first, then goes to the table at once or, with a commit interval above
 * 0, waits in pending until Commit writes the batch in one transaction. The writeFailing flag
 * limits repeated error lines and makes Put retry unchanged values.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
const char* const kCreateTable =
    "CREATE TABLE saved_keys (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "int_value INTEGER, real_value REAL, text_value TEXT)";

// Damaged lets Open rename the file and start a new one; Failed leaves the file in place and falls
// back to memory.
enum class Outcome { Ok, Damaged, Failed };

// db may be set whatever the outcome, as SQLite usually hands out a handle even when opening
// fails; whoever receives an Attempt closes db or passes it on to a store.
struct Attempt {
    sqlite3* db = nullptr;
    Outcome outcome = Outcome::Failed;
    std::string reason;
};

bool ParseType(const std::string& name, StoredType& type) {
    for (StoredType t : {StoredType::Int, StoredType::Float, StoredType::String}) {
        if (name != StoredTypeName(t)) continue;
        type = t;
        return true;
    }
    return false;
}

// The length is asked for after the text: sqlite3_column_text may convert the value, and
// sqlite3_column_bytes then gives the size of that UTF-8 form. Using it keeps text with embedded
// zero bytes whole. NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Only these mean the bytes themselves are bad; anything else (locked, no space, no access) leaves the file alone.
bool MeansDamaged(int rc) {
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779 = 3 * 256
    // + 11, and 11 is SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs sql and collects the first column of each row; returns the sqlite result code.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ColumnText(statement, 0));
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the error text from the open handle, so it must run before CloseAttempt and before another
// call on db replaces the message.
Attempt Fail(Attempt attempt, int rc, const std::string& what) {
    attempt.outcome = MeansDamaged(rc) ? Outcome::Damaged : Outcome::Failed;
    attempt.reason = what + ": " + (attempt.db ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(rc));
    return attempt;
}

// Whether an existing saved_keys table has the columns we read and write, with key as its primary key.
bool SchemaUsable(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(saved_keys)", -1, &statement, nullptr) != SQLITE_OK) return false;
    std::map<std::string, int> primaryKey;  // column name -> position in the primary key (0 = not part of it)
    while (sqlite3_step(statement) == SQLITE_ROW) primaryKey[ColumnText(statement, 1)] = sqlite3_column_int(statement, 5);
    sqlite3_finalize(statement);
    for (const char* column : {"type", "int_value", "real_value", "text_value"})
        if (primaryKey.count(column) == 0) return false;
    // key must be the whole primary key, because INSERT OR REPLACE finds the old row through it.
    // With a primary key over (key, type) keyColumns would be 2, and one key could hold two rows.
    int keyColumns = 0;
    for (const auto& entry : primaryKey) keyColumns += entry.second != 0 ? 1 : 0;
    return primaryKey.count("key") != 0 && primaryKey["key"] == 1 && keyColumns == 1;
}

Attempt TryOpen(const std::string& path) {
    Attempt attempt;
    int rc = sqlite3_open_v2(path.c_str(), &attempt.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(attempt, rc, "open");
    sqlite3_extended_result_codes(attempt.db, 1);
    // Waits up to 1000 ms for another connection's lock before a call gives up with SQLITE_BUSY;
    // set before the first query so the checks below have it too.
    sqlite3_busy_timeout(attempt.db, 1000);
    // SQLite can fall back to a read-only handle though read-write was asked for. The outcome is
    // still the default Failed, so Open does not rename the file.
    if (sqlite3_db_readonly(attempt.db, "main") == 1) {
        attempt.reason = "the file is read-only";
        return attempt;
    }

    // Reading every page here finds a file that is not a database, a truncated one and broken pages
    // (and replays the write-ahead log left by a crash first).
    std::vector<std::string> rows;
    rc = Query(attempt.db, "PRAGMA quick_check", rows);
    if (rc != SQLITE_OK) return Fail(attempt, rc, "integrity check");
    // quick_check answers with the single row "ok" when it finds nothing wrong, otherwise with
    // rows that describe the problems; the query itself can succeed in both cases, so rc alone is
    // not enough.
    if (rows.size() != 1 || rows[0] != "ok") {
        attempt.outcome = Outcome::Damaged;
        attempt.reason = "integrity check: " + (rows.empty() ? std::string("no answer") : rows[0]);
        return attempt;
    }

    // Decide about the schema before anything writes to the file, so a kept copy has the bytes we found.
    rows.clear();
    rc = Query(attempt.db, "SELECT name FROM sqlite_master WHERE type='table' AND name='saved_keys'", rows);
    if (rc != SQLITE_OK) return Fail(attempt, rc, "schema");
    bool needsTable = rows.empty();
    if (!needsTable && !SchemaUsable(attempt.db)) {
        attempt.outcome = Outcome::Damaged;
        attempt.reason = "the saved_keys table has an unusable schema";
        return attempt;
    }

    rows.clear();
    rc = Query(attempt.db, "PRAGMA journal_mode=WAL", rows);
    if (rc != SQLITE_OK) return Fail(attempt, rc, "journal mode");
    if (rows.empty() || rows[0] != "wal")
        Log::Warning("save %s cannot use a write-ahead log (journal mode %s); writes stay committed but are slower",
                     path.c_str(), rows.empty() ? "unknown" : rows[0].c_str());
    // NORMAL with WAL: a commit is in the log file (OS cache) when the write returns, so a killed process loses
    // nothing; only a power cut may drop the last writes, and no fsync per write keeps frames smooth.
    rc = sqlite3_exec(attempt.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(attempt, rc, "synchronous mode");

    if (needsTable) {
        rc = sqlite3_exec(attempt.db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(attempt, rc, "create table");
    }
    attempt.outcome = Outcome::Ok;
    return attempt;
}

// Does not follow links, so a dangling link counts as existing. So does a path whose status cannot
// be read, since only a definite not_found gives false.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A name beside path that nothing uses yet, so an earlier kept copy is never overwritten.
std::string KeptName(const std::string& path, const char* label) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (std::tm* t = std::localtime(&now)) local = *t;
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + "." + label + "-" + stamp;
    std::string name = base;
    // All three names must be free because MoveCompanions reuses the suffixes. If
    // save.db.damaged-STAMP is taken, the next tries end in -2, then -3.
    for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-shm"); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the log and index files of path beside kept; they belong to the same bytes. False when the log
// stays behind, as SQLite would replay its foreign pages into a new save there.
bool MoveCompanions(const std::string& path, const std::string& kept) {
    bool logMoved = true;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, kept + suffix, ec);
        // A -shm that stays behind does not change the result: it is only an index, which SQLite
        // can rebuild from the log.
        if (ec && std::string(suffix) == "-wal") logMoved = false;
    }
    return logMoved;
}

bool IsEmptyOrMissing(const std::string& path) {
    std::error_code ec;
    if (!Exists(path)) return true;
    auto size = fs::file_size(path, ec);
    return !ec && size == 0;
}

void CloseAttempt(Attempt& attempt) {
    if (attempt.db) sqlite3_close_v2(attempt.db);
    attempt.db = nullptr;
}
}  // namespace

std::unique_ptr<KeyValueStore> SqliteStore::Open(const std::string& path, double commitIntervalSeconds) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        Log::Error("cannot create the save folder %s (%s); the game runs without saving", parent.string().c_str(),
                   ec.message().c_str());
        return std::make_unique<MemoryStore>();
    }

    // A log without its database (the save was deleted by hand) would be replayed into the new file.
    if (IsEmptyOrMissing(path) && (Exists(path + "-wal") || Exists(path + "-shm"))) {
        std::string kept = KeptName(path, "orphaned");
        if (!MoveCompanions(path, kept)) {
            Log::Error("save %s is missing and its leftover %s-wal cannot be moved aside; the game runs without saving",
                       path.c_str(), path.c_str());
            return std::make_unique<MemoryStore>();
        }
        Log::Warning("save %s was missing but its -wal/-shm files were left; kept them as %s-wal/-shm", path.c_str(),
                     kept.c_str());
    }

    Attempt attempt = TryOpen(path);
    if (attempt.outcome == Outcome::Damaged) {
        // The handle must be closed before its file is renamed. attempt.reason is a copy of the
        // text, so the messages below can still use it.
        CloseAttempt(attempt);
        std::string kept = KeptName(path, "damaged");
        fs::rename(path, kept, ec);
        if (ec) {
            Log::Error("save %s is damaged (%s) and cannot be kept as %s (%s); the game runs without saving",
                       path.c_str(), attempt.reason.c_str(), kept.c_str(), ec.message().c_str());
            return std::make_unique<MemoryStore>();
        }
        if (!MoveCompanions(path, kept)) {
            Log::Error("save %s is damaged (%s); kept it as %s but its -wal cannot be moved; the game runs without "
                       "saving", path.c_str(), attempt.reason.c_str(), kept.c_str());
            return std::make_unique<MemoryStore>();
        }
        Log::Error("save %s is damaged (%s); kept it as %s and started a new save", path.c_str(),
                   attempt.reason.c_str(), kept.c_str());
        // One retry on the name that is now free; a second failure of whatever kind ends in the
        // memory store below instead of looping.
        attempt = TryOpen(path);
    }
    if (attempt.outcome != Outcome::Ok) {
        Log::Error("cannot open the save %s (%s); the game runs without saving", path.c_str(), attempt.reason.c_str());
        CloseAttempt(attempt);
        return std::make_unique<MemoryStore>();
    }

    // From here the store owns the handle: if Prepare or Load fails, returning destroys the store,
    // and its destructor closes db.
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, attempt.db));
    // NaN, infinity, zero and negative intervals become 0, which sends each write to the file at
    // once; 0.5 gathers writes and lets CommitIfDue write them once half a second has passed since
    // the last commit.
    store->commitInterval = std::isfinite(commitIntervalSeconds) && commitIntervalSeconds > 0 ? commitIntervalSeconds : 0;
    if (!store->Prepare() || !store->Load()) {
        Log::Error("cannot read the save %s (%s); the game runs without saving", path.c_str(), sqlite3_errmsg(store->db));
        return std::make_unique<MemoryStore>();
    }
    return store;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db) : path(std::move(path)), db(db) {}

SqliteStore::~SqliteStore() {
    // Gathered writes go out first, as Commit needs the statements finalized below. If it fails,
    // pending is lost with the store.
    Commit();
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    sqlite3_close_v2(db);
}

bool SqliteStore::Prepare() {
    // SQLITE_PREPARE_PERSISTENT: these live as long as the store.
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    return prepare("INSERT OR REPLACE INTO saved_keys (key, type, int_value, real_value, text_value) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)",
                   &upsert) &&
           prepare("DELETE FROM saved_keys WHERE key = ?1", &remove) && prepare("DELETE FROM saved_keys", &removeAll);
}

bool SqliteStore::Load() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, int_value, real_value, text_value FROM saved_keys", -1, &statement,
                           nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnText(statement, 0);
        std::string typeName = ColumnText(statement, 1);
        StoredValue value;
        if (!ParseType(typeName, value.type)) {
            Log::Warning("save %s: key \"%s\" has unknown type \"%s\"; it reads as missing", path.c_str(), key.c_str(),
                         typeName.c_str());
            continue;
        }
        // The three columns are read whatever the type is; a NULL one gives 0, 0.0 or an empty
        // string, the same as the defaults of StoredValue.
        value.intValue = sqlite3_column_int64(statement, 2);
        value.floatValue = sqlite3_column_double(statement, 3);
        value.stringValue = ColumnText(statement, 4);
        cache.Put(key, value);
    }
    sqlite3_finalize(statement);
    // Only SQLITE_DONE means the last row was reached; on another result Open drops the partly
    // filled store.
    return rc == SQLITE_DONE;
}

bool SqliteStore::Run(sqlite3_stmt* statement, const char* what, const std::string& key) {
    int rc = sqlite3_step(statement);
    // The reset ends the statement so that it can be bound again. Clearing the bindings then lets
    // go of the caller's SQLITE_STATIC buffers and sets the parameters back to NULL, which Upsert
    // relies on.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        if (writeFailing) Log::Info("save %s: writes work again", path.c_str());
        writeFailing = false;
        return true;
    }
    // The game keeps the value in memory and goes on; one line per run of failures, not one per frame.
    if (!writeFailing)
        Log::Error("save %s: %s of \"%s\" failed (%s); later failures are not logged until a write works",
                   path.c_str(), what, key.c_str(), sqlite3_errmsg(db));
    writeFailing = true;
    return false;
}

bool SqliteStore::Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (!writeFailing)
        Log::Error("save %s: %s failed (%s); the changes stay in memory and are tried again", path.c_str(), sql,
                   sqlite3_errmsg(db));
    writeFailing = true;
    return false;
}

// Binds just the value column that matches the type. An int 5 gives int_value 5 and NULL in the
// other two, so a key that held a string before keeps no old text. SQLITE_STATIC means SQLite
// makes no copy, so key and value must stay unchanged until Run has cleared the bindings.
bool SqliteStore::Upsert(const std::string& key, const StoredValue& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, StoredTypeName(value.type), -1, SQLITE_STATIC);
    switch (value.type) {
        case StoredType::Int: sqlite3_bind_int64(upsert, 3, value.intValue); break;
        case StoredType::Float: sqlite3_bind_double(upsert, 4, value.floatValue); break;
        case StoredType::String:
            sqlite3_bind_text(upsert, 5, value.stringValue.data(), static_cast<int>(value.stringValue.size()),
                              SQLITE_STATIC);
            break;
    }
    return Run(upsert, "write", key);
}

bool SqliteStore::Erase(const std::string& key) {
    sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(remove, "delete", key);
}

// Say hp = 5 reaches the cache but not the file. When the game sets hp = 5 again the value is the
// same, yet with writeFailing true PutChanged still returns true and the write is repeated.
void SqliteStore::Put(const std::string& key, const StoredValue& value) {
    // While writes fail the file may lag behind memory, so a repeat is still worth trying.
    if (!cache.PutChanged(key, value, writeFailing)) return;
    if (commitInterval > 0) pending[key] = value;
    else Upsert(key, value);
}

bool SqliteStore::Commit() {
    if (pending.empty() && !pendingDeleteAll) return true;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    // The delete of every key must run first: DeleteAll empties pending, so what waits there now
    // was set or deleted after it.
    bool ok = !pendingDeleteAll || Run(removeAll, "delete of every key", "*");
    for (auto it = pending.begin(); ok && it != pending.end(); ++it)
        ok = it->second ? Upsert(it->first, *it->second) : Erase(it->first);
    if (ok && Exec("COMMIT")) {
        pending.clear();
        pendingDeleteAll = false;
        lastCommit = std::chrono::steady_clock::now();
        return true;
    }
    // Undoes the rows already written and ends the transaction, as a new BEGIN fails inside an
    // open one. pending is untouched, so the next Commit repeats the whole batch.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::CommitIfDue() {
    if (pending.empty() && !pendingDeleteAll) return false;
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastCommit).count();
    // Commit moves lastCommit only on success, so after a failure the interval still counts as
    // passed and the next call tries again.
    if (since < commitInterval) return false;
    return Commit();
}

const StoredValue* SqliteStore::Find(const std::string& key) { return cache.Find(key); }
std::vector<std::pair<std::string, StoredValue>> SqliteStore::All() { return cache.All(); }

void SqliteStore::DeleteKey(const std::string& key) {
    cache.DeleteKey(key);
    if (commitInterval > 0) {
        // An empty optional marks the key for deletion and replaces a value still waiting from
        // before, so Commit runs just the last change of each key.
        pending[key] = std::nullopt;
        return;
    }
    Erase(key);
}

void SqliteStore::DeleteAll() {
    cache.DeleteAll();
    if (commitInterval > 0) {
        pending.clear();
        pendingDeleteAll = true;
        return;
    }
    Run(removeAll, "delete of every key", "*");
}
