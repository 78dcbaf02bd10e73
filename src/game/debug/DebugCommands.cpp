/*
 * Turns debug commands into changes of the running game and gathers the game's state as JSON. Run
 * takes a command already split into words, checks the arguments, then calls the game's own
 * managers or the store, and answers with an empty string when done or a sentence saying what was
 * wrong. Dump works the other way: it walks the scene, the core, the player, the store and the
 * widgets and writes what it finds into one object. Both look up the scene and its objects afresh
 * on each call and keep nothing between calls, so a scene change leaves no stale pointers here.
 * Boss, bonus, panel, tutorial and similar parts are handed to helpers of their own.
 */
#include "game/debug/DebugCommands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/abilities/AbilitiesDump.h"
#include "game/bonus/AdvertisingBridge.h"
#include "game/bonus/DoubleMoney.h"
#include "game/bonus/ReturnReward.h"
#include "game/bonus/ChestScene.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/bonus/GameAdsManager.h"
#include "game/bonus/BonusPopupScene.h"
#include "game/combat/BossDebug.h"
#include "game/combat/MiniBossDebug.h"
#include "game/tutorial/TutorialDebug.h"
#include "game/debug/PanelDebug.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/world/FoodSpawners.h"
#include "game/world/NavigationArea.h"
#include "game/world/PreyLibrary.h"
#include "game/world/SkyManager.h"
#include "game/world/SpaceDebug.h"
#include "game/world/WorldPlanes.h"
#include "game/world/behaviours/FishSwimController.h"
#include "game/world/behaviours/HumanController.h"
#include "game/world/behaviours/HumanRagdollController.h"
#include "game/world/behaviours/HumanSwimController.h"
#include "game/world/behaviours/SeagullFly.h"

using nlohmann::json;

