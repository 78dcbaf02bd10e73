#pragma once
// A pirate chest floating ahead of the shark, marked by a tall beam. The mouth eats it (a "Food"
// object without a FoodObject) and its icon flies to the chest slots.
#include "engine/scene/Component.h"

class GameObject;
class ParticleSystem;

class PirateChest : public Component {
public:
    ParticleSystem* coinsEffect = nullptr;  // the coins that spill when it is eaten
    GameObject* lineRender = nullptr;       // the beam: a thin column scaled from 5 below the chest to `size`
    GameObject* pointer = nullptr;          // the arrow shown while the tutorial leads to it
    float size = 20;                        // the beam's top height

    void Start() override;

    // Eaten: the beam goes out and the coins spill where the chest was.
    void Eat();
    bool eaten() const { return bEaten; }

private:
    bool bEaten = false;
};
