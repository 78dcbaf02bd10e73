/*
 * Prepares an edible object and decides whether a mouth can take it. Wake derives the required
 * level and the revenue from sizeR, so sizeR must be set before then; a later change leaves both
 * at their old values.
 */
#include "game/shark/FoodObject.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "game/core/Layers.h"
#include "game/shark/SharkMouthProp.h"

void FoodObject::Wake() {
    parentT = gameObject->transform.parent();
    collider = gameObject->GetComponent<Collider>();
    sharkLevelSizeToEat = SharkMouthProp::GetLvlToEatThisSize(sizeR);
    revenue = SharkMouthProp::GetMoneyAmountPerFood(sizeR);
    if (rotationRandom.x + rotationRandom.y + rotationRandom.z != 0) {
        Random& r = engine().random;
        const float u1 = r.Value(), u2 = r.Value(), u3 = r.Value();
        transform().SetLocalEulerAngles(
            {rotationRandom.x * u1 * 360.0f, rotationRandom.y * u2 * 360.0f, rotationRandom.z * u3 * 360.0f});
    }
}

void FoodObject::Start() {
    gameObject->tag = "Food";
    gameObject->SetLayer(Layers::Food);
}

bool FoodObject::bEatable(float size) {
    // A mouth of equal size is enough: 2 eats 2, 1.9 does not. NaN needs its own test because size
    // < sizeR is false for it and would let the prey be eaten.
    if (std::isnan(size) || std::isnan(sizeR) || size < sizeR) return false;
    // Listeners run before bEated is set and the collider is switched off, so they still see the
    // prey as uneaten.
    OnFoodEated.Invoke();
    bEated = true;
    if (collider) collider->SetEnabled(false);
    return true;
}