namespace DebugCommands {
namespace {
// Reads the whole text as a base 10 number or fails, leaving out as it was. "12x" fails because
// parsing stops at the x and not at the end of the text.
bool ParseInt64(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    // strtoll reports an overflow only through errno and never clears it, so an old error left
    // standing would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
// Needs no errno: a number too large for a float comes back infinite, and the finite test refuses
// it together with typed "inf" and "nan". As above, out changes only on success.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Null both when no scene is active and when the active scene has no core, as at the start-up, so
// one test in the caller covers both.
GameCore* Core(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    return scene ? scene->FindComponent<GameCore>() : nullptr;
}
}  // namespace

// This text is kept by hand and Run does not read it, so a command added there needs its line here
// too.
std::string Help() {
    return "money N            add N coins (negative takes)\n"
           "gems N             add N gems\n"
           "set KEY int|float|string VALUE   store a key\n"
           "delete KEY         remove a stored key\n"
           "state              print the state\n"
           "spawn TEMPLATE [AHEAD [X]]   a prey AHEAD units in front of the mouth (default 3), X to the side\n"
           "                   (PirateChest places a chest, FlyBonus the flyer of the size level)\n"
           "attribute NAME LEVEL         set an attribute's level (Size, Speed, Strength)\n"
           "level N            set the experience level\n"
           "spawning on|off    lay food planes, chests and flying bonuses or not (off also clears them away)\n"
           "score X            set the experience score\n"
           "reward KIND        take a reward offer as its button does (LevelUp, Profit2x, ...)\n"
           "weather boss on|off   start or end the boss-summon look (sky, fog, water) and its rain\n"
           "weather rain on|off   the rain alone\n"
           "boss ready         fill the boss widget's wait now\n"
           "bonus popup vip|sharknado   put that bonus popup up now\n"
           "bonus meter full   fill the sharknado meter\n"
           "miniboss ready|damage N   the next sea-floor plane carries a mini-boss; N damage to each\n"
           "panel [open|close] show or hide the debug panel\n"
           "clock SECONDS      move the local clock\n"
           "wipe               delete the whole save and start again from the start-up\n";
}

// The first branch that matches the command word answers, so order matters where a helper decides
// for itself which commands it owns. An empty answer means success; any other text is the error to
// show.
std::string Run(Engine& engine, const std::vector<std::string>& words) {
    if (words.empty()) return "debug needs a command";
    const std::string& cmd = words[0];
    if (cmd == "money" || cmd == "gems") {
        int64_t amount = 0;
        if (words.size() != 2 || !ParseInt64(words[1], amount)) return "debug " + cmd + " needs a whole number";
        GameCore* core = Core(engine);
        if (!core) return "debug " + cmd + ": the game scene is not running";
        if (cmd == "money") core->AddMoney(amount);
        else core->AddDiamonds(amount);
        return "";
    }
    if (cmd == "set") {
        if (words.size() < 4) return "debug set needs KEY int|float|string VALUE";
        const std::string& key = words[1];
        const std::string& type = words[2];
        std::string value = words[3];
        // The value may hold spaces: the words from the fourth on are joined again with one space
        // between, so "set NAME string big blue shark" stores "big blue shark". For an int or
        // float such a joined value fails to parse and is refused.
        for (size_t i = 4; i < words.size(); i++) value += " " + words[i];
        if (type == "int") {
            int64_t v = 0;
            // The range is tested while the number is still 64 bits wide. 3000000000 parses well
            // but is above 2147483647, and the cast below would store a different number.
            if (!ParseInt64(value, v) || v < INT32_MIN || v > INT32_MAX) return "debug set: '" + value + "' is not an int";
            engine.store->SetInt(key, static_cast<int>(v));
        } else if (type == "float") {
            float v = 0;
            if (!ParseFloat(value, v)) return "debug set: '" + value + "' is not a number";
            engine.store->SetFloat(key, v);
        } else if (type == "string") {
            engine.store->SetString(key, value);
        } else {
            return "debug set: type must be int, float or string";
        }
        return "";
    }
    if (cmd == "delete") {
        if (words.size() != 2) return "debug delete needs KEY";
        engine.store->DeleteKey(words[1]);
        return "";
    }
    // Changes nothing and only reports success; the state itself is built by Dump.
    if (cmd == "state") return "";
    // Asked with all the words, not just the first, and ahead of the branches below, so a command
    // it claims never reaches them.
    if (IsMiniBossDebugCommand(engine, words)) return MiniBossDebugCommand(engine, words);
    if (cmd == "spawn") {
        if (words.size() < 2 || words.size() > 4) return "debug spawn needs TEMPLATE [AHEAD [X]]";
        float ahead = 3, side = 0;
        if (words.size() >= 3 && !ParseFloat(words[2], ahead)) return "debug spawn: AHEAD must be a number";
        if (words.size() == 4 && !ParseFloat(words[3], side)) return "debug spawn: X must be a number";
        Scene* scene = engine.ActiveScene();
        PlayerController* player = PlayerController::instance;
        // The mouth gives the place to spawn from, so without a player there is nothing to measure
        // AHEAD against.
        if (!scene || !player || !player->sharkMouth) return "debug spawn: the shark is not swimming";
        PreyLibrary& library = scene->System<PreyLibrary>();
        // Two names stand for things that managers place instead of the prey library. Each pointer
        // stays null unless its name was typed and its manager is in the scene, so at most one of
        // the two is set.
        auto* chests = words[1] == "PirateChest" ? scene->FindComponent<PirateChestSpawnManager>() : nullptr;
        auto* flyers = words[1] == "FlyBonus" ? scene->FindComponent<FlyBonusSpawnManager>() : nullptr;
        // Refuses the name before anything is placed. A chest manager counts only when its
        // pirateChest can be called; without it the name must be a template of the library like
        // any other.
        if (!library.Find(words[1]) && !(chests && chests->pirateChest) && !flyers) return "debug spawn: no prey template named '" + words[1] + "'";
        const glm::vec3 mouth = player->sharkMouth->transform().position();
        const glm::vec3 forward = player->shark->transform.forward();
        // AHEAD follows the shark's heading, but X is added along the world's x axis, whichever
        // way the shark is turned. With the mouth at (2, 0, 10), forward (0, 0, 1), AHEAD 3 and X
        // -1, the place is (1, 0, 13).
        glm::vec3 at = mouth + forward * ahead;
        at.x += side;
        if (chests && chests->pirateChest) chests->pirateChest(at);
        else if (flyers) {
            if (!flyers->PlaceAt(at)) return "debug spawn: there is no flying object to place";
        } else library.Spawn(words[1], nullptr, at);
        return "";
    }
    if (cmd == "spawning") {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) return "debug spawning needs on or off";
        Scene* scene = engine.ActiveScene();
        if (!scene) return "debug spawning: no scene is running";
        const bool on = words[1] == "on";
        // Switching off also destroys the planes already laid; the handle is tested first because
        // a plane in the list may be gone by now. Switching on brings none of them back, it only
        // lets the spawners work again.
        for (FoodSpawnerBase* spawner : scene->FindComponents<FoodSpawnerBase>()) {
            spawner->SetEnabled(on);
            if (!on)
                for (auto& plane : spawner->spawnedFoodPlanes)
                    if (plane) scene->Destroy(plane.Get());
        }
        if (auto* chests = scene->FindComponent<PirateChestSpawnManager>()) chests->SetPlacing(on);
        if (auto* flyers = scene->FindComponent<FlyBonusSpawnManager>()) flyers->SetPlacing(on);
        return "";
    }
    if (cmd == "attribute") {
        int64_t level = 0;
        // The upper limit also keeps the later cast to int within range. Level 0 is allowed.
        if (words.size() != 3 || !ParseInt64(words[2], level) || level < 0 || level > 100000)
            return "debug attribute needs NAME and a level from 0 to 100000";
        GameCore* core = Core(engine);
        if (!core) return "debug attribute: the game scene is not running";
        for (GameAttribute* a : {core->sizeAttribute, core->speedAttribute, core->strengthAttribute})
            if (a && a->attributeName == words[1]) {
                // The level is written straight into the field, so saving it and working out the
                // stats that depend on it must be asked for here, after the new value is in place.
                a->currentLvl = static_cast<int>(level);
                a->Save();
                a->UpdateStats();
                return "";
            }
        return "debug attribute: no attribute named '" + words[1] + "'";
    }
    if (cmd == "reward") {
        if (words.size() != 2) return "debug reward needs a reward kind, e.g. LevelUp";
        GameAdsManager::Reward kind{};
        // Fills kind only as a by-product of finding the name, so its value counts only when this
        // returns true.
        if (!GameAdsManager::RewardByName(words[1], kind)) return "debug reward: no reward kind named '" + words[1] + "'";
        if (!GameAdsManager::instance) return "debug reward: the game scene is not running";
        GameAdsManager::instance->ShowRewardVideo(kind);
        return "";
    }
    if (cmd == "level" || cmd == "score") {
        GameCore* core = Core(engine);
        // Shared by both commands and tested before their arguments, so outside the game scene the
        // answer is about the scene even when the number is wrong too.
        if (!core || !core->levelManager) return "debug " + cmd + ": the game scene is not running";
        if (cmd == "level") {
            int64_t level = 0;
            if (words.size() != 2 || !ParseInt64(words[1], level) || level < 0 || level > 1000000)
                return "debug level needs a level from 0 to 1000000";
            core->levelManager->SetLevel(static_cast<int>(level));
        } else {
            float score = 0;
            // The test for a negative score is enough because ParseFloat has already refused NaN,
            // which would pass it: NaN < 0 is false.
            if (words.size() != 2 || !ParseFloat(words[1], score) || score < 0) return "debug score needs a number of 0 or more";
            core->levelManager->SetScoreProperty(score);
        }
        return "";
    }
    if (cmd == "boss") return BossDebugCommand(engine, words);
    if (cmd == "bonus") return BonusDebugCommand(engine, words);
    if (PanelDebugOwns(cmd)) return PanelDebugCommand(engine, words);
    if (cmd == "weather") {
        if (words.size() != 3 || (words[1] != "boss" && words[1] != "rain") || (words[2] != "on" && words[2] != "off"))
            return "debug weather needs boss or rain, then on or off";
        Scene* scene = engine.ActiveScene();
        if (!scene || !scene->FindComponent<SkyManager>()) return "debug weather: the ocean is not running";
        const bool on = words[2] == "on";
        if (words[1] == "boss") {
            // The same two events the boss fight raises.
            BossWeather& weather = scene->System<BossWeather>();
            // Ending the look raises the event of a lost fight, so whatever listens for a loss
            // reacts as well, not the sky alone.
            if (on) weather.OnPlayerStartedBossFight.Invoke();
            else weather.OnPlayerLoseBossFight.Invoke();
        } else {
            // Calls the rain managers directly and raises no event, which leaves the boss look as
            // it is.
            for (RainControllerManager* rain : scene->FindComponents<RainControllerManager>())
                on ? rain->OnBossFightStart() : rain->OnBossFightEnd();
        }
        return "";
    }
    return "unknown debug command '" + cmd + "'";
}

// Parts that are not there leave their keys out instead of writing zeros, so a reader must test
// for "player", "world" or "money" first. The scene keys, "store" and "widgets" are there even
// with no scene, when the index is -1 and the name empty.
json Dump(Engine& engine) {
    json d = json::object();
    Scene* scene = engine.ActiveScene();
    d["scene"] = scene ? scene->name : "";
    d["sceneIndex"] = scene ? scene->buildIndex : -1;
    d["frame"] = engine.time.frameCount;
    d["objects"] = scene ? scene->Objects().size() : 0;
    d["components"] = scene ? scene->LiveComponentCount() : 0;
    d["gameSeconds"] = engine.time.time;
    GameCore* core = Core(engine);
    if (core) {
        d["money"] = core->moneyAmount();
        d["diamonds"] = core->diamondAmount();
        d["prestige"] = core->currentPrestige;
        d["multiMoney"] = core->multiMoney;
        d["playedSeconds"] = core->globalGameTimer;
        if (core->levelManager) {
            d["level"] = core->levelManager->currentLVL;
            d["score"] = core->levelManager->score;
            d["scoreToNextLevel"] = core->levelManager->Threshold(core->levelManager->currentLVL);
        }
        json attributes = json::object();
        // Keyed by the attribute's own name, the same name the attribute command expects.
        for (GameAttribute* a : {core->sizeAttribute, core->speedAttribute, core->strengthAttribute})
            if (a) attributes[a->attributeName] = json{{"level", a->currentLvl}, {"price", a->CalculatePriceToUpgrade()}};
        d["attributes"] = attributes;
        d["lowPrice"] = core->GetLowUpgrageAttributePrice();
        d["highPrice"] = core->GetHighUpgrageAttributePrice();
        DumpSharks(*core, d);
        if (Runtime2XManager* x = core->runtime2xMoney)
            d["doubleMoney"] = json{{"on", x->bStarted}, {"secondsLeft", x->timer}, {"streak", x->currentStreak}};
        if (ReturnRewardManager* r = core->returnReward)
            d["returnReward"] = json{{"secondsAway", r->secondsMiss}, {"amount", r->moneyAdd}, {"open", r->bOpen}};
    }
    // Stands outside the core's block because the player is reached through its own instance. Both
    // shark and pointer are needed, as the lead is measured between them.
    if (PlayerController* p = PlayerController::instance; p && p->shark && p->pointer) {
        auto v = [](const glm::vec3& x) { return json::array({x.x, x.y, x.z}); };
        json player = json::object();
        // Written as the enum's number, so reordering the states changes what a reader of the dump
        // sees.
        player["state"] = static_cast<int>(p->currentState);
        player["shark"] = v(p->shark->transform.position());
        player["pointer"] = v(p->pointer->transform.position());
        // Positive while the pointer is further along z than the shark: pointer at 25 and shark at
        // 20 give 5.
        player["lead"] = p->pointer->transform.position().z - p->shark->transform.position().z;
        player["scale"] = p->shark->transform.localScale().x;
        player["jumps"] = p->jumpCounter;
        if (p->sharkMouth) {
            player["sizeToEat"] = p->sharkMouth->GetSizeToEat() * p->globalSnakeSizeMultiplier;
            player["eaten"] = p->sharkMouth->foodEaten;
            player["refused"] = p->sharkMouth->foodRefused;
        }
        if (p->camera) player["camera"] = v(p->camera->transform.position());
        if (scene)
            if (auto* z = scene->FindComponent<GlobalZController>()) player["recentrings"] = z->shifts;
        d["player"] = player;
    }
    if (scene) {
        // The living prey's reactions: who wanders, who was knocked, limp bodies, flyers and islands.
        json prey = json::object();
        // An enabled controller counts as wandering; a disabled one counts as knocked only if
        // physics moves its body. Of five fish with three enabled, one disabled and dynamic, and
        // one disabled and kinematic, the result is 3 wandering and 1 knocked, and the last is in
        // neither.
        int wandering = 0, knocked = 0;
        for (FishSwimController* f : scene->FindComponents<FishSwimController>()) {
            if (f->enabled()) wandering++;
            else if (f->rb && !f->rb->isKinematic) knocked++;
        }
        // Swimming people add to the same wandering count but never to knocked.
        for (HumanSwimController* h : scene->FindComponents<HumanSwimController>()) wandering += h->enabled() ? 1 : 0;
        int riders = 0;
        for (HumanController* h : scene->FindComponents<HumanController>()) riders += h->vehicle ? 1 : 0;
        prey["wandering"] = wandering;
        prey["knocked"] = knocked;
        prey["riders"] = riders;
        prey["limpBodies"] = scene->FindComponents<HumanRagdollController>().size();
        // FindSystem, unlike System, does not create what is missing, so taking a dump does not
        // add a library to a scene without one.
        if (PreyLibrary* library = scene->FindSystem<PreyLibrary>()) prey["limpMade"] = library->limpBodies;
        json flyers = json::array();
        for (SeagullFly* f : scene->FindComponents<SeagullFly>())
            if (!f->killed()) {
                const glm::vec3 at = f->transform().position();
                flyers.push_back(json{{"at", json::array({at.x, at.y, at.z})}, {"plane", f->flyType == FlyElementType::Plane}});
            }
        prey["flyers"] = flyers;
        if (PlayerController* p = PlayerController::instance; p && p->sharkMouth) prey["seagullsEaten"] = p->sharkMouth->seagullCounter;
        if (NavigationArea* area = scene->FindSystem<NavigationArea>()) prey["islands"] = area->IslandCount();
        d["prey"] = prey;
        DumpChests(*scene, d);
        if (SkyManager* sky = scene->FindComponent<SkyManager>()) {
            json world = json::object();
            const WorldStyle* style = sky->Style();
            world["style"] = style ? style->worldName : "";
            // A missing spawner counts as 0 live pieces, so these three keys are present whenever
            // "world" is.
            auto live = [](const WorldStripSpawner* s) { return s ? s->LiveCount() : 0; };
            world["planes"] = live(scene->FindComponent<OceanWorldGenerator>());
            world["scenery"] = live(scene->FindComponent<EnvironmentSpawnManager>());
            world["waterTiles"] = live(scene->FindComponent<WaterPlaneSpawnManager>());
            if (auto* tiles = scene->FindComponent<WaterPlaneSpawnManager>()) world["waterTilesListed"] = tiles->spawnedObjects.size();
            if (auto* ribbon = scene->FindComponent<WorldSpawner>()) world["ribbonTiles"] = ribbon->list.size();
            world["bossLook"] = sky->bBossFight;
            const RainControllerManager* rain = scene->FindComponent<RainControllerManager>();
            // Looks at one rain manager only, while the weather command switches each one in the
            // scene.
            world["rain"] = rain && rain->raining();
            const glm::vec4 c = sky->waterColor();
            world["waterColor"] = json::array({c.r, c.g, c.b, c.a});
            d["world"] = world;
        }
        DumpBoss(*scene, d);
        DumpBonus(*scene, d);
        DumpTutorial(engine, d);
        DumpMiniBoss(*scene, d);
        DumpSpace(*scene, d);
        if (AdvertisingBridge* ads = scene->FindComponent<AdvertisingBridge>())
            d["ads"] = json{{"started", ads->started}, {"gdrp", ads->gdrpAnswer}, {"personalised", ads->personalised()},
                            {"age", ads->ageAnswer}, {"answers", ads->answersGiven}};
    }
    json stored = json::object();
    if (engine.store)
        for (const auto& [key, value] : engine.store->All()) {
            // Keeps the stored type visible in the JSON: an int 5 is written as 5 and a string "5"
            // keeps its quotes.
            switch (value.type) {
                case StoredType::Int: stored[key] = value.intValue; break;
                case StoredType::Float: stored[key] = value.floatValue; break;
                case StoredType::String: stored[key] = value.stringValue; break;
            }
        }
    d["store"] = stored;
    json widgets = json::object();
    if (scene)
        if (UiSystem* ui = scene->FindSystem<UiSystem>())
            for (const auto& w : ui->Visible()) {
                json entry = json{{"interactable", w.interactable}};
                if (w.isText) entry["text"] = w.text;
                // Keyed by name, so of several visible widgets with the same name only the last
                // one listed remains.
                widgets[w.name] = entry;
            }
    d["widgets"] = widgets;
    if (engine.haptics) d["hapticPulses"] = engine.haptics->pulses;
    DumpOptionsAndPanel(engine, d);
    return d;
}
}  // namespace DebugCommands
