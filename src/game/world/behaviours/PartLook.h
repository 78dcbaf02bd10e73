#pragma once
// Plain coloured boxes for prey parts that have no model of their own (limbs of a limp body, a propeller).
#include <cstdint>
#include <glm/vec3.hpp>

class GameObject;
class Scene;

namespace PartLook {
GameObject* Box(Scene& scene, GameObject* parent, const char* name, glm::vec3 size, uint32_t rgb);
}
