#pragma once
// Fades, locks or lets touches through a whole window at once: its values multiply down the hierarchy.
#include "engine/scene/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
