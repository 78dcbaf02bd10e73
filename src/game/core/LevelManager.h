#pragma once
// The shark's experience score and level. Eating fills the score; at the threshold the level-up
// button shows, and its window pays a coin bonus (plainly, or multiplied through the reward offer).
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameWindowObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;

class LevelManager : public Component {
public:
    Text* lvlText = nullptr;  // "Lvl " + (currentLVL + 1)
    Image* lvlBar = nullptr;  // fill = score / scoreToNextLvlUp
    bool lvlBarHorizontal = false;  // the bar fills left to right by its width instead of turning round
    float score = 0;
    bool bShow = false;        // the window is open and its close-button timer runs
    bool bLevelUpReady = false;
    float t = 0;
    float timeCloseDelay = 3;
    float defaultScoreAmount = 10;  // threshold at level 0
    int AdLevelUpRewardMultiplier = 6;
    float scoreToNextLvlUp = 0;
    float scoreAddPerLvl = 5;  // threshold increase per level
    int currentLVL = 0;
    Button* lvlUpButton = nullptr;
    Button* closeWindowButton = nullptr;
    Button* collectRewardBonusButton = nullptr;
    Button* collectFreeRewardBonusButton = nullptr;
    GameWindowObject* lvlUpWindowObject = nullptr;
    int lvlupMoneyBonus = 0;
    ParticleSystem* coinBlastEffect = nullptr;
    Text* lvlupBonus = nullptr;
    Text* potentialLvlUpReward = nullptr;
    Text* potentialLvlUpRewardTutorial = nullptr;
    bool bTutorial = false;
    bool isLoaded = false;
    Event<> OnLevelUp;

    LevelManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    float Threshold(int lvl) const { return defaultScoreAmount + scoreAddPerLvl * static_cast<float>(lvl); }
    float scoreProperty() const { return score; }
    void SetScoreProperty(float value) {
        score = value;
        Save();
    }
    void Save();
    void Load();
    bool bLvlUpReady() const { return score >= scoreToNextLvlUp; }
    float GetPrecentOfLevel(float precent) const { return Threshold(currentLVL) * precent; }
    // The bar's share: a threshold of 0 or less counts as reached, never a division by zero.
    float BarFill() const;
    // The plain bonus the window offers for a highest next-upgrade price.
    static int BonusForPrice(int highestPrice);

    void OnLvlUpButtonClick();
    void OnCloseWindowButtonClick();
    void OnCollectRewardBonusButtonClick();
    void Collect3XLevelBonus();
    void LvlUp();
    // Puts the shark at that level (the debug panel): saved, and the badge says it at once.
    void SetLevel(int level);

    // A level-up window is open and has not paid yet.
    bool bonusPending() const { return pending; }

private:
    void ShowLevelText();
    void CloseLevelWindow();
    bool pending = false;         // the window's bonus is still to be paid; it pays once
    mutable bool warnedThreshold = false;  // the bad threshold is logged once, not each frame
    Subscription lvlUpClick, closeClick, collectClick, freeClick;
    Handle<Image> barRectOf;           // the bar whose rect is held below
    Handle<RectTransform> barRect;
};
