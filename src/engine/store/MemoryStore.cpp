#include "engine/store/MemoryStore.h"

#include <climits>

int MemoryStore::GetInt(const std::string& key, int fallback) {
    auto it = values.find(key);
    if (it == values.end() || it->second.type != StoredType::Int) return fallback;
    // Rows written by other tools may exceed 32 bits; saturate rather than wrap.
    int64_t v = it->second.intValue;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float MemoryStore::GetFloat(const std::string& key, float fallback) {
    auto it = values.find(key);
    if (it == values.end() || it->second.type != StoredType::Float) return fallback;
    return static_cast<float>(it->second.floatValue);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) {
    auto it = values.find(key);
    if (it == values.end() || it->second.type != StoredType::String) return fallback;
    return it->second.stringValue;
}

void MemoryStore::SetInt(const std::string& key, int value) {
    StoredValue v;
    v.type = StoredType::Int;
    v.intValue = value;
    Put(key, v);
}

void MemoryStore::SetFloat(const std::string& key, float value) {
    StoredValue v;
    v.type = StoredType::Float;
    v.floatValue = value;
    Put(key, v);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    StoredValue v;
    v.type = StoredType::String;
    v.stringValue = value;
    Put(key, v);
}

bool MemoryStore::HasKey(const std::string& key) { return values.count(key) != 0; }

void MemoryStore::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryStore::DeleteAll() { values.clear(); }

std::vector<std::pair<std::string, StoredValue>> MemoryStore::All() {
    return {values.begin(), values.end()};
}

void MemoryStore::Put(const std::string& key, const StoredValue& value) { values[key] = value; }
