/*
 * Keeps the arrow above the followed object and turns it level toward the target, switching its
 * own object off once the target handle is empty.
 */
#include "game/combat/ArrowDirection.h"

#include <glm/geometric.hpp>

void ArrowDirection::Update() {
    GameObject* t = target.Get();
    if (!t) {
        gameObject->SetActive(false);
        return;
    }
    if (follow) transform().SetPosition(follow->transform.position() + glm::vec3(0, height, 0));
    glm::vec3 to = t->transform.position() - transform().position();
    to.y = 0;
    // A target straight above or below leaves no direction to normalize, so the last rotation
    // stays.
    if (glm::dot(to, to) > 1e-6f) transform().SetRotation(Transform::LookRotation(glm::normalize(to), {0, 1, 0}));
}
