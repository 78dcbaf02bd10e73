/*
 * Turns a key press, touch gestures and button clicks into debug commands and shows the outcome on
 * a status line. Update toggles or opens the panel, while AddCommand and AddAction wire buttons to
 * Press and Do. Press completes the stored words with values read at the moment of the click and
 * hands them to RunCommand, which calls DebugCommands::Run; Do handles the panel's own buttons
 * without a command. Widgets that are not set are skipped.
 */
#include "game/debug/DebugPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/debug/DebugCommands.h"

void DebugPanel::Update() {
    if (engine().input.debugKeyDown) {
        isOpen() ? Close() : Open();
        return;
    }
    WatchOpeningGestures();
}

void DebugPanel::WatchOpeningGestures() {
    const Input& in = engine().input;
    // Four fingers landing together: counted once, when the fourth comes down.
    if (in.touchCount >= kOpeningFingers && fingersBefore < kOpeningFingers) Open();
    fingersBefore = in.touchCount;

    // A finger held still in the top-left corner; steering drags and taps never last that long there.
    const float width = static_cast<float>(in.screenWidth > 0 ? in.screenWidth : 1);
    // Both axes are divided by the width, so the corner is a square: on a screen 1000 wide it
    // spans 120 by 120.
    const float x = in.pointerPosition.x / width, y = in.pointerPosition.y / width;
    const bool inCorner = in.pointerPressed && x >= 0 && y >= 0 && x < kCornerShare && y < kCornerShare;
    // Drift is measured from where the hold began, not from the last frame, so a slow slide also
    // ends the hold.
    if (!inCorner || (holding && (std::fabs(x - holdX) > kHoldSlack || std::fabs(y - holdY) > kHoldSlack))) {
        holding = false;
        return;
    }
    if (!holding) {
        holding = true;
        heldSeconds = 0;
        holdX = x;
        holdY = y;
        return;
    }
    // Unscaled time keeps the 2.5 seconds real when the game's time is slowed or stopped.
    heldSeconds += time().unscaledDeltaTime;
    if (heldSeconds >= kHoldSeconds) {
        holding = false;
        Open();
    }
}

void DebugPanel::Open() {
    if (panel) panel->SetActive(true);
    if (confirmDelete) confirmDelete->SetActive(false);
}

void DebugPanel::Close() {
    if (panel) panel->SetActive(false);
}

bool DebugPanel::isOpen() const { return panel && panel->activeSelf(); }
// The question's own flag can stay set after Close hides the panel around it, so the panel must be
// open too.
bool DebugPanel::confirming() const { return isOpen() && confirmDelete && confirmDelete->activeSelf(); }

const std::string& DebugPanel::spawnTemplate() const {
    static const std::string none;
    return spawnTemplates.empty() ? none : spawnTemplates[templateIndex % spawnTemplates.size()];
}

void DebugPanel::AddCommand(Button* button, std::vector<std::string> words, Then then, int by) {
    if (!button) return;
    commands.push_back({std::move(words), then, by});
    // The click keeps an index because a later push_back may move the stored commands, which would
    // leave a pointer dangling.
    const size_t index = commands.size() - 1;
    clicks.push_back(button->OnClick.Subscribe(this, [this, index] { Press(index); }));
}

void DebugPanel::AddAction(Button* button, Action action) {
    if (!button) return;
    clicks.push_back(button->OnClick.Subscribe(this, [this, action] { Do(action); }));
}

void DebugPanel::Press(size_t command) {
    const Command& c = commands[command];
    // A copy is extended, so the stored words stay the same for the next press: at level 3
    // {"level"} becomes "level 4", and later at level 4 "level 5".
    std::vector<std::string> words = c.words;
    GameCore* core = GameCore::instance;
    switch (c.then) {
        case Then::Nothing: break;
        case Then::LevelPlus:
            words.push_back(std::to_string((core && core->levelManager ? core->levelManager->currentLVL : 0) + c.by));
            break;
        case Then::SizePlus:
            words.push_back(std::to_string((core && core->sizeAttribute ? core->sizeAttribute->currentLvl : 0) + c.by));
            break;
        case Then::SpawnTemplate:
            words.push_back(spawnTemplate());
            words.push_back(std::to_string(c.by));
            break;
    }
    RunCommand(words);
}

void DebugPanel::Do(Action action) {
    switch (action) {
        case Action::PreviousTemplate: StepTemplate(-1); break;
        case Action::NextTemplate: StepTemplate(1); break;
        case Action::AskDelete:
            if (confirmDelete) confirmDelete->SetActive(true);
            break;
        case Action::KeepSave:
            if (confirmDelete) confirmDelete->SetActive(false);
            break;
        case Action::Close: Close(); break;
    }
}

void DebugPanel::RunCommand(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    const std::string error = DebugCommands::Run(engine(), words);
    if (!error.empty()) Log::Warning("debug panel: %s", error.c_str());
    lastStatus = error.empty() ? "done: " + line : error;
    if (statusText) statusText->text = lastStatus;
}

void DebugPanel::StepTemplate(int by) {
    if (spawnTemplates.empty()) return;
    const long n = static_cast<long>(spawnTemplates.size());
    // % keeps the sign of a negative left side, hence the added n: with 5 templates, index 0 and
    // by -1 give -1, then 4.
    templateIndex = static_cast<size_t>(((static_cast<long>(templateIndex) + by) % n + n) % n);
    if (spawnText) spawnText->text = "Spawn " + spawnTemplate();
}
