#pragma once
// The player shark's parts for each kind: the body (with fins, eyes and mouth), the tail that beats
// about its root at the origin, and the lower jaw hinged at its back at the origin.
#include "engine/render/Mesh.h"

struct SharkParts {
    Mesh body;
    Mesh tail;
    Mesh jaw;
};

namespace SharkMeshes {
constexpr float kTailRootZ = -0.42f;               // where the tail hangs on the body
constexpr float kJawHingeY = -0.14f, kJawHingeZ = 0.55f;
SharkParts Build(int sharkKind);
}  // namespace SharkMeshes
