/*
 * Gives the mesh's world box, or a zero-size box at the object's position without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

MeshBounds MeshRenderer::bounds() const {
    if (!mesh) {
        const glm::vec3 p = transform().position();
        return MeshBounds{p, p};
    }
    return mesh->bounds.Transformed(transform().LocalToWorld());
}
