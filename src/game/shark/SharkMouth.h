#pragma once
// The shark's mouth: a trigger at the front of the shark that eats prey small enough for it,
// grants experience at once, sends the coin popup, pulls the prey in and removes it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Animator;
class FoodObject;
class GameAttribute;
class GameObject;
class PirateChest;
class PlayerController;
class SharksManager;

class SharkMouth : public Component {
public:
    GameObject* mouthCenter = nullptr;
    SharksManager* sharkManager = nullptr;
    Animator* animator = nullptr;  // the active shark's animation values
    float eatSpeed = 8;
    std::vector<Handle<GameObject>> objectList;
    float sizeToEat = 0;
    float defaultSizeToEat = 2;
    float sizeToEatAddPerLvl = 0.17f;
    float revanuePerFoodMulti = 1;
    GameAttribute* sizeAtt = nullptr;
    PlayerController* controller = nullptr;
    Event<> OnSharkEatedFood;
    Event<> OnSharkEatedSeagull;
    Event<> OnSharkEatedPirateChest;
    bool bActiveMouth = true;
    int seagullCounter = 0;
    int foodEaten = 0;     // prey eaten since the scene started (the runner reports it)
    int foodRefused = 0;   // prey too big when they touched the mouth

    SharkMouth() { JoinBeats(Beat::PhysicsStep | Beat::TriggerEnter); }
    void Wake() override;
    void PhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;

    float GetSizeToEat() const;
    // Someone else set the animator's attack flag: the mouth says its own again on its next step.
    void AttackLookChanged();
    void VirtualEat(FoodObject* food);
    bool bAlreadyEat(GameObject* obj) const;

private:
    float SizeToEatNow();
    void AddExperience(float amount);
    void EatChest(PirateChest* chest);
    void AttachToMouth(GameObject* prey);
    void SetAttacking(bool on);
    Handle<Animator> attackingTold;  // the animator last told the flag below
    bool attackingShown = false;
};

// On the shark's solid body: bumps against prey.
class SharkBodyController : public Component {
public:
    SharkBodyController() { JoinBeats(Beat::TriggerEnter); }
    void OnTriggerEnter(Collider& other) override;
};
