#include "game/debug/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/abilities/AbilityButtonController.h"
#include "game/abilities/SnakeAbilityController.h"
#include "game/bonus/VIPChestTimer.h"
#include "game/combat/BossBoat.h"
#include "game/combat/BossSpawnManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/core/Prestige.h"
#include "game/debug/BalanceRecorder.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/world/WorldPlace.h"

// The rules, most urgent first: windows that hold the game up come before spending. A new system
// adds its rule here, at the place its urgency calls for (a fight or a window of its own goes near
// the top, a way of spending near the bottom, above the upgrades that take every coin left).
const AutoPlayer::Rule AutoPlayer::kRules[] = {
    {"level-up", &AutoPlayer::TakeLevelUp},
    {"boss fight", &AutoPlayer::FightBoss},
    {"mini-boss", &AutoPlayer::AnswerMiniBoss},
    {"sky bonus", &AutoPlayer::AnswerSkyBonus},
    {"bonus popups", &AutoPlayer::AnswerBonusPopups},
    {"return reward", &AutoPlayer::CollectReturnReward},
    {"pirate chests", &AutoPlayer::OpenChests},
    {"abilities", &AutoPlayer::UseAbilities},
    {"double money", &AutoPlayer::TakeDoubleMoney},
    {"sharks", &AutoPlayer::BuySharks},
    {"prestige", &AutoPlayer::Prestige},
    {"upgrades", &AutoPlayer::BuyUpgrade},
};

void AutoPlayer::Start() {
    if (GameCore* core = GameCore::instance) {
        lastMoney = core->moneyAmount();
        if (recorder) recorder->Join(engine(), lastMoney);
        moneyChanged = core->OnMoneyUpdate.Subscribe(this, [this](int total) {
            if (total > lastMoney) coinsEarned += static_cast<long>(total) - lastMoney;
            if (recorder) recorder->MoneyChanged(lastMoney, total);
            lastMoney = total;
        });
    }
}

void AutoPlayer::Update() {
    Steer();
    buttonClock += time().deltaTime;
    if (buttonClock >= decisionInterval) {
        buttonClock = 0;
        if (!GameCore::instance) return;
        for (const Rule& rule : kRules)
            if ((this->*rule.act)()) {
                acts[rule.name]++;
                break;
            }
    }
}

GameObject* AutoPlayer::Widget(const char* name) {
    Handle<GameObject>& button = buttons[name];
    if (!button.Get()) button = Handle<GameObject>(scene().System<UiSystem>().Find(name));
    return button.Get();
}

bool AutoPlayer::Shown(const char* name) {
    GameObject* widget = Widget(name);
    return widget && widget->activeInHierarchy();
}

bool AutoPlayer::TapWidget(GameObject* widget) {
    // A button that is not even active is not there to press: no need to look closer.
    if (!widget || !widget->activeInHierarchy()) return false;
    std::string error;
    return scene().System<UiSystem>().Tap(widget, error);
}

bool AutoPlayer::TryTap(const char* name) { return TapWidget(Widget(name)); }

bool AutoPlayer::TapOfferOr(const char* offer, const char* free) {
    if (Offers() && TryTap(offer)) {
        offersTaken++;
        return true;
    }
    return TryTap(free);
}

// A full level bar: open the window, then take the bonus (the offer, or the plain close that still
// pays the bonus once). Another window may cover it for a while: it is answered once it is on top.
bool AutoPlayer::TakeLevelUp() {
    LevelManager* level = GameCore::instance->levelManager;
    if (!level || !level->bonusPending() || !Shown("LevelUpWindow")) return TryTap("LevelUpButton");
    const bool offer = profile != Profile::TakesNoOffers && TryTap("LevelUpCollectButton");
    if (offer) offersTaken++;
    if (!offer && !TryTap("LevelUpFreeCollectButton") && !TryTap("LevelUpCloseButton")) return false;
    levelUps++;
    return true;
}

// Summons the boss as soon as the widget is full; the steering chases the boat and taps the fight.
// After it: the reward (60x by the offer, else 20x) or, lost, the boat is sent away (the offer fills
// the wait again at once).
bool AutoPlayer::FightBoss() {
    if (Shown("BossRewardWindow")) {
        if (TapOfferOr("BossCollectRewardButton", "BossCloseRewardButton")) bossesWon++;
        return true;
    }
    if (Shown("BossLoseWindow")) return TapOfferOr("BossSecondChanceButton", "BossCloseLoseButton");
    return TryTap("BossFightButton");
}

