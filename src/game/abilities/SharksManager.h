#pragma once
// Keeps the shark the player plays with: shows its model, hands its links to the player shark, gives
// it its abilities and remembers the choice under "SharkSelectedID". The shop switches sharks with a
// short dive: the old model sinks, the new one rises.
#include <vector>

#include "engine/scene/Component.h"
#include "game/abilities/SharkContent.h"

class Animator;
class GameObject;
class ShopSnakeID;
class SnakeAbilitiesManager;
class SnakeProperties;

class SharksManager : public Component {
public:
    SnakeDataBase snakeDataBase;  // the catalogue
    Animator* currentAnimator = nullptr;
    SnakeProperties* snakeProperties = nullptr;
    SnakeAbilitiesManager* abilitiesManager = nullptr;
    GameObject* currentShark = nullptr;
    GameObject* rootShark = nullptr;  // carries every model; lowered and raised during a switch
    int currentSharkID = 0;
    std::vector<ShopSnakeID*> sharksList;  // the playable models, in ID order
    bool bExe = false;                     // a switch is running
    float switchDepth = 20, switchSeconds = 0.5f;

    void Wake() override;
    void Start() override;  // the first selection's sound: the sound sources are live from here on

    void SelectShark(SnakeIDsEnum snake);
    void SwitchShark(SnakeIDsEnum snake);

    // The position in sharksList of the model of `snake`, or -1.
    int PositionOf(SnakeIDsEnum snake) const;
    static constexpr const char* kSelectedKey = "SharkSelectedID";

private:
    Routine SwitchRoutine(SnakeIDsEnum snake);
    void SelectPosition(int position, bool withSound = true);
};
