/*
 * Reads the level afresh each frame, so an upgrade shows without any event; a missing link leaves
 * the line untouched.
 */
#include "game/ui/effects/LineRenderIncremental.h"

#include "engine/render/LineRenderer.h"
#include "game/core/GameAttribute.h"

void LineRenderIncremental::Update() {
    if (!line || !strengthAttribute) return;
    const int level = strengthAttribute->currentLvl;
    line->startWidth = startV.GetValue(level);
    line->endWidth = endV.GetValue(level);
}
