// What only the file-backed store does: commit at once, survive reopening, and cope with bad files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <random>

#include "StoreTestSupport.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

using ::testing::HasSubstr;

namespace {
// Open returns the same interface whether it opened a file or fell back to memory, so only the
// cast tells the two apart.
bool IsSqlite(const std::unique_ptr<KeyValueStore>& store) { return dynamic_cast<SqliteStore*>(store.get()) != nullptr; }

// Reads a value the way another program would, straight from the file.
int64_t IntInFile(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays -1 when the file can't be opened or the key has no row, so a test can't use -1 as a
    // saved value it expects to find.
    int64_t value = -1;
    // A separate connection sees only committed rows, so a write still waiting in the store's
    // transaction or cache doesn't show up here. Opening read-only also keeps a wrong path from
    // creating an empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT int_value FROM saved_keys WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening failed, so the close is outside the success
    // branch; closing null does nothing.
    sqlite3_close(db);
    return value;
}

// A failed ASSERT returns from this helper only; the calling test is marked failed but carries on.
void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The same seed gives the same bytes on every run, so a failing damage case can be repeated.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real save of several pages, cut in half.
std::string TruncatedSave(const TempFolder& folder) {
    std::string path = folder.File("whole.db");
    {
        // The store must be closed before the file is read: closing the last connection moves
        // SQLite's log into the main file, and ReadBytes looks at that file alone.
        auto store = SqliteStore::Open(path);
        for (int i = 0; i < 300; ++i) store->SetString("upgrade." + std::to_string(i), std::string(200, 'x'));
    }
    std::string bytes = ReadBytes(path);
    return bytes.substr(0, bytes.size() / 2);
}

// This file is a sound SQLite database whose saved_keys table lacks the type and int_value
// columns, so it can be told apart from a real save only by its schema, not by its header or
// pages.
std::string WrongSchemaSave(const TempFolder& folder) {
    std::string path = folder.File("other.db");
    Exec(path, "CREATE TABLE saved_keys (key TEXT, value BLOB); INSERT INTO saved_keys VALUES ('money', x'01');");
    return ReadBytes(path);
}

// Compares file contents without printing kilobytes of binary on failure.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Ends at the first differing byte, or at the shorter length when one content is the start of
    // the other.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at;
}

// The kept copies beside save.db.
std::vector<std::string> KeptCopies(const TempFolder& folder) {
    std::vector<std::string> kept;
    for (const std::string& name : folder.Names())
        if (name.rfind("save.db.damaged-", 0) == 0) kept.push_back(name);
    return kept;
}
}  // namespace

TEST(SqliteStore, EachWriteIsInTheFileBeforeSetReturns) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));
    store->SetInt("money", 41);
    // Read while the store is still open, so the value got there through the write itself and not
    // through closing.
    EXPECT_EQ(IntInFile(path, "money"), 41);
    store->SetInt("money", 42);
    EXPECT_EQ(IntInFile(path, "money"), 42);
    store->DeleteKey("money");
    EXPECT_EQ(IntInFile(path, "money"), -1);
}

TEST(SqliteStore, GatheredWritesReachTheFileTogetherAtCommitOrClose) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    {
        // The interval is in seconds; an hour never passes during the test, so only Commit or
        // closing can write to the file.
        auto store = SqliteStore::Open(path, 3600);
        ASSERT_TRUE(IsSqlite(store));
        store->SetInt("money", 5);
        store->SetInt("gems", 2);
        store->Commit();
        EXPECT_EQ(IntInFile(path, "money"), 5);

        // Nothing reaches the file before the interval has passed, but reads see it at once.
        store->SetInt("money", 6);
        // Until the commit, the delete of gems is pending too: the file keeps 2 while the store
        // has already dropped the key.
        store->DeleteKey("gems");
        EXPECT_FALSE(store->CommitIfDue());
        EXPECT_EQ(store->GetInt("money"), 6);
        EXPECT_EQ(IntInFile(path, "money"), 5);
        EXPECT_EQ(IntInFile(path, "gems"), 2);
        ASSERT_TRUE(store->Commit());
        EXPECT_EQ(IntInFile(path, "money"), 6);
        EXPECT_EQ(IntInFile(path, "gems"), -1);

        // A delete of everything, then new keys: the file ends with just the new ones.
        store->DeleteAll();
        // Order matters here. The file holds money = 6; the pending steps are delete everything,
        // set LVL to 3, set money to 1, delete money. Replayed in that order, they leave LVL as
        // the only row.
        store->SetInt("LVL", 3);
        store->SetInt("money", 1);
        store->DeleteKey("money");
    }  // closing commits
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(IntInFile(path, "LVL"), 3);
    EXPECT_EQ(IntInFile(path, "money"), -1);
    EXPECT_EQ(reopened->All().size(), 1u);
}

