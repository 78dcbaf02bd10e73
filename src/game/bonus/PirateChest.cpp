#include "game/bonus/PirateChest.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

void PirateChest::Start() {
    // The chest does not move, so the beam is set once: from 5 below the chest up to `size`.
    if (!lineRender) return;
    const float y = transform().position().y;
    const float height = size - (y - 5);
    if (height <= 0) {
        lineRender->SetActive(false);
        return;
    }
    lineRender->transform.SetLocalPosition({0, (y - 5 + size) * 0.5f - y, 0});
    lineRender->transform.SetLocalScale({1, height, 1});
}

void PirateChest::Eat() {
    bEaten = true;
    if (lineRender) lineRender->SetActive(false);
    if (coinsEffect) {
        coinsEffect->gameObject->SetParent(nullptr, true);
        coinsEffect->gameObject->transform.SetPosition(transform().position());
        coinsEffect->Play();
    }
}
