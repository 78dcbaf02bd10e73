#pragma once
// The saved game: keys with typed values (int, float, string). A missing key reads as 0, 0.0 or "".
// A key holds one type at a time: setting it with another type replaces the value and its type;
// reading it as another type gives that type's missing value.
// A Set is durable when it returns, unless the backend was opened to gather writes: then they are
// durable after the next Commit (the engine commits at the end of a frame when one is due, and at
// once when the game loses focus or quits).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class StoredType { Int, Float, String };

struct StoredValue {
    StoredType type = StoredType::Int;
    int64_t intValue = 0;  // ints are 32-bit for the game; 64 bits here so nothing is lost
    double floatValue = 0;
    std::string stringValue;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key, int fallback = 0) = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Every key with its value, sorted by key (for the runner's dump and the debug panel).
    virtual std::vector<std::pair<std::string, StoredValue>> All() = 0;

    // Makes every gathered write durable now. False when that failed (the writes stay gathered).
    virtual bool Commit() { return true; }
    // Commits when writes are waiting and the backend's interval has passed; true when it did.
    virtual bool CommitIfDue() { return false; }
};
