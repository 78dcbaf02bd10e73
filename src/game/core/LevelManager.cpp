/*
 * Keeps the level and score, fills the level bar and takes the level-up window from opening to
 * payout. Update compares the score with the threshold each frame and shows the button; clicking
 * it fixes the bonus and sets pending. The window then ends through the plain close or the
 * multiplied collect, and both check pending before they reach LvlUp, which clears it, so one
 * opening pays once. Wake reads level and score from the key-value store, and Save writes the two
 * together.
 */
#include "game/core/LevelManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/PopupDrawManagerUI.h"

namespace {
// Calls SetActive only on a real change, so Update can ask for the same state every frame; a null
// button is skipped.
void SetShown(Button* b, bool shown) {
    if (b && b->gameObject->activeSelf() != shown) b->gameObject->SetActive(shown);
}
}  // namespace

void LevelManager::Wake() {
    Load();
    t = 0;
    SetShown(closeWindowButton, false);
    if (lvlUpButton) lvlUpClick = lvlUpButton->OnClick.Subscribe(this, [this] { OnLvlUpButtonClick(); });
    if (closeWindowButton) closeClick = closeWindowButton->OnClick.Subscribe(this, [this] { OnCloseWindowButtonClick(); });
    if (collectRewardBonusButton)
        collectClick = collectRewardBonusButton->OnClick.Subscribe(this, [this] { OnCollectRewardBonusButtonClick(); });
    if (collectFreeRewardBonusButton)
        freeClick = collectFreeRewardBonusButton->OnClick.Subscribe(this, [this] { OnCollectRewardBonusButtonClick(); });
    ShowLevelText();
}

void LevelManager::Update() {
    SetShown(collectRewardBonusButton, !bTutorial);
    SetShown(collectFreeRewardBonusButton, bTutorial);
    if (bShow) {
        // The timer stops once it has passed timeCloseDelay, and the close button appears on the
        // following frame. OnLvlUpButtonClick sets it back to 0 for each opening.
        if (t <= timeCloseDelay) t += time().deltaTime;
        else SetShown(closeWindowButton, true);
    }
    scoreToNextLvlUp = Threshold(currentLVL);
    if (lvlBar) {
        if (lvlBarHorizontal) {
            // The bar's rect is looked up once, not every frame.
            if (barRect.Get() == nullptr || barRectOf.Get() != lvlBar) {
                // Keeping the bar beside its rect makes a newly assigned lvlBar trigger a fresh
                // lookup.
                barRectOf = Handle<Image>(lvlBar);
                barRect = Handle<RectTransform>(lvlBar->rectTransform());
            }
            if (RectTransform* r = barRect.Get()) r->anchorMax.x = BarFill();
        } else {
            lvlBar->fillAmount = BarFill();
        }
    }
    bLevelUpReady = score >= scoreToNextLvlUp;
    SetShown(lvlUpButton, bLevelUpReady);
}

float LevelManager::BarFill() const {
    const float threshold = Threshold(currentLVL);
    // Written as a negation so that a NaN threshold also lands here, which a plain "<= 0" test
    // would let through.
    if (!(threshold > 0)) {
        if (!warnedThreshold) {
            Log::Warning("level: threshold %g at level %d is not positive; the bar shows full", threshold, currentLVL);
            warnedThreshold = true;
        }
        return 1;
    }
    const float fill = score / threshold;
    // The score can pass the threshold while the button waits: with the default fields level 2
    // needs 20, so a score of 30 gives 1.5 and is drawn as 1.
    return fill < 0 ? 0 : (fill > 1 ? 1 : fill);
}

int LevelManager::BonusForPrice(int highestPrice) {
    // Ties go to the even number in the default rounding mode: 125 gives 62.5 and pays 62, 127
    // gives 63.5 and pays 64. Prices under 100 end at the floor of 50.
    const double half = std::nearbyint(static_cast<double>(highestPrice) / 2.0);
    return half < 50 ? 50 : static_cast<int>(half);
}

void LevelManager::Save() {
    engine().store->SetInt("LVL", currentLVL);
    engine().store->SetFloat("LVL_SCORE", score);
}

