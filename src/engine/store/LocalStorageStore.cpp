/*
 * Keeps a save in step between a memory cache and a text storage that the browser provides. The
 * constructor loads each readable entry under the prefix into the cache; after that reads come
 * from the cache, while a write or delete changes the cache first and the storage second. The
 * first failure sets the degraded flag, and from then on the storage is left alone. Values travel
 * as a type letter plus a payload, with keys and strings escaped to printable ASCII. In an
 * Emscripten build the storage area is a thin layer over JavaScript functions.
 */
#include "engine/store/LocalStorageStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {
// localStorage holds UTF-16 text; escaping everything but printable ASCII keeps any bytes exact.
std::string Escape(const std::string& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    // The unsigned type matters: as a signed char, byte 0xC3 would be negative and so would the
    // index c >> 4. The UTF-8 bytes C3 A9 become "%C3%A9" and a '%' becomes "%25", so each '%' in
    // the result starts an escape.
    for (unsigned char c : bytes) {
        if (c < 0x20 || c >= 0x7F || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Escape and returns false on a cut-off or non-hex escape; bytes may then hold the part
// read so far.
bool Unescape(const std::string& text, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // "%41" has size 3, so at i = 0 both digits are there and give 4 * 16 + 1 = 65, an 'A';
        // "%4" has size 2 and is refused.
        if (i + 2 >= text.size()) return false;
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}
}  // namespace

std::string LocalStorageStore::StorageKey(const std::string& key) const { return prefix + Escape(key); }

std::string LocalStorageStore::EncodeValue(const StoredValue& value) {
    char number[64];
    switch (value.type) {
        case StoredType::Int: std::snprintf(number, sizeof number, "i%lld", static_cast<long long>(value.intValue)); break;
        // Hex floats give back the exact bits.
        case StoredType::Float: std::snprintf(number, sizeof number, "f%a", value.floatValue); break;
        case StoredType::String: return "s" + Escape(value.stringValue);
    }
    return number;
}

// Changes value only on success, so text that is refused leaves the caller's value as it was.
bool LocalStorageStore::DecodeValue(const std::string& text, StoredValue& value) {
    if (text.empty()) return false;
    const std::string payload = text.substr(1);
    const char* begin = payload.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    switch (text[0]) {
        case 'i': {
            const long long v = std::strtoll(begin, &end, 10);
            // Without the empty test a bare "i" would read as 0, since end then points at the
            // terminator. "i12x" stops at the x and is refused too.
            if (payload.empty() || *end != '\0' || errno == ERANGE) return false;
            value = StoredValue{};
            value.type = StoredType::Int;
            value.intValue = v;
            return true;
        }
        case 'f': {
            const double v = std::strtod(begin, &end);
            if (payload.empty() || *end != '\0') return false;
            value = StoredValue{};
            value.type = StoredType::Float;
            value.floatValue = v;
            return true;
        }
        case 's': {
            std::string bytes;
            if (!Unescape(payload, bytes)) return false;
            value = StoredValue{};
            value.type = StoredType::String;
            value.stringValue = bytes;
            return true;
        }
        default: return false;
    }
}

LocalStorageStore::LocalStorageStore(std::shared_ptr<StorageArea> storage, std::string keyPrefix)
    : area(std::move(storage)), prefix(std::move(keyPrefix)) {
    if (prefix.empty())
        Log::Warning("LocalStorageStore: no key prefix given; the save shares its keys with every page of the site");
    // A null area ends in Fail too: the degraded flag set there is what keeps the other methods
    // from using area.
    if (!area || !area->Available()) {
        Fail("is not available", "");
        return;
    }
    for (const std::string& storageKey : area->KeysStartingWith(prefix)) {
        std::string text, key;
        StoredValue value;
        if (!area->Get(storageKey, text)) continue;
        if (!Unescape(storageKey.substr(prefix.size()), key) || !DecodeValue(text, value)) {
            Log::Warning("LocalStorageStore: '%s' holds '%.40s', which is not a saved value; it is left out",
                         storageKey.c_str(), text.c_str());
            continue;
        }
        // Straight into the cache, as this class's own Put would write each loaded entry back to
        // storage.
        cache.Put(key, value);
    }
}

void LocalStorageStore::Fail(const char* what, const std::string& key) {
    // Nothing here clears the flag again, so only the first failure is logged.
    if (degraded) return;
    degraded = true;
    if (key.empty())
        Log::Error("LocalStorageStore: the browser's storage %s; the game runs in memory and will not be saved", what);
    else
        Log::Error("LocalStorageStore: the browser's storage %s (writing '%s'); the game runs on in memory and "
                   "progress from now on will not be saved",
                   what, key.c_str());
}

void LocalStorageStore::Put(const std::string& key, const StoredValue& value) {
    cache.Put(key, value);
    if (degraded) return;
    if (!area->Set(StorageKey(key), EncodeValue(value))) Fail("is full or refused a write", key);
}

const StoredValue* LocalStorageStore::Find(const std::string& key) { return cache.Find(key); }

void LocalStorageStore::DeleteKey(const std::string& key) {
    cache.DeleteKey(key);
    if (!degraded) area->Remove(StorageKey(key));
}

// KeysStartingWith returns a finished copy of the names, so removing entries inside the loop
// cannot shift the list being walked.
void LocalStorageStore::DeleteAll() {
    cache.DeleteAll();
    if (degraded) return;
    // Only our keys: other pages of the same site keep theirs.
    for (const std::string& storageKey : area->KeysStartingWith(prefix)) area->Remove(storageKey);
}

std::vector<std::pair<std::string, StoredValue>> LocalStorageStore::All() { return cache.All(); }

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, PageStorageAvailable, (), {
    try { return window.localStorage ? 1 : 0; } catch (e) { return 0; }
});
// The keys come back as one malloc'ed text, one key a line (our keys never hold a line break).
EM_JS(char*, PageStorageKeys, (const char* prefix), {
    const p = UTF8ToString(prefix);
    const found = [];
    try {
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k !== null && k.startsWith(p)) found.push(k);
        }
    } catch (e) {}
    const text = found.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// A null pointer means absent; an empty value still comes back as one allocated terminator byte,
// so the two stay apart. The caller frees the text.
EM_JS(char*, PageStorageGet, (const char* key), {
    let v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    const size = lengthBytesUTF8(v) + 1;
    const out = _malloc(size);
    stringToUTF8(v, out, size);
    return out;
});
// setItem throws when the quota is exceeded; the catch turns that into the 0 that
// BrowserStorageArea::Set reports as false.
EM_JS(int, PageStorageSet, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(void, PageStorageRemove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

namespace {
class BrowserStorageArea : public StorageArea {
public:
    bool Available() override { return PageStorageAvailable() != 0; }
    std::vector<std::string> KeysStartingWith(const std::string& prefix) override {
        char* text = PageStorageKeys(prefix.c_str());
        std::vector<std::string> keys;
        std::string line;
        for (const char* c = text; *c; c++) {
            if (*c == '\n') {
                keys.push_back(line);
                line.clear();
            } else {
                line += *c;
            }
        }
        // The last key has no line break after it; the test keeps an empty listing from yielding
        // one empty key.
        if (!line.empty()) keys.push_back(line);
        // The text was allocated with _malloc on the JavaScript side and belongs to this caller.
        std::free(text);
        return keys;
    }
    bool Get(const std::string& key, std::string& value) override {
        char* text = PageStorageGet(key.c_str());
        if (!text) return false;
        value = text;
        std::free(text);
        return true;
    }
    bool Set(const std::string& key, const std::string& value) override {
        return PageStorageSet(key.c_str(), value.c_str()) != 0;
    }
    void Remove(const std::string& key) override { PageStorageRemove(key.c_str()); }
};
}  // namespace

std::unique_ptr<KeyValueStore> LocalStorageStore::OpenBrowser(const std::string& prefix) {
    return std::make_unique<LocalStorageStore>(std::make_shared<BrowserStorageArea>(), prefix);
}
#endif
