/*
 * Scales the turn by frame time, so frame rate does not change its speed.
 */
#include "game/ui/effects/LoadingRotator.h"

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"

void LoadingRotator::Update() { img->transform.Rotate({0, 0, rotateSpeed * time().deltaTime}); }
