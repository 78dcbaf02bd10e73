/*
 * Keeps the values in a map ordered by key, so a plain copy of it is already the sorted list that
 * All has to give.
 */
#include "engine/store/MemoryStore.h"

const StoredValue* MemoryStore::Find(const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void MemoryStore::Put(const std::string& key, const StoredValue& value) { values[key] = value; }

// lower_bound gives the key's entry or the place where it belongs, so one iterator serves both the
// overwrite and the hinted insert.
bool MemoryStore::PutChanged(const std::string& key, const StoredValue& value, bool evenIfSame) {
    auto it = values.lower_bound(key);
    if (it != values.end() && !(key < it->first)) {
        if (!evenIfSame && it->second.Same(value)) return false;
        it->second = value;
    } else {
        values.emplace_hint(it, key, value);
    }
    return true;
}

void MemoryStore::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryStore::DeleteAll() { values.clear(); }

std::vector<std::pair<std::string, StoredValue>> MemoryStore::All() { return {values.begin(), values.end()}; }
