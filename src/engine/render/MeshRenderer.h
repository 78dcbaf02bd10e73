#pragma once
// Draws a shared mesh with a shared material at its object's transform. Renderers that share both
// are drawn in one instanced call; `color` tints this one alone. The mesh is read-only here: one look
// is shown by many renderers, so a change through one of them would change them all. A mesh handed
// over unbuilt is built when the renderer first reads it.
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

class MeshRenderer : public Component {
public:
    SharedMesh mesh;
    std::shared_ptr<Material> material;
    glm::vec4 color{1, 1, 1, 1};

    MeshRenderer() = default;
    MeshRenderer(SharedMesh sharedMesh, std::shared_ptr<Material> sharedMaterial) :
        mesh(std::move(sharedMesh)), material(std::move(sharedMaterial)) {}

    // The world box around the mesh as it stands now.
    MeshBounds bounds() const;
};
