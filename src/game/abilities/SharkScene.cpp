/*
 * Builds the sharks, the abilities and the shop's turntable, and registers their managers in the
 * core, where BuildSharkHud picks them up. One catalogue, kept by the roster, yields two sets of
 * models: playable ones under the player shark and display ones in a row before the camera. The
 * managers share a single "Sharks" object, and their order of creation matters. The abilities and
 * the roster also share one SnakeProperties on the player shark.
 */
#include "game/abilities/SharkScene.h"

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/abilities/MoreAbilitiesScene.h"
#include "game/abilities/SharkShopRenderManager.h"
#include "game/abilities/SharkShopUI.h"
#include "game/abilities/SharksManager.h"
#include "game/abilities/ShopSnakeID.h"
#include "game/abilities/SnakeAbilitiesManager.h"
#include "game/abilities/SnakeProperties.h"
#include "game/abilities/SnakeRushController.h"
#include "game/art/Art.h"
#include "game/art/SharkRosterArt.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

namespace {
// How big each shark swims against the white shark: the whale shark and the megalodon are giants.
constexpr float kRosterScale[kSnakeIDs] = {1.0f, 1.0f, 0.94f, 1.25f, 1.4f, 1.05f, 1.1f};

// The scale goes on the look, a child, and not on the returned model. The model's own transform
// stays free for the shop to move and turn, but anything else hung on it must apply the scale
// itself. `id` indexes kRosterScale unchecked, so it must lie below kSnakeIDs.
GameObject* RosterModel(Scene& scene, GameObject* parent, const std::string& name, int id) {
    GameObject* model = scene.CreateObject(name + std::to_string(id), parent);
    model->AddComponent<ShopSnakeID>()->snakeID = static_cast<SnakeIDsEnum>(id);
    GameObject* look = Art::BuildShark(scene, model, id);
    const float s = kRosterScale[id];
    look->transform.SetLocalScale({s, s, s});
    return model;
}

// The playable models: one per catalogue record, hidden until selected, each with its own trail.
void BuildPlayableModels(Scene& scene, GameObject* root, const SnakeDataBase& catalogue, Animator* animator,
                         SharksManager* roster) {
    for (size_t i = 0; i < catalogue.sharks.size(); i++) {
        // Names, scale and looks follow the record's id, not its place in the catalogue, so
        // records may stand in any order.
        const int id = static_cast<int>(catalogue.sharks[i].snakeID);
        GameObject* model = RosterModel(scene, root, "SharkModel", id);
        auto* linker = model->AddComponent<SnakePropertiesLinker>();
        linker->animator = animator;
        GameObject* trail = scene.CreateObject("SharkTrail" + std::to_string(id), model);
        // The trail hangs on the unscaled model, so its distance behind the shark is scaled here:
        // at scale 1.4 it is 1.54 back.
        trail->transform.SetLocalPosition({0, 0, -1.1f * kRosterScale[id]});
        if (ParticleSystem* bubbles = Art::MakeBubbles(trail)) {
            bubbles->emissionRate = 45;
            bubbles->startSpeed = 1.6f;
        }
        trail->SetActive(false);
        // Runs for -1 and 1, one eye on each side. At scale 1.25 they stand 0.25 left and right of
        // the middle.
        for (int side = -1; side <= 1; side += 2) {
            GameObject* eye = scene.CreateObject(side < 0 ? "LaserStartLeft" : "LaserStartRight", model);
            eye->transform.SetLocalPosition({0.2f * static_cast<float>(side) * kRosterScale[id], 0.08f, 0.76f * kRosterScale[id]});
            (side < 0 ? linker->laserStartPointLeft : linker->laserStartPointRight) = eye;
        }
        linker->snakeTrail = trail;
        model->SetActive(false);
        roster->sharksList.push_back(model->GetComponent<ShopSnakeID>());
    }
}

// The rush's own effects on the shark: a stream of fast bubbles and a splash as it starts.
void BuildRushEffects(GameObject* shark, SnakeRushController* rush) {
    if (ParticleSystem* trail = Art::MakeBubbles(shark)) {
        // Without this the bubbles would stream as soon as the shark wakes, not when the rush
        // plays them.
        trail->playOnAwake = false;
        trail->emissionRate = 60;
        trail->startSpeed = 2.5f;
        trail->startColor = {1, 1, 1, 0.85f};
        rush->speedTrail = trail;
    }
    if (ParticleSystem* burst = Art::MakeSplash(shark)) {
        burst->playOnAwake = false;
        rush->effect = burst;
    }
}
}  // namespace

