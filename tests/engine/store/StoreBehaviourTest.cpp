// The behaviours every store backend shares, run against the in-memory and the SQLite store.
// The SQLite run reopens the file before reading back, so each value also makes the trip through disk.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <variant>

#include "FakeStorageArea.h"
#include "StoreTestSupport.h"
#include "engine/store/LocalStorageStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {
// Runs one set of typed tests against three key-value stores. Each backend struct supplies a
// static Make and Reopen; the StoreBehaviour fixture calls Make before a test and passes Reopen
// on, so test bodies work only through a KeyValueStore pointer. Set writes an entry and
// ExpectStored checks it, often on both sides of a reopen. For the in-memory backend Reopen leaves
// the same store in place, so those later checks simply read it again.
struct MemoryBackend {
    static std::unique_ptr<KeyValueStore> Make(const TempFolder&) { return std::make_unique<MemoryStore>(); }
    static void Reopen(std::unique_ptr<KeyValueStore>&, const TempFolder&) {}
};

struct SqliteBackend {
    static std::unique_ptr<KeyValueStore> Make(const TempFolder& folder) {
        auto store = SqliteStore::Open(folder.File("save.db"));
        // Without this cast the suite could pass on a fallback store and never touch SQLite. It is
        // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
        EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr) << "fell back to memory";
        return store;
    }
    static void Reopen(std::unique_ptr<KeyValueStore>& store, const TempFolder& folder) {
        // The old store must be gone before the file is opened again; assigning Make's result
        // directly would open the second store while the first still existed.
        store.reset();
        store = Make(folder);
    }
};

// The page's store over a fake localStorage that outlives the store, as the browser's does a reload.
struct LocalStorageBackend {
    static std::unique_ptr<KeyValueStore> Make(const TempFolder&) {
        // Each test's SetUp comes through here, so every test gets its own area and no keys carry
        // over.
        area = std::make_shared<FakeStorageArea>();
        return std::make_unique<LocalStorageStore>(area, "shark.");
    }
    static void Reopen(std::unique_ptr<KeyValueStore>& store, const TempFolder&) {
        store.reset();
        store = std::make_unique<LocalStorageStore>(area, "shark.");
    }
    // Shared by the two static functions: Make fills it and Reopen hands the same area to the new
    // store. This reference keeps the area alive while no store exists.
    static inline std::shared_ptr<FakeStorageArea> area;
};

template <typename Backend>
class StoreBehaviour : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can dereference store
    // without checking it.
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        store = Backend::Make(folder);
        ASSERT_NE(store, nullptr);
    }
    void Reopen() { Backend::Reopen(store, folder); }

    // Declared before store so that it is destroyed after it: the store goes first, then the
    // folder its file lies in.
    TempFolder folder;
    std::unique_ptr<KeyValueStore> store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, LocalStorageBackend>;
