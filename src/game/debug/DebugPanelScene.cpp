#include "game/debug/DebugPanelScene.h"

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/UiBuild.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/debug/DebugPanel.h"
#include "game/scenes/GameContent.h"
#include "game/ui/Palette.h"

namespace {
using Words = std::vector<std::string>;
constexpr int kColumns = 3;
constexpr float kCellWidth = 300, kCellHeight = 96, kGap = 16, kGridTop = 250;

// The button in grid cell `index` of the card (rows of three).
Button* Cell(GameObject* card, const std::string& name, const std::string& label, int index, glm::vec4 colour) {
    const int col = index % kColumns, row = index / kColumns;
    const float x = (static_cast<float>(col) - 1.0f) * (kCellWidth + kGap);
    const float y = kGridTop + static_cast<float>(row) * (kCellHeight + kGap) + kCellHeight * 0.5f;
    Button* b = UiBuild::MakeButton(card, name, label, {0.5f, 0}, {x, y}, {kCellWidth, kCellHeight}, colour, 36);
    // Long reward names shrink onto one line rather than break inside a word.
    if (GameObject* l = b->gameObject->FindChild(name + "Label"))
        if (Text* t = l->GetComponent<Text>()) {
            t->wrap = false;
            t->autoShrink = true;
        }
    return b;
}

int LevelNow() {
    GameCore* core = GameCore::instance;
    return core && core->levelManager ? core->levelManager->currentLVL : 0;
}
int SizeNow() {
    GameCore* core = GameCore::instance;
    return core && core->sizeAttribute ? core->sizeAttribute->currentLvl : 0;
}
}  // namespace

