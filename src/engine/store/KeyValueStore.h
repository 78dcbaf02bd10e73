#pragma once
// The saved game: keys with typed values (int, float, string). A missing key reads as 0, 0.0 or "".
// A key holds one type at a time: setting it with another type replaces the value and its type;
// reading it as another type gives that type's missing value (and one warning line per key).
// A Set is durable when it returns, unless the backend was opened to gather writes: then they are
// durable after the next Commit (the engine commits at the end of a frame when one is due, and at
// once when the game loses focus or quits).
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

enum class StoredType { Int, Float, String };
// "int", "float" or "string": the names the SQLite save stores, and the log's.
const char* StoredTypeName(StoredType type);

struct StoredValue {
    StoredType type = StoredType::Int;
    int64_t intValue = 0;  // ints are 32-bit for the game; 64 bits here so nothing is lost
    double floatValue = 0;
    std::string stringValue;

    // The same type and the same number or text (a NaN float is never the same).
    bool Same(const StoredValue& other) const;
};

// The typed reads and writes are written once here; a backend gives the two primitives below
// (find a value, put a value) and its own deletes, listing and commits.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    int GetInt(const std::string& key, int fallback = 0);
    float GetFloat(const std::string& key, float fallback = 0.0f);
    std::string GetString(const std::string& key, const std::string& fallback = "");
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);

    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every key with its value, sorted by key (for the runner's dump and the debug panel).
    virtual std::vector<std::pair<std::string, StoredValue>> All() = 0;

    // Makes every gathered write durable now. False when that failed (the writes stay gathered).
    virtual bool Commit() { return true; }
    // Commits when writes are waiting and the backend's interval has passed; true when it did.
    virtual bool CommitIfDue() { return false; }

protected:
    // The key's value, or null when it is missing; valid until the next write.
    virtual const StoredValue* Find(const std::string& key) = 0;
    // Gives the key this value and type, replacing whatever it held.
    virtual void Put(const std::string& key, const StoredValue& value) = 0;

private:
    const StoredValue* Held(const std::string& key, StoredType wanted);
    void Set(const std::string& key, const StoredValue& value);

    std::set<std::string> warnedKeys;  // keys already reported as read with the wrong type
};
