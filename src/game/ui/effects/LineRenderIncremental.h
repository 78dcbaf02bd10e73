#pragma once
// A beam whose widths follow the strength level: each frame the start and end widths are startV and
// endV at the strength attribute's current level.
#include "engine/scene/Component.h"
#include "game/core/IncrementalValue.h"

class GameAttribute;
class LineRenderer;

class LineRenderIncremental : public Component {
public:
    LineRenderer* line = nullptr;
    IncrementalValue startV, endV;
    GameAttribute* strengthAttribute = nullptr;

    LineRenderIncremental() { JoinBeats(Beat::Update); }
    void Update() override;
};
