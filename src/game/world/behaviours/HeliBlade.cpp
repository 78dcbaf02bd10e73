#include "game/world/behaviours/HeliBlade.h"

#include "engine/routine/Time.h"
#include "engine/scene/Transform.h"

void HeliBlade::Update() { transform().Rotate(rotateVector * rotateSpeed * time().deltaTime); }