// The file store's read cache skips a write of the value a key already holds; anything else is put,
// and a skipped write changes nothing at all.
TEST(SqliteStore, TheCachePutsOnlyAChangedValueUnlessAskedTo) {
    auto value = [](StoredType type, int64_t i, double f, const char* text) {
        StoredValue v;
        v.type = type;
        v.intValue = i;
        v.floatValue = f;
        v.stringValue = text;
        return v;
    };
    // The cases refer to these by position: 0 is the int 7, 1 the float 2.5, 2 the text "shark".
    const StoredValue held[] = {value(StoredType::Int, 7, 0, ""), value(StoredType::Float, 0, 2.5, ""),
                                value(StoredType::String, 0, 0, "shark")};
    struct Case {
        const char* what;
        int heldAt;  // -1: the key is missing
        StoredValue written;
        bool evenIfSame, puts;
    };
    // A value is the same only if its type matches as well: 7 written as a float over the int 7 is
    // put. A NaN counts as changed, and evenIfSame forces the put of an equal value.
    const Case cases[] = {
        {"a new key", -1, value(StoredType::Int, 7, 0, ""), false, true},
        {"the same int", 0, value(StoredType::Int, 7, 0, ""), false, false},
        {"the same int, asked to", 0, value(StoredType::Int, 7, 0, ""), true, true},
        {"another int", 0, value(StoredType::Int, 8, 0, ""), false, true},
        {"the same number as another type", 0, value(StoredType::Float, 0, 7, ""), false, true},
        {"the same float", 1, value(StoredType::Float, 0, 2.5, ""), false, false},
        {"another float", 1, value(StoredType::Float, 0, 2.25, ""), false, true},
        {"not a number", 1, value(StoredType::Float, 0, std::nan(""), ""), false, true},
        {"the same text", 2, value(StoredType::String, 0, 0, "shark"), false, false},
        {"longer text", 2, value(StoredType::String, 0, 0, "sharks"), false, true},
        {"text of an int", 0, value(StoredType::String, 7, 0, "7"), false, true},
    };
    for (const Case& c : cases) {
        MemoryStore cache;
        // The second key makes the expected size 2 in every case: a put must replace "key" or add
        // it once, and must leave "other" in place.
        cache.SetInt("other", 1);
        if (c.heldAt >= 0) cache.Put("key", held[c.heldAt]);
        EXPECT_EQ(cache.PutChanged("key", c.written, c.evenIfSame), c.puts) << c.what;
        // A missing key has heldAt -1, which would index before the array. That is avoided because
        // the missing-key case expects a put, so a new case with -1 must expect one too.
        const StoredValue& now = c.puts ? c.written : held[c.heldAt];
        EXPECT_EQ(cache.All().size(), 2u) << c.what;
        const StoredValue* found = cache.Find("key");
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_EQ(found->type, now.type) << c.what;
        // A NaN is never the same as itself, so it is checked on its own.
        if (now.type == StoredType::Float && std::isnan(now.floatValue))
            EXPECT_TRUE(std::isnan(found->floatValue)) << c.what;
        else
            EXPECT_TRUE(found->Same(now)) << c.what;
    }
}

TEST(SqliteStore, CreatesMissingParentFolders) {
    TempFolder folder;
    // SQLite doesn't create folders itself, so Open has to make a, b and c before the database can
    // exist.
    std::string path = folder.File("a/b/c/save.db");
    {
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(IsSqlite(store));
        store->SetInt("money", 3);
    }
    EXPECT_EQ(IntInFile(path, "money"), 3);
}

TEST(SqliteStore, FallsBackToMemoryWhenNoDatabaseCanBeCreated) {
    TempFolder folder;
    // A plain file where the parent folder should be makes creating the database impossible,
    // whatever rights the test runs with.
    WriteBytes(folder.File("not-a-folder"), "plain file");
    LogCapture log;
    auto store = SqliteStore::Open(folder.File("not-a-folder/save.db"));
    ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    ASSERT_EQ(log.At(LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.At(LogLevel::Error)[0], HasSubstr("not-a-folder"));
    store->SetInt("money", 5);
    EXPECT_EQ(store->GetInt("money"), 5);
    // The file in the way must survive the failed attempt.
    EXPECT_EQ(ReadBytes(folder.File("not-a-folder")), "plain file");
}

TEST(SqliteStore, ALockedSaveIsNotMistakenForADamagedOne) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    // The temporary store is destroyed at the end of this statement, so the 9 is saved and the
    // file released before the other connection takes its lock.
    SqliteStore::Open(path)->SetInt("money", 9);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Both statements are needed: with a write-ahead log, BEGIN EXCLUSIVE alone still lets other
    // connections read, while the exclusive locking mode shuts them out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        auto store = SqliteStore::Open(path);
        EXPECT_FALSE(IsSqlite(store));
        EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A busy file must lead to the memory fallback without being moved aside; once the lock is
    // gone, the 9 is still there under the original name.
    EXPECT_TRUE(KeptCopies(folder).empty());
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("money"), 9);
}

TEST(SqliteStore, RowsOfUnknownTypeReadAsMissing) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    SqliteStore::Open(path)->SetInt("money", 1);
    // The row has a usable int_value, so it is the unknown type 'blob' alone that makes the key
    // read as missing.
    Exec(path, "INSERT INTO saved_keys (key, type, int_value) VALUES ('odd', 'blob', 5)");
    LogCapture log;
    auto store = SqliteStore::Open(path);
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_EQ(store->GetInt("money"), 1);
    ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.At(LogLevel::Warning)[0], HasSubstr("odd"));
}

