#include "game/debug/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/world/WorldPlace.h"

void AutoPlayer::Start() {
    if (GameCore* core = GameCore::instance) {
        lastMoney = core->moneyAmount();
        moneyChanged = core->OnMoneyUpdate.Subscribe(this, [this](int total) {
            if (total > lastMoney) coinsEarned += static_cast<long>(total) - lastMoney;
            lastMoney = total;
        });
    }
}

void AutoPlayer::Update() {
    Steer();
    buttonClock += time().deltaTime;
    if (buttonClock >= decisionInterval) {
        buttonClock = 0;
        PressButtons();
    }
}

bool AutoPlayer::TryTap(const char* name) {
    UiSystem& ui = scene().System<UiSystem>();
    Handle<GameObject>& button = buttons[name];
    if (!button.Get()) button = Handle<GameObject>(ui.Find(name));
    GameObject* widget = button.Get();
    // A button that is not even active is not there to press: no need to look closer.
    if (!widget || !widget->activeInHierarchy()) return false;
    std::string error;
    return ui.Tap(widget, error);
}

void AutoPlayer::PressButtons() {
    GameCore* core = GameCore::instance;
    if (!core) return;
    // A level-up: open the window, then take the bonus offer once its buttons are there.
    if (levelUpOpenedAt < 0 && TryTap("LevelUpButton")) {
        levelUpOpenedAt = static_cast<float>(time().time);
        return;
    }
    if (levelUpOpenedAt >= 0) {
        if (TryTap("LevelUpCollectButton") || TryTap("LevelUpCloseButton")) {
            levelUps++;
            levelUpOpenedAt = -1;
        } else if (time().time - levelUpOpenedAt > 10) {
            levelUpOpenedAt = -1;  // the window went away some other way
        }
        return;
    }
    // The cheapest upgrade the wallet covers.
    struct Choice { GameAttribute* attribute; const char* button; };
    const Choice choices[] = {{core->sizeAttribute, "SizeUpgradeButton"},
                              {core->speedAttribute, "SpeedUpgradeButton"},
                              {core->strengthAttribute, "StrengthUpgradeButton"}};
    const Choice* best = nullptr;
    for (const Choice& c : choices)
        if (c.attribute && c.attribute->CalculatePriceToUpgrade() <= core->moneyAmount() &&
            (!best || c.attribute->CalculatePriceToUpgrade() < best->attribute->CalculatePriceToUpgrade()))
            best = &c;
    if (best && TryTap(best->button)) upgradesBought++;
}

void AutoPlayer::ChooseTarget() {
    PlayerController* player = PlayerController::instance;
    const glm::vec3 shark = player->shark->transform.position();
    const glm::vec3 pointer = player->pointer->transform.position();
    const float mouth = player->sharkMouth->GetSizeToEat() * player->globalSnakeSizeMultiplier;
    const float reach = 1.0f + 0.5f * player->shark->transform.localScale().x;

    // The best prey: edible, ahead, and cheap to turn to.
    glm::vec3 target(pointer.x, -0.4f, pointer.z);
    float bestCost = std::numeric_limits<float>::max();
    dangers.clear();
    // Prey of one plane sit next to each other in the list: their parent's way into the world is
    // worked out once for them all.
    WorldPlace::Walker places;
    // Straight from the scene's list of prey, in the order they were made.
    scene().ForEachComponent<FoodObject>([&](FoodObject* food) {
        if (food->bEated || !food->gameObject->activeInHierarchy()) return;
        const glm::vec3 p = places.WorldOf(food->gameObject->transform);
        const float ahead = p.z - shark.z;
        if (ahead < 1 || ahead > lookAhead) return;
        if (food->sizeR > mouth) {
            if (ahead < 25) dangers.push_back({p.x, food->sizeR});
            return;
        }
        const float cost = std::fabs(p.x - shark.x) * 1.5f + ahead * 0.6f - food->sizeR * 2.0f;
        if (cost < bestCost) {
            bestCost = cost;
            target = p;
        }
    });
    float wantX = target.x;
    // Steer around prey too big to bite: keep out of its width.
    for (const Danger& d : dangers) {
        const float clearance = d.size + reach;
        if (std::fabs(wantX - d.x) < clearance) wantX = wantX < d.x ? d.x - clearance : d.x + clearance;
    }
    want = {wantX, -0.35f};  // just under the surface, where the prey floats
}

void AutoPlayer::Steer() {
    PlayerController* player = PlayerController::instance;
    Input& input = engine().input;
    if (!player || !player->shark || !player->pointer || !player->sharkMouth || input.screenWidth <= 0) return;
    if (player->currentState != SharkState::Default) return;
    chooseClock += time().deltaTime;
    if (chooseClock >= reactionTime) {
        chooseClock = 0;
        ChooseTarget();
    }
    const glm::vec3 pointer = player->pointer->transform.position();
    const float wantX = want.x, wantY = want.y;

    // Turn the wish into a finger drag: a drag of one screen moves the pointer swipeMulti × speed × step.
    const int level = player->SizeLevel();
    const float step = time().fixedDeltaTime;
    const float perScreenX = std::max(1e-3f, player->swipeMulti * player->horizontalSpeed.GetValue(level) * step);
    const float perScreenY = std::max(1e-3f, player->swipeMulti * player->verticalSpeed.GetValue(level) * step);
    // The finger moves every frame but is read once a physics step: move a frame's share of it.
    const float share = std::clamp(time().deltaTime / step, 0.0f, 1.0f);
    const float dx = std::clamp((wantX - pointer.x) / perScreenX, -0.05f, 0.05f) * share;
    const float dy = std::clamp((wantY - pointer.y) / perScreenY, -0.05f, 0.05f) * share;
    const glm::vec2 size(static_cast<float>(input.screenWidth), static_cast<float>(input.screenHeight));
    if (!touching) {
        finger = size * 0.5f;
        input.PointerDown(finger);
        touching = true;
        return;
    }
    finger += glm::vec2(dx * size.x, -dy * size.y);
    // Near an edge the finger lifts and comes back to the middle, as a person's thumb would.
    if (finger.x < size.x * 0.1f || finger.x > size.x * 0.9f || finger.y < size.y * 0.25f || finger.y > size.y * 0.85f) {
        input.PointerUp(finger);
        touching = false;
        return;
    }
    input.PointerMove(finger);
}