// A mini-boss fight is tapped like a boss fight (see Steer); its result windows are answered.
bool AutoPlayer::AnswerMiniBoss() {
    if (Shown("MiniBossWinWindow")) {
        if (TryTap("MiniBossCollectButton")) miniBossesWon++;
        return true;
    }
    if (Shown("MiniBossLoseWindow")) return TryTap("MiniBossLoseCloseButton");
    return false;
}

// The VIP coins and the sharknado: a full meter is always spun (it is free); the popups are offers,
// taken by the offer-taking profile and closed by the other (a first free sharknado is taken by both).
bool AutoPlayer::AnswerBonusPopups() {
    if (Shown("VIPWindow")) return TapOfferOr("VIPTakeButton", "VIPCloseButton");
    if (Shown("SharknadoWindow")) return TryTap("SharknadoFreeButton") || TapOfferOr("SharknadoTakeButton", "SharknadoCloseButton");
    if (Offers() && (TryTap("VIPBonusButton") || TryTap("SharknadoOfferButton"))) return true;
    PlayerController* player = PlayerController::instance;
    return player && player->currentState == SharkState::Default && TryTap("SharknadoMeterButton");
}

// A caught flyer: thirty times by the offer, or the plain amount.
bool AutoPlayer::AnswerSkyBonus() {
    if (!Shown("FlyBonusWindow")) return false;
    TapOfferOr("FlyBonusCollectButton", "FlyBonusCloseButton");
    return true;
}

// Back from a time away: six times by the offer, or the plain amount.
bool AutoPlayer::CollectReturnReward() {
    if (!Shown("ReturnWindow")) return false;
    TapOfferOr("ReturnOfferButton", "ReturnCollectButton");
    return true;
}

// Ready chests are opened for free; with offers, locked ones are opened at once by the offer.
bool AutoPlayer::OpenChests() {
    if (Shown("ChestWindow")) {
        if (TryTap("ChestCollectButton")) {
            chestsOpened++;
        } else if (Offers() && TryTap("ChestOpenNowButton")) {
            chestsOpened++;
            offersTaken++;
        } else {
            TryTap("ChestCloseButton");
        }
        return true;
    }
    bool tapped = false;
    scene().ForEachComponent<VIPChestTimer>([&](VIPChestTimer* slot) {
        if (tapped || !slot->gameObject->activeInHierarchy()) return;
        // A tap that opened no window did nothing: the look goes on to the next rule.
        if (!slot->bReloading || Offers()) tapped = TapWidget(slot->gameObject) && Shown("ChestWindow");
    });
    return tapped;
}

// Every ability the shark carries goes on as soon as it has charge; an empty one is charged by its
// free first charge, or by the offer, and otherwise waits for its recharge.
bool AutoPlayer::UseAbilities() {
    if (Shown("AbilityChargeWindow")) {
        if (!TryTap("AbilityChargeFreeButton")) TapOfferOr("AbilityChargeOfferButton", "AbilityChargeCloseButton");
        return true;
    }
    PlayerController* player = PlayerController::instance;
    if (!player || player->currentState != SharkState::Default) return false;
    bool tapped = false;
    scene().ForEachComponent<SnakeAbilityController>([&](SnakeAbilityController* a) {
        if (tapped || !a->bActivated || a->bActive || !a->abilityButtonController) return;
        AbilityButtonController* b = a->abilityButtonController;
        // Only a tap that switched the ability on or opened its window counts as the look's act.
        if (!a->bEmpty && b->activeButton && TapWidget(b->activeButton->gameObject) && a->bActive) {
            abilitiesUsed++;
            tapped = true;
        } else if (a->bEmpty && !a->bRecharing && b->emptyActiveButton) {
            tapped = TapWidget(b->emptyActiveButton->gameObject) && Shown("AbilityChargeWindow");
        }
    });
    return tapped;
}

// With offers: double money whenever its button shows (the game hides it after three in a period).
bool AutoPlayer::TakeDoubleMoney() {
    if (!Offers() || !TryTap("DoubleMoneyButton")) return false;
    offersTaken++;
    return true;
}