void BuildSharkRoster(Scene& scene, GameObject* shark, GameObject* camera, const SharkContent& content, GameCore* core) {
    if (!shark || !core) {
        Log::Error("sharks: no player shark to build the roster on");
        return;
    }
    GameObject* rosterObject = scene.CreateObject("Sharks");
    // The abilities wake before the roster: its first selection switches them off, which stores them.
    auto* abilities = rosterObject->AddComponent<SnakeAbilitiesManager>();
    core->abilitiesManager = abilities;
    abilities->buttonLook = content.button;
    abilities->tagsDataBase = content.tagsDataBase;
    auto* properties = shark->AddComponent<SnakeProperties>();
    for (const AbilityContent& a : content.abilities) {
        // A null result means the ability is not one BuildMoreAbility makes, and it is built as a
        // rush below. Both paths append in content order, which later sets the order of the HUD
        // buttons.
        if (SnakeAbilityController* more = BuildMoreAbility(scene, rosterObject, shark, a, content.effects, core, properties)) {
            abilities->snakeAbilities.push_back(more);
            continue;
        }
        auto* rush = rosterObject->AddComponent<SnakeRushController>();
        rush->Configure(a);
        rush->controller = core->playerController;
        rush->snakeProperties = properties;
        BuildRushEffects(shark, rush);
        core->snakeRushController = rush;
        abilities->snakeAbilities.push_back(rush);
    }

    BuildSharknadoMagnet(scene, shark, content.effects, core);

    auto* roster = rosterObject->AddComponent<SharksManager>();
    roster->snakeDataBase = content.snakeDataBase;
    roster->abilitiesManager = abilities;
    roster->snakeProperties = properties;
    roster->rootShark = scene.CreateObject("SharkRoot", shark);
    // Comes after the catalogue is assigned, as the models are made from the roster's own copy.
    // They all share the player shark's Animator.
    BuildPlayableModels(scene, roster->rootShark, roster->snakeDataBase, shark->GetComponent<Animator>(), roster);
    core->sharksManager = roster;

    // The turntable stands before the camera, shown only while the shop is open.
    auto* shop = rosterObject->AddComponent<SharkShopUI>();
    // Points into the roster, so the two read the same records; the roster must live as long as
    // the shop.
    shop->snakeDataBase = &roster->snakeDataBase;
    auto* turntable = rosterObject->AddComponent<SharkShopRenderManager>();
    shop->sharkRenderManager = turntable;
    core->sharkShopUI = shop;
    // The shop is already in the core, so its widgets can still be built. With an empty turntable,
    // SetItem returns early.
    if (!camera) {
        Log::Warning("sharks: no camera; the shop shows no models");
        return;
    }
    GameObject* stage = scene.CreateObject("ShopStage", camera);
    stage->transform.SetLocalPosition({0, 0.55f, 6.5f});
    Art::BuildShopBackdrop(scene, stage);
    GameObject* row = scene.CreateObject("ShopRow", stage);
    for (size_t i = 0; i < roster->snakeDataBase.sharks.size(); i++) {
        const int id = static_cast<int>(roster->snakeDataBase.sharks[i].snakeID);
        GameObject* model = RosterModel(scene, row, "ShopShark", id);
        // At a spacing of 4 the models stand at 0, 4, 8 and so on, in catalogue order.
        model->transform.SetLocalPosition({turntable->spacing * static_cast<float>(i), 0, 0});
        model->transform.SetLocalEulerAngles({0, 90, 0});
        model->SetActive(false);
        turntable->sharkList.push_back(model);
    }
    // Two fields of one name: the turntable slides the row, while the shop switches the whole
    // stage, backdrop included.
    turntable->cameraRender = row;
    shop->cameraRender = stage;
}
