/*
 * Hangs two lifeless shapes on a given stage object, a large wall behind and a thin disc lower
 * down, both drawn with one unlit material that is created on the first call and then reused.
 */
#include "game/art/SharkRosterArt.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/art/ModelKit.h"

namespace Art {
void BuildShopBackdrop(Scene& scene, GameObject* stage) {
    if (!stage) return;
    // Unlit, so the wall keeps its colour whatever the sun does.
    static const std::shared_ptr<Material> flat = std::make_shared<Material>(ShaderKind::Unlit, "ShopStage");
    // Nothing looks for an earlier wall, so a second call on the same stage adds another pair.
    GameObject* wall = scene.CreateObject("ShopBackdrop", stage);
    wall->AddComponent<MeshRenderer>(SharedMesh(std::make_shared<Mesh>(Mesh::Box({40, 40, 0.2f}, ModelKit::Hex(0x0B3A66)))), flat);
    wall->transform.SetLocalPosition({0, 0, 6});
    GameObject* disc = scene.CreateObject("ShopDisc", stage);
    disc->AddComponent<MeshRenderer>(SharedMesh(std::make_shared<Mesh>(Mesh::Cylinder(1.8f, 0.08f, 32, ModelKit::Hex(0x2F7FC1)))), flat);
    disc->transform.SetLocalPosition({0, -1.0f, 0.6f});
}
}  // namespace Art
