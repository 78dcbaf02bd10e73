/*
 * Hands the delayed removal to the scene at start, so no per-frame countdown is needed.
 */
#include "game/ui/effects/AutoDestroy.h"

#include "engine/scene/Scene.h"

void AutoDestroy::Start() { scene().Destroy(gameObject, delay); }
