#pragma once
// One upgradable attribute of the shark (size, speed or strength): a stored level, a price curve,
// and its upgrade button on the main screen.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class ParticleSystem;
class Text;

class GameAttribute : public Component {
public:
    bool isLoaded = false;
    std::string attributeName;  // the stored key of the level, and the first word of the upgrade text
    int currentLvl = 0;
    int currentPrice = 0;
    int upgradeAmount = 1;
    Curve priceCurve;  // price of the next upgrade by level
    GameObject* upgradePopupRoot = nullptr;  // the upgrade text rises from its centre
    Text* lvl_text = nullptr;
    Text* price_text = nullptr;
    Button* upgrade_button = nullptr;
    GameObject* arrowUpgrade = nullptr;
    ParticleSystem* particleEffect = nullptr;
    Event<> OnUpgrade;

    GameAttribute() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override { UpdateStats(); }
    void Update() override;

    // The curve at the current level, rounded half to even, held inside the int range. Asked by every
    // button every frame: the kept answer is checked here, where the caller's code can take it in.
    int CalculatePriceToUpgrade() const {
        const std::vector<Keyframe>& keys = priceCurve.keys;
        if (priced && pricedLvl == currentLvl && pricedKeys.size() == keys.size() &&
            (keys.empty() || std::memcmp(pricedKeys.data(), keys.data(), keys.size() * sizeof(Keyframe)) == 0))
            return pricedValue;
        return Reprice();
    }
    // The same, read from the curve every time (CalculatePriceToUpgrade keeps its last answer).
    int PriceFromCurve() const;
    bool bEnoughMoneyToUpgrade() const;
    // The player's tap: buys only when the wallet holds the price right now.
    void OnButtonClick();
    // One purchase; it does not look at the wallet (the tap does).
    void Lvlup();
    void UpdateStats();
    void Load();
    void Save();
    // Sets the level and stores it without refreshing anything else (the prestige reset).
    void ResetLevel(int lvl);

private:
    int Reprice() const;
    Subscription click;
    // The last price worked out and the level and curve (bit for bit) it came from: the button asks
    // every frame, and the curve is only read again once either of them changed.
    mutable std::vector<Keyframe> pricedKeys;
    mutable int pricedLvl = 0;
    mutable int pricedValue = 0;
    mutable bool priced = false;
};