// Gives gtest a readable suffix per backend. Any type not named here comes out as "Sqlite", so a
// new backend needs its own branch.
class BackendNames {
public:
    template <typename T>
    static std::string GetName(int) {
        if (std::is_same_v<T, LocalStorageBackend>) return "LocalStorage";
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(StoreBehaviour, Backends, BackendNames);

using Value = std::variant<int, float, std::string>;
// The literal's type picks the alternative held: 7 makes an int entry and 7.0f a float entry,
// equal as numbers but different to these tests.
struct Entry {
    std::string key;
    Value value;
};

// get_if gives null for an alternative that isn't held, so exactly one setter runs.
void Set(KeyValueStore& store, const Entry& entry) {
    if (auto* i = std::get_if<int>(&entry.value)) store.SetInt(entry.key, *i);
    if (auto* f = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *f);
    if (auto* s = std::get_if<std::string>(&entry.value)) store.SetString(entry.key, *s);
}

const std::vector<Entry>& RoundTripTable() {
    // Keys must stay unique, because a test compares the table's size with the store's. The
    // explicit length 12 (6 + 1 + 5) keeps the text after the embedded NUL, which would otherwise
    // end the string at "before".
    static const std::vector<Entry> table = {
        {"money", 120},
        {"int.zero", 0},
        {"int.negative", -987654},
        {"int.max", INT_MAX},
        {"int.min", INT_MIN},
        {"float.tenth", 0.1f},
        {"float.negative", -3.75f},
        {"float.tiny", 1e-38f},
        {"float.huge", 3.4028235e38f},
        {"float.justAboveOne", std::nextafter(1.0f, 2.0f)},
        {"float.infinity", INFINITY},
        {"string.empty", std::string()},
        {"string.unicode", std::string("h\xc3\xa9llo \xf0\x9f\xa6\x88 \xe9\xb2\xa8")},
        {"string.sql", std::string("'); DROP TABLE saved_keys; --")},
        {"string.nul", std::string("before\0after", 12)},
        {"", std::string("the empty key")},
        {"it's \"quoted\"; DROP TABLE saved_keys; --", 7},
        {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", 2.5f},
    };
    return table;
}

// Reads the key as a type other than the value's, which must read as missing.
void ReadAsAnotherType(KeyValueStore& store, const std::string& key, const Value& value) {
    // Text is read as an int and both number types as text. Held text "7" must give the fallback
    // -1, not a parsed 7.
    if (std::holds_alternative<std::string>(value)) EXPECT_EQ(store.GetInt(key, -1), -1);
    else EXPECT_EQ(store.GetString(key, "missing"), "missing");
}

void ExpectStored(KeyValueStore& store, const Entry& entry) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    EXPECT_TRUE(store.HasKey(entry.key));
    if (auto* i = std::get_if<int>(&entry.value)) {
        // The fallbacks in this function differ from every value stored by the tests, so a missing
        // key can't pass as a match.
        EXPECT_EQ(store.GetInt(entry.key, 11), *i);
    } else if (auto* f = std::get_if<float>(&entry.value)) {
        EXPECT_EQ(store.GetFloat(entry.key, 11.0f), *f);
    } else {
        EXPECT_EQ(store.GetString(entry.key, "fallback"), std::get<std::string>(entry.value));
    }
}
}  // namespace

TYPED_TEST(StoreBehaviour, MissingKeysReadAsEmptyOrTheFallback) {
    EXPECT_EQ(this->store->GetInt("nothing"), 0);
    EXPECT_EQ(this->store->GetFloat("nothing"), 0.0f);
    EXPECT_EQ(this->store->GetString("nothing"), "");
    EXPECT_EQ(this->store->GetInt("nothing", 42), 42);
    EXPECT_EQ(this->store->GetFloat("nothing", 1.5f), 1.5f);
    EXPECT_EQ(this->store->GetString("nothing", "none"), "none");
    EXPECT_FALSE(this->store->HasKey("nothing"));
    // The reads above must not have created an entry for the key they asked about.
    EXPECT_TRUE(this->store->All().empty());
}

TYPED_TEST(StoreBehaviour, EveryTypeRoundTripsExactly) {
    for (const Entry& entry : RoundTripTable()) Set(*this->store, entry);
    for (const Entry& entry : RoundTripTable()) ExpectStored(*this->store, entry);
    this->Reopen();
    for (const Entry& entry : RoundTripTable()) ExpectStored(*this->store, entry);
    // Keys and values full of SQL reached the table as data: nothing was dropped or merged.
    EXPECT_EQ(this->store->All().size(), RoundTripTable().size());
}

TYPED_TEST(StoreBehaviour, SettingAnotherTypeReplacesValueAndType) {
    this->store->SetInt("level", 5);
    this->store->SetInt("level", 6);
    EXPECT_EQ(this->store->GetInt("level"), 6);

    this->store->SetString("level", "six");
    EXPECT_EQ(this->store->GetString("level"), "six");
    // The 6 stored earlier must not resurface once text has replaced it.
    EXPECT_EQ(this->store->GetInt("level"), 0);
    EXPECT_EQ(this->store->GetInt("level", 9), 9);

    this->store->SetFloat("level", 6.5f);
    this->Reopen();
    EXPECT_EQ(this->store->GetFloat("level"), 6.5f);
    EXPECT_EQ(this->store->GetString("level", "gone"), "gone");
    auto all = this->store->All();
    // Four writes in three types still leave a single entry.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].second.type, StoredType::Float);
    // 6.5 is exact in binary, so the comparison holds whether the field is float or double.
    EXPECT_EQ(all[0].second.floatValue, 6.5);
}

TYPED_TEST(StoreBehaviour, DeleteKeyRemovesOnlyThatKey) {
    this->store->SetInt("money", 10);
    this->store->SetString("name", "fin");
    this->store->DeleteKey("money");
    this->store->DeleteKey("never set");
    EXPECT_FALSE(this->store->HasKey("money"));
    EXPECT_EQ(this->store->GetInt("money", -1), -1);
    // Repeating the checks after this shows that the deletion itself was kept, not just hidden in
    // the open store.
    this->Reopen();
    EXPECT_FALSE(this->store->HasKey("money"));
    EXPECT_TRUE(this->store->HasKey("name"));
    EXPECT_EQ(this->store->GetString("name"), "fin");
}

TYPED_TEST(StoreBehaviour, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    for (const Entry& entry : RoundTripTable()) Set(*this->store, entry);
    this->store->DeleteAll();
    EXPECT_TRUE(this->store->All().empty());
    EXPECT_FALSE(this->store->HasKey("money"));
    this->store->SetInt("after", 1);
    this->Reopen();
    auto all = this->store->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "after");
    EXPECT_EQ(all[0].second.intValue, 1);
}

