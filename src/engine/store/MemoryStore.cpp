/*
 * Holds the saved values in a map sorted by key. The typed getters go through Holds, which makes a
 * value of another type look like a missing key, and the typed setters go through Put. Put and
 * PutChanged also forget an earlier type warning for the key, so a new mismatch is reported again.
 * Stores that keep their data elsewhere fill and read an instance of this class as their cache.
 */
#include "engine/store/MemoryStore.h"

#include <climits>

#include "engine/core/Log.h"

namespace {
const char* TypeName(StoredType t) {
    switch (t) {
        case StoredType::Int: return "an int";
        case StoredType::Float: return "a float";
        case StoredType::String: return "text";
    }
    return "?";
}

// Compares only the field that the type selects. A float NaN is not equal to itself, so it counts
// as changed each time.
bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case StoredType::Int: return a.intValue == b.intValue;
        case StoredType::Float: return a.floatValue == b.floatValue;
        case StoredType::String: return a.stringValue == b.stringValue;
    }
    return false;
}
}  // namespace

bool MemoryStore::Holds(const std::string& key, StoredType wanted, const StoredValue*& found) {
    auto it = values.find(key);
    if (it == values.end()) return false;
    if (it->second.type != wanted) {
        // A value of another type reads as missing; say so once per key, so a bad save is visible.
        if (warnedKeys.insert(key).second)
            Log::Warning("saved game: '%s' holds %s, not %s; reading it as missing", key.c_str(),
                         TypeName(it->second.type), TypeName(wanted));
        return false;
    }
    // This points into the map, so it is good only until the entry is erased; the getters copy
    // from it at once. On a false return, found is left untouched.
    found = &it->second;
    return true;
}

int MemoryStore::GetInt(const std::string& key, int fallback) {
    const StoredValue* found = nullptr;
    if (!Holds(key, StoredType::Int, found)) return fallback;
    // Rows written by other tools may exceed 32 bits; saturate rather than wrap.
    int64_t v = found->intValue;
    // A stored 3000000000 reads as 2147483647. The stored value itself is not changed.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float MemoryStore::GetFloat(const std::string& key, float fallback) {
    const StoredValue* found = nullptr;
    if (!Holds(key, StoredType::Float, found)) return fallback;
    return static_cast<float>(found->floatValue);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) {
    const StoredValue* found = nullptr;
    if (!Holds(key, StoredType::String, found)) return fallback;
    return found->stringValue;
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
    // The map's own order gives the sorting by key that the interface promises.
    return {values.begin(), values.end()};
}

void MemoryStore::Put(const std::string& key, const StoredValue& value) {
    values[key] = value;
    warnedKeys.erase(key);
}

bool MemoryStore::PutChanged(const std::string& key, const StoredValue& value, bool evenIfSame) {
    // lower_bound gives the first key that is not less than the wanted one. If the wanted key is
    // not less than it either, the two are equal; otherwise this is the place to insert, and
    // emplace_hint uses it without a second search.
    auto it = values.lower_bound(key);
    if (it != values.end() && !(key < it->first)) {
        if (!evenIfSame && SameValue(it->second, value)) return false;
        it->second = value;
    } else {
        values.emplace_hint(it, key, value);
    }
    if (!warnedKeys.empty()) warnedKeys.erase(key);
    return true;
}