void BuildDebugPanel(Scene& scene, const GameContent& content) {
    Canvas* canvas = UiBuild::MakeCanvas(scene, "DebugCanvas", 1000);
    auto* debug = canvas->gameObject->AddComponent<DebugPanel>();
    for (const PreyTemplate& t : content.food.templates) debug->spawnTemplates.push_back(t.name);
    debug->spawnTemplates.push_back("PirateChest");
    debug->spawnTemplates.push_back("FlyBonus");

    Image* dim = UiBuild::Panel(canvas->gameObject, "DebugPanel", {0, 0}, {1, 1}, Palette::kDim);
    debug->panel = dim->gameObject;
    GameObject* card = UiBuild::Panel(dim->gameObject, "DebugPanelCard", {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::kCard, {0, 0},
                                      {1020, 1660}, 40)
                           ->gameObject;
    RectTransform* title = UiBuild::Rect(card, "DebugPanelTitle", {0, 0}, {1, 0}, {0, 40}, {-60, 90}, {0.5f, 0});
    UiBuild::Label(title->gameObject, "DebugPanelTitleText", "DEBUG", 64, Palette::kInk)->bold = true;
    RectTransform* status = UiBuild::Rect(card, "DebugPanelStatus", {0, 0}, {1, 0}, {0, 140}, {-60, 80}, {0.5f, 0});
    debug->statusText = UiBuild::Label(status->gameObject, "DebugPanelStatusText", "", 34, Palette::kInkSoft);
    debug->statusText->autoShrink = true;
    debug->statusText->text = "Each button runs the debug command of the same name";

    int cell = 0;
    auto command = [&](const std::string& name, const std::string& label, std::function<Words()> words,
                       glm::vec4 colour = Palette::kAction) {
        debug->AddCommand(Cell(card, name, label, cell++, colour), std::move(words));
    };
    command("DebugCoinsButton", "+1,000 coins", [] { return Words{"money", "1000"}; });
    command("DebugGemsButton", "+100 gems", [] { return Words{"gems", "100"}; });
    command("DebugLevelButton", "Level +1", [] { return Words{"level", std::to_string(LevelNow() + 1)}; });
    command("DebugSizeButton", "Size +1", [] { return Words{"attribute", "Size", std::to_string(SizeNow() + 1)}; });
    command("DebugSizeTenButton", "Size +10", [] { return Words{"attribute", "Size", std::to_string(SizeNow() + 10)}; });
    command("DebugBossReadyButton", "Boss ready", [] { return Words{"boss", "ready"}; });

    debug->AddAction(Cell(card, "DebugSpawnPrevButton", "<", cell++, Palette::kLink), [debug] { debug->StepTemplate(-1); });
    Button* spawn = Cell(card, "DebugSpawnButton", "", cell++, Palette::kAction);
    if (GameObject* label = spawn->gameObject->FindChild("DebugSpawnButtonLabel")) debug->spawnText = label->GetComponent<Text>();
    debug->AddCommand(spawn, [debug] { return Words{"spawn", debug->spawnTemplate(), "6"}; });
    debug->AddAction(Cell(card, "DebugSpawnNextButton", ">", cell++, Palette::kLink), [debug] { debug->StepTemplate(1); });
    debug->StepTemplate(0);

    command("DebugClockMinuteButton", "Clock +1 min", [] { return Words{"clock", "60"}; }, Palette::kLink);
    command("DebugClockHourButton", "Clock +1 hour", [] { return Words{"clock", "3600"}; }, Palette::kLink);
    command("DebugClockDayButton", "Clock +1 day", [] { return Words{"clock", "86400"}; }, Palette::kLink);
    command("DebugStormOnButton", "Storm on", [] { return Words{"weather", "boss", "on"}; }, Palette::kLink);
    command("DebugStormOffButton", "Storm off", [] { return Words{"weather", "boss", "off"}; }, Palette::kLink);
    command("DebugRainButton", "Rain on", [] { return Words{"weather", "rain", "on"}; }, Palette::kLink);
    command("DebugRainOffButton", "Rain off", [] { return Words{"weather", "rain", "off"}; }, Palette::kLink);

    for (int k = 0; k < GameAdsManager::kRewardKinds; k++) {
        const std::string kind = GameAdsManager::RewardName(static_cast<GameAdsManager::Reward>(k));
        command("DebugReward" + kind + "Button", kind, [kind] { return Words{"reward", kind}; }, Palette::kSize);
    }

    // Deleting the save asks first; the answer sits over the panel.
    Button* wipe = Cell(card, "DebugDeleteSaveButton", "Delete save", cell++, Palette::kStrength);
    Button* close = UiBuild::MakeButton(card, "DebugPanelCloseButton", "Close", {0.5f, 1}, {0, -50}, {420, 110},
                                        Palette::kHudPlate, 46);
    debug->AddAction(close, [debug] { debug->Close(); });

    Image* confirmDim = UiBuild::Panel(dim->gameObject, "DebugDeleteConfirm", {0, 0}, {1, 1}, Palette::kDim);
    debug->confirmDelete = confirmDim->gameObject;
    GameObject* ask = UiBuild::Panel(confirmDim->gameObject, "DebugDeleteConfirmCard", {0.5f, 0.5f}, {0.5f, 0.5f},
                                     Palette::kCard, {0, 0}, {860, 520}, 40)
                          ->gameObject;
    RectTransform* question = UiBuild::Rect(ask, "DebugDeleteQuestion", {0, 0}, {1, 0}, {0, 50}, {-80, 200}, {0.5f, 0});
    UiBuild::Label(question->gameObject, "DebugDeleteQuestionText",
                   "Delete the whole save and start again from the first launch?", 44, Palette::kInk);
    Button* yes = UiBuild::MakeButton(ask, "DebugDeleteConfirmButton", "Delete", {0.5f, 1}, {-200, -60}, {340, 120},
                                      Palette::kStrength, 46);
    Button* no = UiBuild::MakeButton(ask, "DebugDeleteCancelButton", "Keep it", {0.5f, 1}, {200, -60}, {340, 120},
                                     Palette::kAction, 46);
    GameObject* confirm = confirmDim->gameObject;
    debug->AddAction(wipe, [confirm] { confirm->SetActive(true); });
    debug->AddAction(no, [confirm] { confirm->SetActive(false); });
    debug->AddCommand(yes, [] { return Words{"wipe"}; });
    confirm->SetActive(false);
    dim->gameObject->SetActive(false);
}
