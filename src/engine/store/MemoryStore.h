#pragma once
// The saved game held in memory only: for tests, and for running on when no database can be opened.
#include <map>
#include <set>

#include "engine/store/KeyValueStore.h"

class MemoryStore : public KeyValueStore {
public:
    int GetInt(const std::string& key, int fallback = 0) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, StoredValue>> All() override;

    // The SQLite backend keeps its read cache in one of these.
    void Put(const std::string& key, const StoredValue& value);
    // Put, unless the key already holds this very value (same type and the same number or text) and
    // `evenIfSame` is false: then nothing changes at all. True when it put. One look-up of the key.
    bool PutChanged(const std::string& key, const StoredValue& value, bool evenIfSame);

private:
    // True with the value when the key holds the wanted type; a key of another type warns once.
    bool Holds(const std::string& key, StoredType wanted, const StoredValue*& found);
    std::map<std::string, StoredValue> values;
    std::set<std::string> warnedKeys;
};
