/*
 * Keeps one grant callback per reward kind in a table indexed by the enum value, and runs it in
 * the same call that takes the offer. Wake publishes the instance, so owners can register from
 * their Start. ShowRewardVideo stores the kind and RewardPlayer looks it up, refusing an unknown
 * kind, an empty slot or a grant whose owner is gone.
 */
#include "game/bonus/GameAdsManager.h"

#include "engine/core/Log.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"

GameAdsManager* GameAdsManager::instance = nullptr;

namespace {
// Indexed by the enum's value, so the order must follow Reward exactly; RewardByName turns a
// position here straight back into a kind.
constexpr const char* kNames[GameAdsManager::kRewardKinds] = {
    "Profit2x", "LevelUp",  "OfflineReturn", "FlyBonus",  "PirateChestBonus", "Sharknado",       "BossReward",
    "Snakerush", "Snakepump", "LaserEye",     "SnakeGrow", "SnakeFireBreath",  "VIPBonus"};

int IndexOf(GameAdsManager::Reward kind) { return static_cast<int>(kind); }
bool Known(GameAdsManager::Reward kind) { return IndexOf(kind) >= 0 && IndexOf(kind) < GameAdsManager::kRewardKinds; }
}  // namespace

const char* GameAdsManager::RewardName(Reward kind) { return Known(kind) ? kNames[IndexOf(kind)] : "unknown"; }

bool GameAdsManager::RewardByName(const std::string& name, Reward& kind) {
    for (int i = 0; i < kRewardKinds; i++)
        if (name == kNames[i]) {
            kind = static_cast<Reward>(i);
            return true;
        }
    return false;
}

void GameAdsManager::Wake() {
    instance = this;
    // The level-up bonus is reached through the core at grant time, so a rebuilt level manager still gets it.
    SetGrant(Reward::LevelUp, nullptr, [] {
        GameCore* core = GameCore::instance;
        if (core && core->levelManager) core->levelManager->Collect3XLevelBonus();
        else Log::Warning("rewards: LevelUp taken but the scene has no level manager; nothing granted");
    });
}

void GameAdsManager::OnRemoved() {
    // Cleared only if it still points here, so removing an old dispatcher does not unhook one that
    // woke after it.
    if (instance == this) instance = nullptr;
}

GameAdsManager::~GameAdsManager() {
    if (instance == this) instance = nullptr;
}

void GameAdsManager::ShowRewardVideo(Reward type) {
    rewardType = type;
    RewardPlayer();
}

void GameAdsManager::RewardPlayer() {
    if (!Known(rewardType)) {
        Log::Warning("rewards: reward kind %d is not one of the game's; nothing granted", IndexOf(rewardType));
        return;
    }
    const Grant& g = grants[IndexOf(rewardType)];
    // A grant registered without an owner skips the life check. For an owned one, the callback may
    // hold a pointer to its owner, so it must not run after the owner's end.
    const bool ownerGone = g.owned && (!g.owner || !g.owner->alive);
    if (!g.grant || ownerGone) {
        Log::Warning("rewards: %s has no owner in this scene yet; nothing granted", RewardName(rewardType));
        return;
    }
    g.grant();
}

void GameAdsManager::SetGrant(Reward kind, const Component* owner, std::function<void()> grant) {
    if (!Known(kind)) {
        Log::Warning("rewards: cannot register reward kind %d; it is not one of the game's", IndexOf(kind));
        return;
    }
    Grant& g = grants[IndexOf(kind)];
    // Remembered apart from the token, so an empty token on an owned grant counts as gone, not as
    // ownerless.
    g.owned = owner != nullptr;
    g.owner = owner ? owner->Life() : LifeToken{};
    g.grant = std::move(grant);
}

bool GameAdsManager::HasGrant(Reward kind) const {
    if (!Known(kind)) return false;
    const Grant& g = grants[IndexOf(kind)];
    return g.grant && !(g.owned && (!g.owner || !g.owner->alive));
}
