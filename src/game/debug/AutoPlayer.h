#pragma once
// A player bot for tests, benchmarks and the balance report. It steers toward the nearest edible
// prey and around prey too big to eat, chases a summoned boss boat and taps through its fight, and
// every quarter second it looks at the buttons and follows its rules (see kRules in the .cpp), the
// first rule that acts taking the look. It plays through the same finger and button paths a
// person uses. Its profile says whether it takes the reward offers or always picks the free way.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BalanceRecorder;

class AutoPlayer : public Component {
public:
    // Plain is --autoplay without a profile: it takes the level-up offer only and never prestiges,
    // so its progress only grows (what the soak and determinism tests and the benchmarks play).
    // The balance report plays the other two.
    enum class Profile { Plain, TakesOffers, TakesNoOffers };

    float decisionInterval = 0.25f;  // seconds between looks at the buttons
    float lookAhead = 70;            // how far ahead it picks prey
    float reactionTime = 0.1f;       // seconds between choices of prey, like a person's glance
    Profile profile = Profile::Plain;
    // Prestige once a prestige would add at least this share of the multiplier in force.
    float prestigeGain = 1.0f;
    BalanceRecorder* recorder = nullptr;  // books the coins earned and spent, when set

    // What it did, for the summary.
    long coinsEarned = 0;
    int upgradesBought = 0;
    int levelUps = 0;
    int bossesWon = 0;
    int miniBossesWon = 0;
    int sharksBought = 0;
    int abilitiesUsed = 0;
    int chestsOpened = 0;
    int offersTaken = 0;
    std::map<std::string, int> acts;  // looks taken by each rule, by its name

    AutoPlayer() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;

private:
    // One system's rule: acts (taps) and says so, or leaves the look to the next rule.
    struct Rule { const char* name; bool (AutoPlayer::*act)(); };
    static const Rule kRules[];

    bool TakeLevelUp();
    bool FightBoss();
    bool AnswerMiniBoss();
    bool AnswerBonusPopups();
    bool AnswerSkyBonus();
    bool CollectReturnReward();
    bool OpenChests();
    bool UseAbilities();
    bool TakeDoubleMoney();
    bool BuySharks();
    bool Prestige();
    bool BuyUpgrade();

    bool Offers() const { return profile == Profile::TakesOffers; }
    // Taps the offer when the profile takes offers and it is there, else the free way.
    bool TapOfferOr(const char* offer, const char* free);
    bool TryTap(const char* name);
    bool TapWidget(GameObject* widget);
    bool Shown(const char* name);
    GameObject* Widget(const char* name);

    void Steer();
    void TapBossFight();
    void ChooseTarget();
    bool ChaseBoss(float& wantX);

    std::map<std::string, Handle<GameObject>> buttons;  // found once by name
    Subscription moneyChanged;
    int lastMoney = 0;
    struct Danger { float x, size; };
    std::vector<Danger> dangers;  // prey too big to bite near ahead, kept from look to look

    glm::vec2 finger{0, 0};
    glm::vec2 want{0, -0.35f};  // where it steers the pointer (x, y)
    float chooseClock = 1e9f;
    bool touching = false;
    float buttonClock = 0;
    long fightFrames = 0;
    double shopAgainAt = 0;  // game time before which the shop is not opened again
};
