#pragma once
// The one modal window of the game: opening fades in the dimming background and grows the content
// from nothing; closing does the reverse and hides the window. Requests during either are ignored.
#include "engine/scene/Component.h"

class CanvasGroup;
class GameObject;

class GameWindowObject : public Component {
public:
    bool bExecute = false;
    GameObject* mainContent = nullptr;  // scaled
    CanvasGroup* bgMain = nullptr;      // its opacity dims the screen behind
    float animationSpeed = 0.3f;
    float bgOpacityAmount = 1;
    GameObject* mainWindow = nullptr;   // shown and hidden as a whole

    void Wake() override;

    void ShowWindow();
    void CloseWindow();
    // A close asked for while the window is still opening is ignored; called each frame by an owner
    // whose window should not be open, this closes it as soon as it can.
    void KeepClosedUnless(bool shouldBeOpen);

private:
    Routine OpenRoutine();
    Routine CloseRoutine();
};
