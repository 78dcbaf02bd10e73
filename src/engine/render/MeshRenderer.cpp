#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

Bounds MeshRenderer::bounds() const {
    if (!mesh) {
        const glm::vec3 p = transform().position();
        return Bounds{p, p};
    }
    return mesh->bounds.Transformed(transform().LocalToWorld());
}
