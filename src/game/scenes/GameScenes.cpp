/*
 * Registers the start-up and game scenes with the engine and assembles the game scene from the
 * designer values. The core object and its three attributes are made first, then the swimming
 * world, then the HUD, fights, bonuses and menus. The core pointer is what ties these parts
 * together: nearly every builder receives it.
 */
#include "game/bonus/ChestScene.h"
#include "game/scenes/GameScenes.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/audio/AudioRig.h"
#include "game/bonus/AdvertisingBridge.h"
#include "game/bonus/BonusPopupScene.h"
#include "game/bonus/TimeBonusHud.h"
#include "game/combat/BossScene.h"
#include "game/combat/MiniBossScene.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/options/OptionsScene.h"
#include "game/scenes/GameWorld.h"
#include "game/tutorial/TutorialScene.h"
#include "game/ui/Hud.h"
#include "game/ui/Palette.h"
#include "game/world/SpaceScene.h"

void RegisterGameScenes(Engine& engine, const GameContent& content) {
    // Each lambda captures its own copy of the content, so the caller's struct may change or go
    // away before a scene is built.
    engine.RegisterScene(kStartupScene, "Startup", [content](Scene& s) { BuildStartupScene(s, content); });
    engine.RegisterScene(kGameScene, "Game", [content](Scene& s) { BuildGameScene(s, content); });
}

void BuildGameScene(Scene& scene, const GameContent& content) {
    // The game core wakes first: everything else reaches it through its instance.
    GameObject* coreObject = scene.CreateObject("GameCore");
    auto* core = coreObject->AddComponent<GameCore>();
    core->multiMoney = content.multiMoney;
    coreObject->AddComponent<AdvertisingBridge>();

    auto* level = coreObject->AddComponent<LevelManager>();
    level->defaultScoreAmount = content.defaultScoreAmount;
    level->scoreAddPerLvl = content.scoreAddPerLvl;
    core->levelManager = level;

    // Position alone decides the role, so the content must list at least three attributes, in the
    // order size, speed, strength.
    GameAttribute* attributes[3];
    for (size_t i = 0; i < 3; i++) {
        GameObject* o = scene.CreateObject(content.attributes[i].name + "Attribute", coreObject);
        attributes[i] = o->AddComponent<GameAttribute>();
        attributes[i]->attributeName = content.attributes[i].name;
        attributes[i]->priceCurve = content.attributes[i].priceCurve;
    }
    // Set before BuildGameWorld, which copies the size and strength pointers into the player, sky
    // and spawners.
    core->sizeAttribute = attributes[0];
    core->speedAttribute = attributes[1];
    core->strengthAttribute = attributes[2];

    BuildAudioRig(*scene.CreateObject("Audio"));
    BuildGameWorld(scene, content, core);

    // From here on core->playerController is set, because BuildGameWorld assigned it.
    BuildHud(scene, core);
    BuildTimeBonuses(scene, core, content);
    BuildChests(scene, content.chests, core);
    BuildBossFights(scene, content.bosses, core);
    BuildMiniBosses(scene, content.miniBosses, core);
    BuildBonusPopups(scene, core);
    BuildSpaceMode(scene, content, core);
    BuildOptionsAndDebugPanel(scene, core, content);
    BuildTutorial(scene, core);
}
