#include "engine/store/KeyValueStore.h"

#include <climits>

#include "engine/core/Log.h"

const char* StoredTypeName(StoredType type) {
    switch (type) {
        case StoredType::Int: return "int";
        case StoredType::Float: return "float";
        case StoredType::String: return "string";
    }
    return "int";
}

bool StoredValue::Same(const StoredValue& other) const {
    if (type != other.type) return false;
    switch (type) {
        case StoredType::Int: return intValue == other.intValue;
        case StoredType::Float: return floatValue == other.floatValue;
        case StoredType::String: return stringValue == other.stringValue;
    }
    return false;
}

const StoredValue* KeyValueStore::Held(const std::string& key, StoredType wanted) {
    const StoredValue* found = Find(key);
    if (found == nullptr || found->type == wanted) return found;
    // A value of another type reads as missing; say so once per key, so a bad save is visible.
    if (warnedKeys.insert(key).second)
        Log::Warning("saved game: '%s' is stored as %s and read as %s; it reads as missing", key.c_str(),
                     StoredTypeName(found->type), StoredTypeName(wanted));
    return nullptr;
}

void KeyValueStore::Set(const std::string& key, const StoredValue& value) {
    // A new value may be read with the wrong type again and is then worth a new warning; the same
    // value written each frame is not.
    if (!warnedKeys.empty()) {
        const StoredValue* held = Find(key);
        if (held == nullptr || !held->Same(value)) warnedKeys.erase(key);
    }
    Put(key, value);
}

int KeyValueStore::GetInt(const std::string& key, int fallback) {
    const StoredValue* found = Held(key, StoredType::Int);
    if (found == nullptr) return fallback;
    // Rows written by other tools may exceed 32 bits; saturate rather than wrap.
    const int64_t v = found->intValue;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) {
    const StoredValue* found = Held(key, StoredType::Float);
    return found == nullptr ? fallback : static_cast<float>(found->floatValue);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) {
    const StoredValue* found = Held(key, StoredType::String);
    return found == nullptr ? fallback : found->stringValue;
}

bool KeyValueStore::HasKey(const std::string& key) { return Find(key) != nullptr; }

void KeyValueStore::SetInt(const std::string& key, int value) { Set(key, {StoredType::Int, value, 0, {}}); }

void KeyValueStore::SetFloat(const std::string& key, float value) { Set(key, {StoredType::Float, 0, value, {}}); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Set(key, {StoredType::String, 0, 0, value});
}