void LevelManager::Load() {
    currentLVL = engine().store->GetInt("LVL");
    score = engine().store->GetFloat("LVL_SCORE");
    scoreToNextLvlUp = Threshold(currentLVL);
    isLoaded = true;
    SetShown(lvlUpButton, false);
}

void LevelManager::OnLvlUpButtonClick() {
    t = 0;
    SetShown(closeWindowButton, false);
    GameCore* core = GameCore::instance;
    lvlupMoneyBonus = BonusForPrice(core ? core->GetHighUpgrageAttributePrice() : 0);
    // Widened to 64 bits because the int product could overflow. Collect3XLevelBonus repeats this
    // formula, so change both together or the label will differ from the payout.
    const int potential = GameCore::Saturate(static_cast<int64_t>(lvlupMoneyBonus) * AdLevelUpRewardMultiplier);
    if (lvlupBonus) lvlupBonus->text = "+" + MoneyConvertor::Convert(lvlupMoneyBonus);
    for (Text* p : {potentialLvlUpReward, potentialLvlUpRewardTutorial})
        if (p) p->text = "+" + MoneyConvertor::Convert(potential);
    if (lvlUpWindowObject) lvlUpWindowObject->ShowWindow();
    bShow = true;
    pending = true;
    if (SFXManager::instance) SFXManager::instance->PlayLevelUpSound();
}

void LevelManager::OnCloseWindowButtonClick() {
    // LvlUp clears pending, so a second click after the payout does nothing.
    if (!pending) return;
    bShow = false;
    CloseLevelWindow();
    LvlUp();
}

void LevelManager::OnCollectRewardBonusButtonClick() {
    if (!bTutorial) {
        if (GameAdsManager::instance) {
            GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::LevelUp);
        } else {
            Log::Warning("level: no reward dispatcher in the scene; granting the multiplied bonus directly");
            Collect3XLevelBonus();
        }
    }
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    if (SFXManager::instance) SFXManager::instance->PlayUIClickSound();
}

void LevelManager::Collect3XLevelBonus() {
    if (!pending) {
        Log::Warning("level: the multiplied bonus was asked for with no level-up window open; nothing paid");
        return;
    }
    // The product replaces the plain bonus because LvlUp pays whatever this field holds. The
    // factor is the multiplier field, 6 by default: 50 becomes 300.
    lvlupMoneyBonus = GameCore::Saturate(static_cast<int64_t>(lvlupMoneyBonus) * AdLevelUpRewardMultiplier);
    bShow = false;
    CloseLevelWindow();
    LvlUp();
}

void LevelManager::CloseLevelWindow() {
    if (!lvlUpWindowObject) return;
    lvlUpWindowObject->CloseWhenIdle();  // a window still growing closes once it has grown
}

void LevelManager::LvlUp() {
    pending = false;
    // Stops at the largest int, where adding one would overflow.
    if (currentLVL < INT32_MAX) currentLVL += 1;
    score = 0;
    scoreToNextLvlUp = Threshold(currentLVL);
    GameCore* core = GameCore::instance;
    // Without the popup manager the sum is cut to a multiple of 12, so a bonus of 50 adds 48.
    if (core && core->popupDrawManager) core->popupDrawManager->CreatePileOfCoins({0, 0, 0}, lvlupMoneyBonus);
    else if (core) core->AddMoney(static_cast<int64_t>(lvlupMoneyBonus / 12) * 12);  // no burst to show: the same sum
    SetShown(lvlUpButton, false);
    // Listeners already see the new level, a zero score and the new threshold, but the store is
    // written only at the end.
    OnLevelUp.Invoke();
    ShowLevelText();
    if (coinBlastEffect) coinBlastEffect->Play();
    Save();
}

void LevelManager::SetLevel(int level) {
    // The score is kept, so the next Update may show the level-up button at once if the new
    // threshold is lower.
    currentLVL = level;
    scoreToNextLvlUp = Threshold(currentLVL);
    Save();
    ShowLevelText();
}

void LevelManager::ShowLevelText() {
    // Widened before adding one, since the level may be the largest int.
    if (lvlText) lvlText->text = "Lvl " + std::to_string(static_cast<int64_t>(currentLVL) + 1);
}