// The shop's badge says a shark can be bought: the shop opens on it, and buying selects it. The
// shop is closed by hand when it is still open after that (or nothing could be bought).
bool AutoPlayer::BuySharks() {
    if (Shown("SharkShopWindow")) {
        if (TryTap("SharkShopBuyButton")) {
            sharksBought++;
        } else if (TryTap("SharkShopCloseButton")) {
            shopAgainAt = time().time + 30;  // nothing to buy after all: not again at every look
        }
        return true;
    }
    return time().time >= shopAgainAt && Shown("SharkShopBadge") && TryTap("SharkShopButton");
}

// Prestige once it would add at least prestigeGain times the multiplier in force (by default: once
// it would at least double the income). The plain profile never prestiges.
bool AutoPlayer::Prestige() {
    if (profile == Profile::Plain) return false;
    const bool open = Shown("PrestigeWindow");
    auto* prestige = scene().FindComponent<PrestigeManager>();
    if (!prestige || prestige->bRestarting) return false;
    if (open) return TryTap("PrestigeNowButton");
    if (prestige->CalculatePrestigeAmount() < prestigeGain * GameCore::instance->currentPrestige) return false;
    return TryTap("PrestigeButton");
}

// The cheapest upgrade the wallet covers.
bool AutoPlayer::BuyUpgrade() {
    GameCore* core = GameCore::instance;
    struct Choice { GameAttribute* attribute; const char* button; };
    const Choice choices[] = {{core->sizeAttribute, "SizeUpgradeButton"},
                              {core->speedAttribute, "SpeedUpgradeButton"},
                              {core->strengthAttribute, "StrengthUpgradeButton"}};
    const Choice* best = nullptr;
    for (const Choice& c : choices)
        if (c.attribute && c.attribute->CalculatePriceToUpgrade() <= core->moneyAmount() &&
            (!best || c.attribute->CalculatePriceToUpgrade() < best->attribute->CalculatePriceToUpgrade()))
            best = &c;
    if (!best || !TryTap(best->button)) return false;
    upgradesBought++;
    return true;
}

// A summoned boat not yet fought: steer at it.
bool AutoPlayer::ChaseBoss(float& wantX) {
    GameCore* core = GameCore::instance;
    BossBoat* boat = core && core->bossSpawnManager ? core->bossSpawnManager->currentBoss.Get() : nullptr;
    if (!boat || boat->bWinned || boat->bFight || boat->currentState != BossState::Unactive) return false;
    wantX = (boat->chasePoint ? boat->chasePoint->transform.position() : boat->transform().position()).x;
    return true;
}

void AutoPlayer::ChooseTarget() {
    PlayerController* player = PlayerController::instance;
    const glm::vec3 shark = player->shark->transform.position();
    const glm::vec3 pointer = player->pointer->transform.position();
    const float mouth = player->sharkMouth->GetSizeToEat() * player->globalSnakeSizeMultiplier;
    const float reach = 1.0f + 0.5f * player->shark->transform.localScale().x;

    float bossX = 0;
    if (ChaseBoss(bossX)) {
        want = {bossX, -0.35f};
        return;
    }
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

// In a boss or mini-boss fight every touch of the screen shortens the wait before the next strike or
// bite: the thumb taps every other frame in the open water above the cards.
void AutoPlayer::TapBossFight() {
    Input& input = engine().input;
    const glm::vec2 spot(input.screenWidth * 0.5f, input.screenHeight * 0.45f);
    if (touching) {
        input.PointerUp(spot);
        touching = false;
    } else if (fightFrames++ % 2 == 0) {
        input.PointerDown(spot);
        touching = true;
    }
}

void AutoPlayer::Steer() {
    PlayerController* player = PlayerController::instance;
    Input& input = engine().input;
    if (!player || !player->shark || !player->pointer || !player->sharkMouth || input.screenWidth <= 0) return;
    GameCore* core = GameCore::instance;
    const BossBoat* boat = core && core->bossSpawnManager ? core->bossSpawnManager->currentBoss.Get() : nullptr;
    // Boss and mini-boss fights alike are won by tapping.
    if ((boat && boat->bFight) || player->currentState == SharkState::MiniBossFight) {
        TapBossFight();
        return;
    }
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
