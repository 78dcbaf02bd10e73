/*
 * Gives its object one small turn per frame, scaled by deltaTime so the speed does not depend on
 * frame rate.
 */
#include "game/world/behaviours/HeliBlade.h"

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void HeliBlade::Update() {
    const glm::vec3 degrees = rotateVector * rotateSpeed * time().deltaTime;
    if (degrees != turnDegrees) {
        turnDegrees = degrees;
        turn = Transform::Euler(degrees);
    }
    // As Transform::Rotate turns it, with the kept turn.
    Transform& t = gameObject->transform;
    // Multiplying on the right turns about the object's own axes; normalizing stops rounding
    // errors building up.
    t.SetLocalRotation(glm::normalize(t.localRotation() * turn));
}
