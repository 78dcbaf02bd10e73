#pragma once
// How a surface is shaded: the shader kind and its named properties. One material is shared by
// many renderers (they are drawn together, one draw call per mesh and material).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>

enum class ShaderKind { Lit, Unlit, Water, Sky };

class Material {
public:
    ShaderKind shader = ShaderKind::Lit;
    bool transparent = false;  // drawn after the opaque ones, back to front, blended
    std::string name;

    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string materialName = "") :
        shader(kind), name(std::move(materialName)) {}

    // Properties the shaders read:
    //   all:   "_Color" (multiplies vertex colours; its alpha is the opacity)
    //   water: "_DeepColor", "_WaveHeight", "_WaveSpeed", "_MainTex" tiling (wave frequency)
    //   sky:   "_SkyColor" (zenith), "_HorizonColor", "_Tint"
    void SetColor(const std::string& key, glm::vec4 value) { colors[key] = value; }
    glm::vec4 GetColor(const std::string& key, glm::vec4 fallback = {1, 1, 1, 1}) const;
    bool HasColor(const std::string& key) const { return colors.count(key) != 0; }
    void SetFloat(const std::string& key, float value) { floats[key] = value; }
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    void SetTextureScale(const std::string& key, glm::vec2 tiling) { tilings[key] = tiling; }
    glm::vec2 GetTextureScale(const std::string& key, glm::vec2 fallback = {1, 1}) const;

private:
    std::map<std::string, glm::vec4> colors;
    std::map<std::string, float> floats;
    std::map<std::string, glm::vec2> tilings;
};
