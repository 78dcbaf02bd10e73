#pragma once
// The in-game debug panel, built into every game: the runner's `debug` commands as buttons, run by the
// same code (DebugCommands::Run). It opens only on purpose: F1 on a keyboard, four fingers at once, or
// a finger held still in the top-left corner for 2.5 s; the runner opens it with `debug panel`.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class Text;

class DebugPanel : public Component {
public:
    static constexpr float kHoldSeconds = 2.5f;   // real seconds of the corner press
    static constexpr float kCornerShare = 0.12f;  // the corner's side, as a share of the screen's width
    static constexpr float kHoldSlack = 0.02f;    // how far the held finger may drift, same share
    static constexpr int kOpeningFingers = 4;

    GameObject* panel = nullptr;          // shown and hidden as a whole
    GameObject* confirmDelete = nullptr;  // "delete the save?" on top of the panel
    Text* statusText = nullptr;           // what the last command did
    Text* spawnText = nullptr;            // the template the spawn button places
    std::vector<std::string> spawnTemplates;

    DebugPanel() { JoinBeats(Beat::Update); }
    void Update() override;

    void Open();
    void Close();
    bool isOpen() const;
    bool confirming() const;
    const std::string& status() const { return lastStatus; }
    const std::string& spawnTemplate() const;

    // What a button adds to its command's words at the moment of the press.
    enum class Then { Nothing, LevelPlus, SizePlus, SpawnTemplate };
    // The panel's own buttons.
    enum class Action { PreviousTemplate, NextTemplate, AskDelete, KeepSave, Close };

    void AddCommand(Button* button, std::vector<std::string> words, Then then = Then::Nothing, int by = 0);
    void AddAction(Button* button, Action action);
    void RunCommand(const std::vector<std::string>& words);
    void StepTemplate(int by);

private:
    struct Command {
        std::vector<std::string> words;
        Then then;
        int by;
    };
    void WatchOpeningGestures();
    void Press(size_t command);
    void Do(Action action);

    std::vector<Command> commands;
    std::vector<Subscription> clicks;
    std::string lastStatus;
    size_t templateIndex = 0;
    int fingersBefore = 0;
    bool holding = false;
    float heldSeconds = 0;
    float holdX = 0, holdY = 0;
};