TEST(SqliteStore, LeftoverLogBesideAMissingSaveIsKeptAsideNotReused) {
    TempFolder folder;
    std::string other = folder.File("other.db");
    std::string path = folder.File("save.db");
    // Kept open on purpose: closing the last connection would fold the log into other.db and
    // delete it, leaving nothing to copy.
    auto live = SqliteStore::Open(other);
    for (int i = 0; i < 50; ++i) live->SetInt("other." + std::to_string(i), i);
    // The other save is still open, so its writes sit in its log; that log now lies beside a missing save.db.
    std::filesystem::copy_file(other + "-wal", path + "-wal");
    std::filesystem::copy_file(other + "-shm", path + "-shm");
    // Taken before Open runs, as the reference for the copy that is kept aside.
    const std::string leftover = ReadBytes(path + "-wal");
    LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));
    // If the log had been replayed into the new database, the other.* keys could turn up here.
    EXPECT_TRUE(store->All().empty());
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    // The ending picks the log out from anything else kept under the same prefix.
    std::vector<std::string> keptLogs;
    for (const std::string& name : folder.Names())
        if (name.rfind("save.db.orphaned-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == "-wal")
            keptLogs.push_back(name);
    ASSERT_EQ(keptLogs.size(), 1u);
    EXPECT_TRUE(SameBytes(ReadBytes(folder.File(keptLogs[0])), leftover));
    store->SetInt("money", 2);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("money"), 2);
}

// Each case builds its bytes in the test's own folder. Builders may leave files there, such as
// whole.db or other.db, but these must not start with save.db.damaged- or KeptCopies would count
// them.
struct DamageCase {
    const char* name;
    std::string (*Bytes)(const TempFolder&);
};

// GoogleTest finds this by argument type and prints the case's name; without it, a failure would
// show the struct's raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedSave : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSave, IsKeptUnchangedBesideANewEmptySave) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    const std::string damaged = GetParam().Bytes(folder);
    WriteBytes(path, damaged);

    LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));
    EXPECT_TRUE(store->All().empty());

    // Exactly one copy, byte for byte the damaged file, so nothing was repaired or rewritten
    // before it was put aside.
    auto kept = KeptCopies(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(SameBytes(ReadBytes(folder.File(kept[0])), damaged));
    auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The trailing space matters: the kept copy's path begins with the same text as the save's
    // path, so without the space this check would pass on the copy's path alone.
    EXPECT_THAT(errors[0], HasSubstr(path + " "));
    EXPECT_THAT(errors[0], HasSubstr(folder.File(kept[0])));

    store->SetInt("money", 77);
    // Closing first means the next line reads the 77 from the file and not from a store that is
    // still open.
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("money"), 77);
    EXPECT_TRUE(SameBytes(ReadBytes(folder.File(kept[0])), damaged));
}

// Runs the test once for each kind of damage, and the last argument turns the case name into the
// test name, as in SqliteStore/DamagedSave.IsKeptUnchangedBesideANewEmptySave/Truncated. The names
// must therefore be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    SqliteStore, DamagedSave,
    ::testing::Values(DamageCase{"Truncated", TruncatedSave},
                      DamageCase{"ZeroFilled", [](const TempFolder&) { return std::string(8192, '\0'); }},
                      DamageCase{"RandomBytes", [](const TempFolder&) { return RandomBytes(5000, 7); }},
                      DamageCase{"TextFile",
                                 [](const TempFolder&) { return std::string("money=120\nlevel=3\n"); }},
                      DamageCase{"WrongSchema", WrongSchemaSave}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(SqliteStore, ASecondDamagedSaveDoesNotOverwriteTheFirstKeptCopy) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    // Different seeds give different contents, so a mix-up of the two copies would show.
    const std::string first = RandomBytes(3000, 1);
    const std::string second = RandomBytes(3000, 2);
    WriteBytes(path, first);
    {
        LogCapture quiet;
        // Opening puts the first damaged file aside and starts a new save, which is closed again
        // at the end of the statement, before the next damaged file replaces it.
        SqliteStore::Open(path)->SetInt("money", 1);
    }
    WriteBytes(path, second);
    LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(IsSqlite(store));

    auto kept = KeptCopies(folder);
    ASSERT_EQ(kept.size(), 2u);
    // Kept within the same second, the second copy gets a counter after the time stamp.
    std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size() || (a.size() == b.size() && a < b); });
    // Length is compared before text, so the name without a counter comes ahead of the longer one
    // with it, and kept[0] is the older copy.
    EXPECT_TRUE(SameBytes(ReadBytes(folder.File(kept[0])), first));
    EXPECT_TRUE(SameBytes(ReadBytes(folder.File(kept[1])), second));
    // Only the second damage counts here, because the first error went to the capture whose scope
    // has ended.
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
}
