#pragma once
// The saved game held in memory only: for tests, for running on when no database can be opened,
// and as the read copy the file and browser stores keep of what they hold.
#include <map>

#include "engine/store/KeyValueStore.h"

class MemoryStore : public KeyValueStore {
public:
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, StoredValue>> All() override;

    const StoredValue* Find(const std::string& key) override;
    void Put(const std::string& key, const StoredValue& value) override;
    // Put, unless the key already holds this very value and `evenIfSame` is false: then nothing
    // changes at all. True when it put. One look-up of the key.
    bool PutChanged(const std::string& key, const StoredValue& value, bool evenIfSame);

private:
    std::map<std::string, StoredValue> values;
};
