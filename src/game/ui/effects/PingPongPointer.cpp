/*
 * Spins by frame time but places the bob from the clock and the wake position, so only the spin
 * accumulates.
 */
#include "game/ui/effects/PingPongPointer.h"

#include "engine/routine/Time.h"
#include "engine/scene/Transform.h"
#include "game/ui/effects/PingPong.h"

void PingPongPointer::Wake() {
    defaultpos = transform().localPosition();
    newPos = defaultpos - glm::vec3(0, 0.5f, 0);
}

void PingPongPointer::Update() {
    transform().Rotate({0, 0, rotateSpeed * time().deltaTime});
    transform().SetLocalPosition(defaultpos + (newPos - defaultpos) * PingPong::Value(time().time, moveSpeed));
}
