#pragma once
// Reading the fight content files: a failure names the file, the place and the field.
#include <string>

#include <nlohmann/json.hpp>

namespace ContentFields {
inline bool Fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

inline bool Num(const nlohmann::json& j, const char* key, float& out, const std::string& where, std::string& error) {
    if (!j.contains(key) || !j[key].is_number()) return Fail(error, where, std::string("field '") + key + "' must be a number");
    out = j[key].get<float>();
    return true;
}
}  // namespace ContentFields
