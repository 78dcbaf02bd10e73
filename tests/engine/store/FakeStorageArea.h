/*
 * Lets a store run against an in-memory map while the test sets the public fields to make writes
 * fail and then inspects what was kept.
 */
#pragma once
// localStorage as a map, with a quota and a switch that makes the browser refuse storage.
#include <map>
#include <string>
#include <vector>

#include "engine/store/LocalStorageStore.h"

class FakeStorageArea : public StorageArea {
public:
    bool available = true;
    size_t quotaChars = 1u << 20;  // keys and values together, as browsers count them
    // Counts successful Set calls; refused ones and Remove leave it alone.
    int writes = 0;
    std::map<std::string, std::string> items;

    bool Available() override { return available; }
    std::vector<std::string> KeysStartingWith(const std::string& prefix) override {
        std::vector<std::string> keys;
        for (const auto& item : items)
            if (item.first.compare(0, prefix.size(), prefix) == 0) keys.push_back(item.first);
        return keys;
    }
    bool Get(const std::string& key, std::string& value) override {
        auto it = items.find(key);
        if (it == items.end()) return false;
        value = it->second;
        return true;
    }
    bool Set(const std::string& key, const std::string& value) override {
        // The old value of this key is not counted, as it is being replaced. With a quota of 10
        // and "a" holding 5 characters, a new value of 9 still fits: 1 + 9 = 10.
        size_t used = key.size() + value.size();
        for (const auto& item : items)
            if (item.first != key) used += item.first.size() + item.second.size();
        if (!available || used > quotaChars) return false;
        items[key] = value;
        writes++;
        return true;
    }
    void Remove(const std::string& key) override { items.erase(key); }
};
