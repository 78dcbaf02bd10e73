#pragma once
// The scene's light, fog and sky (one per scene: `scene.System<RenderSettings>()`).
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

class RenderSettings : public SceneSystem {
public:
    bool fog = true;
    glm::vec4 fogColor{0.62f, 0.84f, 0.95f, 1.0f};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 140.0f;
    glm::vec4 ambientLight{0.45f, 0.5f, 0.58f, 1.0f};
    glm::vec3 sunDirection{-0.35f, -0.85f, 0.4f};  // the way the light travels
    glm::vec4 sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    // The gradient sky; its "_Tint" colour tints it. Null: the camera's background colour is cleared.
    std::shared_ptr<Material> skybox;

    explicit RenderSettings(Scene&);
};
