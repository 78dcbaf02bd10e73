#include "game/world/behaviours/PartLook.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace PartLook {
GameObject* Box(Scene& scene, GameObject* parent, const char* name, glm::vec3 size, uint32_t rgb) {
    static const std::shared_ptr<Material> lit = std::make_shared<Material>(ShaderKind::Lit, "PreyParts");
    const glm::vec4 color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1.0f);
    GameObject* o = scene.CreateObject(name, parent);
    // Built when first drawn: prey come and go by the hundred, and the headless game never draws.
    o->AddComponent<MeshRenderer>(SharedMesh::Later([size, color] { return Mesh::Box(size, color); }), lit);
    return o;
}
}  // namespace PartLook