TYPED_TEST(StoreBehaviour, AllListsEveryKeySortedByBytes) {
    for (const char* key : {"zebra", "\xc3\xa9t\xc3\xa9", "apple", "9", "Apple", "10", "a"}) this->store->SetInt(key, 1);
    this->store->SetString("b", "text");
    this->Reopen();
    std::vector<std::string> keys;
    for (const auto& entry : this->store->All()) keys.push_back(entry.first);
    // Bytes compare as unsigned: "1" sorts before "9" whatever the number's size, capitals before
    // small letters, and 0xc3 after "z".
    EXPECT_EQ(keys, (std::vector<std::string>{"10", "9", "Apple", "a", "apple", "b", "zebra", "\xc3\xa9t\xc3\xa9"}));
    auto all = this->store->All();
    EXPECT_EQ(all[5].second.type, StoredType::String);
    EXPECT_EQ(all[5].second.stringValue, "text");
}

TYPED_TEST(StoreBehaviour, AWrongTypeReadWarnsOncePerKeyUntilANewValueIsSet) {
    struct Case {
        const char* what;
        // A repeat of the same type and value keeps the key quiet; a change of either, such as 7
        // to 7.0f, lets it warn again.
        Value held, written;
        bool warnsAgain;
    };
    const Case cases[] = {
        {"the same int again", 7, 7, false},
        {"the same text again", std::string("fin"), std::string("fin"), false},
        {"another int", 7, 8, true},
        {"the same number as a float", 7, 7.0f, true},
        {"text in place of an int", 7, std::string("7"), true},
        {"an int in place of text", std::string("7"), 7, true},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // All cases share one store, so each needs a key that hasn't warned yet.
        const std::string key = "key" + std::to_string(i);
        Set(*this->store, {key, c.held});
        LogCapture log;
        ReadAsAnotherType(*this->store, key, c.held);
        ReadAsAnotherType(*this->store, key, c.held);
        // Two wrong reads, one warning. This must be an ASSERT, since the next line indexes the
        // first element.
        ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.At(LogLevel::Warning)[0].find(key), std::string::npos);
        Set(*this->store, {key, c.written});
        // The wrong type now follows the new value: after "7" replaces 7, the read switches from
        // GetString to GetInt.
        ReadAsAnotherType(*this->store, key, c.written);
        // The count includes the first warning, so 2 means exactly one more.
        EXPECT_EQ(log.At(LogLevel::Warning).size(), c.warnsAgain ? 2u : 1u);
        ExpectStored(*this->store, {key, c.written});
    }
}
