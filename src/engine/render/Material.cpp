/*
 * Looks properties up with find rather than operator[], so asking for an unset key returns the
 * caller's fallback and leaves the map without a new entry.
 */
#include "engine/render/Material.h"

glm::vec4 Material::GetColor(const std::string& key, glm::vec4 fallback) const {
    auto it = colors.find(key);
    return it == colors.end() ? fallback : it->second;
}
float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = floats.find(key);
    return it == floats.end() ? fallback : it->second;
}
glm::vec2 Material::GetTextureScale(const std::string& key, glm::vec2 fallback) const {
    auto it = tilings.find(key);
    return it == tilings.end() ? fallback : it->second;
}
