/*
 * Runs the mini-boss debug commands and writes the fights' state into the debug dump.
 * IsMiniBossDebugCommand decides whether the words belong here, and MiniBossDebugCommand then
 * carries them out on the fight manager and the active scene. Both reach the templates through the
 * manager held by GameCore, so without one a spawn is not recognised.
 */
#include "game/combat/MiniBossDebug.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"
#include "game/combat/MiniBossContent.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/combat/MiniBossScene.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/world/behaviours/MiniBossController.h"

namespace {
// The mini-boss templates the scene was built from.
const MiniBossContent* Templates() {
    // Null until a fight manager with content exists, so the result needs a test before use.
    const GameCore* core = GameCore::instance;
    return core && core->miniBossFightManager ? core->miniBossFightManager->content.get() : nullptr;
}

// The whole text must be a number: "12" passes, while "12x" stops at the x and fails. The empty
// text needs its own test, because strtof then ends at the terminator too. `out` is written even
// on failure.
bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

const char* ResultName(MiniBossResult r) {
    switch (r) {
        case MiniBossResult::WinDelay: return "winning";
        case MiniBossResult::WinOpen: return "won";
        case MiniBossResult::LoseDelay: return "losing";
        case MiniBossResult::LoseOpen: return "lost";
        case MiniBossResult::None: break;
    }
    return "idle";
}
}  // namespace

bool IsMiniBossDebugCommand(Engine&, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    if (words[0] == "miniboss") return true;
    // A spawn of an unknown name is not claimed, so the answer is false rather than an error.
    const MiniBossContent* c = words[0] == "spawn" && words.size() >= 2 ? Templates() : nullptr;
    return c && c->Find(words[1]);
}

std::string MiniBossDebugCommand(Engine& engine, const std::vector<std::string>& words) {
    GameCore* core = GameCore::instance;
    MiniBossFightManager* m = core ? core->miniBossFightManager : nullptr;
    Scene* scene = engine.ActiveScene();
    if (!m || !scene) return "debug " + words[0] + ": no mini-boss fights in this scene";
    if (words[0] == "spawn") {
        // The fifth word can only be "still", so a typo there is reported instead of giving a
        // patrolling creature.
        if (words.size() > 5 || (words.size() == 5 && words[4] != "still")) return "debug spawn needs TEMPLATE [AHEAD [X [still]]]";
        float ahead = 20, side = 0;
        if (words.size() >= 3 && !Number(words[2], ahead)) return "debug spawn: AHEAD must be a number";
        if (words.size() >= 4 && !Number(words[3], side)) return "debug spawn: X must be a number";
        PlayerController* player = core->playerController;
        if (!player || !player->shark) return "debug spawn: the shark is not swimming";
        // Find has to succeed here, which holds for words that IsMiniBossDebugCommand accepted.
        // The template is copied so that "still" changes this one creature and not the shared
        // content.
        MiniBossTemplate t = *Templates()->Find(words[1]);
        if (words.size() == 5) t.bStatic = true;
        // Forward is +z: with the defaults the creature appears 20 units ahead in the shark's own
        // lane.
        glm::vec3 at = player->shark->transform.position() + glm::vec3(side, 0, ahead);
        const int level = core->sizeAttribute ? core->sizeAttribute->currentLvl : 0;
        MakeMiniBoss(*scene, *Templates(), t, nullptr, at, level);
        return "";
    }
    if (words.size() == 2 && words[1] == "ready") {
        m->bReadyToSpawn = true;
        return "";
    }
    float amount = 0;
    if (words.size() == 3 && words[1] == "damage" && Number(words[2], amount)) {
        // Reaches creatures outside the fight as well, so one call can bring several kills to
        // OnBossDie.
        for (MiniBossController* c : scene->FindComponents<MiniBossController>()) c->ApplyDamage(amount);
        return "";
    }
    return "debug miniboss needs ready or damage N";
}

void DumpMiniBoss(Scene& scene, nlohmann::json& out) {
    const MiniBossFightManager* m = scene.FindComponent<MiniBossFightManager>();
    // Without a manager the dump gets no "miniBoss" entry at all.
    if (!m) return;
    using nlohmann::json;
    json live = json::array();
    for (const MiniBossController* c : scene.FindComponents<MiniBossController>()) {
        const glm::vec3 p = c->transform().position();
        json one = json::object();
        one["name"] = c->gameObject->name;
        one["health"] = c->health;
        one["maxHealth"] = c->maxHealth;
        one["dead"] = c->bDeath;
        one["escaped"] = c->bFailed;
        one["at"] = json::array({p.x, p.y, p.z});
        live.push_back(one);
    }
    const MiniBossController* b = m->boss.Get();
    json d = json::object();
    d["live"] = live;
    // The result is looked up only when no fight runs; "idle" means neither a fight nor a result
    // is pending.
    d["state"] = m->bStarted ? "fighting" : ResultName(m->result());
    d["timer"] = m->timerFight;
    d["meter"] = m->currentV;
    d["biteEvery"] = m->timeToAttack;
    // Null tells "no opponent" apart from an opponent at 0 health.
    d["health"] = b ? json(b->health) : json(nullptr);
    d["readyToSpawn"] = m->bReadyToSpawn;
    d["spawnClock"] = m->t;
    d["spawnTime"] = m->spawnTime;
    json reward = json::object();
    reward["coins"] = m->coinAmount;
    reward["gems"] = m->diamondsAmount;
    reward["exp"] = m->expAmount;
    d["reward"] = reward;
    out["miniBoss"] = d;
}
