#pragma once
// Every extra-reward offer of the game goes through here: a caller names the reward and it is granted
// at once, in the same call, by the subsystem that owns it. Owners register their grant per kind; a
// kind with no owner yet logs and grants nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class GameAdsManager : public Component {
public:
    enum class Reward : int32_t {
        Profit2x = 0,
        LevelUp = 1,
        OfflineReturn = 2,
        FlyBonus = 3,
        PirateChestBonus = 4,
        Sharknado = 5,
        BossReward = 6,
        Snakerush = 7,
        Snakepump = 8,
        LaserEye = 9,
        SnakeGrow = 10,
        SnakeFireBreath = 11,
        VIPBonus = 12,
    };
    static constexpr int kRewardKinds = 13;

    static GameAdsManager* instance;
    Reward rewardType = Reward::Profit2x;  // the offer taken last

    void Wake() override;
    void OnRemoved() override;
    ~GameAdsManager() override;  // a scene dropped without a word (a crash) still lets go of the instance

    // Takes the offer: when this returns, the reward has been granted.
    void ShowRewardVideo(Reward type);
    // Grants whatever rewardType holds.
    void RewardPlayer();

    // The owner of a kind plugs its grant in here from its Start (the dispatcher is set up on wake),
    // e.g. the double-money timer registers Profit2x; the grant is dropped once `owner` is gone.
    // Replaces an earlier grant of the kind.
    void SetGrant(Reward kind, const Component* owner, std::function<void()> grant);
    bool HasGrant(Reward kind) const;
    static const char* RewardName(Reward kind);
    // The kind of that name (as RewardName spells it); false when there is none.
    static bool RewardByName(const std::string& name, Reward& kind);

private:
    struct Grant {
        LifeToken owner;  // empty: lives as long as the dispatcher
        bool owned = false;
        std::function<void()> grant;
    };
    std::array<Grant, kRewardKinds> grants;
};
