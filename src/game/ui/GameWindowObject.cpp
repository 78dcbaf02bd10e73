/*
 * Opens and closes a window by running one timed routine at a time. bExecute is the lock: it is
 * set while a routine animates, and the requests test it before starting another. A close asked
 * for through CloseWhenIdle is remembered in closeWhenIdle and picked up at the end of
 * OpenRoutine.
 */
#include "game/ui/GameWindowObject.h"

#include "engine/core/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"

void GameWindowObject::Wake() {
    if (mainContent) mainContent->transform.SetLocalScale({0, 0, 0});
    if (bgMain) bgMain->alpha = 0;
}

void GameWindowObject::ShowWindow() {
    // Cleared even while an opening runs, so the latest request to show wins over a waiting close.
    closeWhenIdle = false;
    if (!bExecute) StartRoutine(OpenRoutine());
}

void GameWindowObject::CloseWindow() {
    if (!bExecute) StartRoutine(CloseRoutine());
}

void GameWindowObject::CloseWhenIdle() {
    if (bExecute) closeWhenIdle = true;
    else CloseWindow();
}

void GameWindowObject::KeepClosedUnless(bool shouldBeOpen) {
    // Waits out a running animation; an owner calling each frame gets its close on a later call.
    if (shouldBeOpen || bExecute) return;
    if (mainWindow && mainWindow->activeSelf()) CloseWindow();
}

Routine GameWindowObject::OpenRoutine() {
    if (mainWindow) mainWindow->SetActive(true);
    bExecute = true;
    if (bgMain) Tween::Fade(bgMain, bgOpacityAmount, animationSpeed);
    if (mainContent) Tween::Scale(mainContent, {1, 1, 1}, animationSpeed);
    co_await WaitSeconds(animationSpeed);
    bExecute = false;
    if (closeWhenIdle) {
        closeWhenIdle = false;
        StartRoutine(CloseRoutine());
    }
}

Routine GameWindowObject::CloseRoutine() {
    bExecute = true;
    if (bgMain) Tween::Fade(bgMain, 0.0f, animationSpeed);
    if (mainContent) Tween::Scale(mainContent, {0, 0, 0}, animationSpeed);
    co_await WaitSeconds(animationSpeed);
    if (mainWindow) mainWindow->SetActive(false);
    closeWhenIdle = false;  // it is closed
    bExecute = false;
}
