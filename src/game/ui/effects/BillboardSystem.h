#pragma once
// Turns its object to face the camera each frame (world up as up). With bInverse it looks the way the
// camera looks, so a text on it reads the right way round. With the camera on the object itself there
// is no direction to face: it keeps its last turn.
#include "engine/scene/Component.h"

class Camera;

class BillboardSystem : public Component {
public:
    Camera* cam = nullptr;  // the main camera when left empty
    bool bInverse = false;

    BillboardSystem() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
};
