#pragma once
// The saved game in the browser's local storage. Each key is stored under the game's prefix (the app
// gives it, e.g. "game.") with its type in the value ("i-5", "f0x1.8p+1", "sthe text"), so an int, a
// float and a string stay apart, and other pages of the same site keep their own keys. Every
// Set is in storage when it returns. A storage that is unavailable or full logs one error and the
// game goes on in memory for the rest of the session.
#include <memory>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"

// Text keys to text values, as localStorage offers them: the browser's on the page, a fake in tests.
class StorageArea {
public:
    virtual ~StorageArea() = default;
    // False when the browser refuses storage altogether (blocked, private mode).
    virtual bool Available() = 0;
    virtual std::vector<std::string> KeysStartingWith(const std::string& prefix) = 0;
    // False when the key is absent.
    virtual bool Get(const std::string& key, std::string& value) = 0;
    // False when the storage is full or refuses the write.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

class LocalStorageStore : public KeyValueStore {
public:
    // Reads every saved key under prefix; entries that are not a saved value are left out with a warning.
    LocalStorageStore(std::shared_ptr<StorageArea> area, std::string prefix);
#ifdef __EMSCRIPTEN__
    // The store over window.localStorage.
    static std::unique_ptr<KeyValueStore> OpenBrowser(const std::string& prefix);
#endif

    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, StoredValue>> All() override;

    // True once storage failed: values live in memory only from then on.
    bool memoryOnly() const { return degraded; }

    // The storage forms of a key and a value (bytes outside printable ASCII, and '%', as %XX).
    std::string StorageKey(const std::string& key) const;
    static std::string EncodeValue(const StoredValue& value);
    // False when the text is not a saved value.
    static bool DecodeValue(const std::string& text, StoredValue& value);

protected:
    const StoredValue* Find(const std::string& key) override;
    void Put(const std::string& key, const StoredValue& value) override;

private:
    void Fail(const char* what, const std::string& key);

    std::shared_ptr<StorageArea> area;
    std::string prefix;
    MemoryStore cache;  // what storage holds, so reads never go to the browser
    bool degraded = false;
};
