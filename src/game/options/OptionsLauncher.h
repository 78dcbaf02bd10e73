#pragma once
// Lives beside the HUD while the options panel is hidden: puts the stored options into effect when
// the game scene starts (after every manager woke) and opens the panel from the HUD button.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/options/PlayerSettings.h"

class Button;
class GameObject;

class OptionsLauncher : public Component {
public:
    PlayerSettings settings;
    Button* openButton = nullptr;
    GameObject* optionsPanel = nullptr;

    void Wake() override;
    void Start() override { settings.Apply(engine()); }
    void Open();

private:
    Subscription openClick;
};
