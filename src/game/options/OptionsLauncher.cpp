/*
 * Subscribes to the HUD button on waking and shows the options panel on each press.
 */
#include "game/options/OptionsLauncher.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void OptionsLauncher::Wake() {
    if (openButton) openClick = openButton->OnClick.Subscribe(this, [this] { Open(); });
}

void OptionsLauncher::Open() {
    if (optionsPanel) optionsPanel->SetActive(true);
}
