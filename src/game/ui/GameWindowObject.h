#pragma once
// The one modal window of the game: opening fades in the dimming background and grows the content
// from nothing; closing does the reverse and hides the window. Requests during either are ignored;
// CloseWhenIdle is the close that waits for an opening to end instead.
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
    // Closes now, or, while an opening runs, as soon as it ends (a later ShowWindow cancels that).
    void CloseWhenIdle();
    // For an owner whose window should be open exactly while shouldBeOpen holds, called each frame.
    void KeepClosedUnless(bool shouldBeOpen);

private:
    bool closeWhenIdle = false;
    Routine OpenRoutine();
    Routine CloseRoutine();
};
