/*
 * Builds the debug panel's widgets in code and connects them to a DebugPanel component. A table of
 * entries fills a grid cell by cell, followed by one button per reward kind and the delete button;
 * a running counter gives each its place. Buttons with words go to AddCommand and run a debug
 * command, the others go to AddAction. The template list must be filled before StepTemplate writes
 * the first label, and the panel and its delete question are left hidden until DebugPanel shows
 * them.
 */
#include "game/debug/DebugPanelScene.h"

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/UiBuild.h"
#include "game/bonus/GameAdsManager.h"
#include "game/debug/DebugPanel.h"
#include "game/scenes/GameContent.h"
#include "game/ui/Palette.h"

namespace {
using Words = std::vector<std::string>;
// Changing the column count also means changing the 1.0f in Cell, which is the middle column's
// index.
constexpr int kColumns = 3;
constexpr float kCellWidth = 300, kCellHeight = 96, kGap = 16, kGridTop = 250;

// The button in grid cell `index` of the card (rows of three).
Button* Cell(GameObject* card, const std::string& name, const std::string& label, int index, glm::vec4 colour) {
    // Index 10 is column 1, row 3: x is 0 and y is 250 + 3 * 112 + 48 = 634. Columns 0 and 2 sit
    // at -316 and 316.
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

}  // namespace

void BuildDebugPanel(Scene& scene, const GameContent& content) {
    Canvas* canvas = UiBuild::MakeCanvas(scene, "DebugCanvas", 1000);
    // The component sits on the canvas object, not on the panel it hides, so its own object stays
    // active and Update can go on watching for the opening gestures.
    auto* debug = canvas->gameObject->AddComponent<DebugPanel>();
    // The < and > buttons step through the list in this order and wrap at the ends: one step back
    // from the first template lands on FlyBonus.
    for (const PreyTemplate& t : content.food.templates) debug->spawnTemplates.push_back(t.name);
    for (const MiniBossTemplate& t : content.miniBosses.templates) debug->spawnTemplates.push_back(t.name);
    debug->spawnTemplates.push_back("PirateChest");
    debug->spawnTemplates.push_back("FlyBonus");

    Image* dim = UiBuild::Panel(canvas->gameObject, "DebugPanel", {0, 0}, {1, 1}, Palette::kDim);
    // The card and the delete question both hang under this one object, so switching it hides them
    // together.
    debug->panel = dim->gameObject;
    GameObject* card = UiBuild::Panel(dim->gameObject, "DebugPanelCard", {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::kCard, {0, 0},
                                      {1020, 1780}, 40)
                           ->gameObject;
    RectTransform* title = UiBuild::Rect(card, "DebugPanelTitle", {0, 0}, {1, 0}, {0, 40}, {-60, 90}, {0.5f, 0});
    UiBuild::Label(title->gameObject, "DebugPanelTitleText", "DEBUG", 64, Palette::kInk)->bold = true;
    RectTransform* status = UiBuild::Rect(card, "DebugPanelStatus", {0, 0}, {1, 0}, {0, 140}, {-60, 80}, {0.5f, 0});
    debug->statusText = UiBuild::Label(status->gameObject, "DebugPanelStatusText", "", 34, Palette::kInkSoft);
    debug->statusText->autoShrink = true;
    // This hint is only on the label: status() stays empty until RunCommand stores the first
    // result.
    debug->statusText->text = "Each button runs the debug command of the same name";

    int cell = 0;
    using Then = DebugPanel::Then;
    using Action = DebugPanel::Action;
    // Empty words mark a panel button that uses action; with words, action is ignored. by is the
    // step for LevelPlus and SizePlus and the last word for SpawnTemplate, so 6 gives "spawn", the
    // template's name and "6".
    struct Entry {
        const char* name;
        const char* label;
        Words words;
        Then then;
        int by;
        glm::vec4 colour;
        Action action = Action::Close;  // what a button without words does
    };
    // The position in the table sets the cell. The nine entries before the spawn group fill rows 0
    // to 2, so <, the spawn button and > share row 3; a single entry added before them would split
    // the group over two rows.
    const Entry entries[] = {
        {"DebugCoinsButton", "+1,000 coins", {"money", "1000"}, Then::Nothing, 0, Palette::kAction},
        {"DebugGemsButton", "+100 gems", {"gems", "100"}, Then::Nothing, 0, Palette::kAction},
        {"DebugLevelButton", "Level +1", {"level"}, Then::LevelPlus, 1, Palette::kAction},
        {"DebugSizeButton", "Size +1", {"attribute", "Size"}, Then::SizePlus, 1, Palette::kAction},
        {"DebugSizeTenButton", "Size +10", {"attribute", "Size"}, Then::SizePlus, 10, Palette::kAction},
        {"DebugBossReadyButton", "Boss ready", {"boss", "ready"}, Then::Nothing, 0, Palette::kAction},
        {"DebugMiniBossReadyButton", "Mini-boss ready", {"miniboss", "ready"}, Then::Nothing, 0, Palette::kAction},
        {"DebugVipPopupButton", "VIP popup", {"bonus", "popup", "vip"}, Then::Nothing, 0, Palette::kAction},
        {"DebugSharknadoMeterButton", "Sharknado full", {"bonus", "meter", "full"}, Then::Nothing, 0, Palette::kAction},
        {"DebugSpawnPrevButton", "<", {}, Then::Nothing, 0, Palette::kLink, Action::PreviousTemplate},
        {"DebugSpawnButton", "", {"spawn"}, Then::SpawnTemplate, 6, Palette::kAction},
        {"DebugSpawnNextButton", ">", {}, Then::Nothing, 0, Palette::kLink, Action::NextTemplate},
        {"DebugClockMinuteButton", "Clock +1 min", {"clock", "60"}, Then::Nothing, 0, Palette::kLink},
        {"DebugClockHourButton", "Clock +1 hour", {"clock", "3600"}, Then::Nothing, 0, Palette::kLink},
        {"DebugClockDayButton", "Clock +1 day", {"clock", "86400"}, Then::Nothing, 0, Palette::kLink},
        {"DebugStormOnButton", "Storm on", {"weather", "boss", "on"}, Then::Nothing, 0, Palette::kLink},
        {"DebugStormOffButton", "Storm off", {"weather", "boss", "off"}, Then::Nothing, 0, Palette::kLink},
        {"DebugRainButton", "Rain on", {"weather", "rain", "on"}, Then::Nothing, 0, Palette::kLink},
        {"DebugRainOffButton", "Rain off", {"weather", "rain", "off"}, Then::Nothing, 0, Palette::kLink},
    };
    for (const Entry& e : entries) {
        Button* b = Cell(card, e.name, e.label, cell++, e.colour);
        if (e.words.empty()) debug->AddAction(b, e.action);
        else debug->AddCommand(b, e.words, e.then, e.by);
        if (e.then == Then::SpawnTemplate)
            if (GameObject* label = b->gameObject->FindChild(std::string(e.name) + "Label")) debug->spawnText = label->GetComponent<Text>();
    }
    // A step of 0 keeps the index and only writes the label, which the table leaves empty. It
    // needs both spawnTemplates and spawnText set by now.
    debug->StepTemplate(0);

    // The table's 19 entries used cells 0 to 18, so the rewards start in cell 19, which is column
    // 1 of row 6. The reward's name serves both as the label and as the command's argument, so the
    // two cannot drift apart.
    for (int k = 0; k < GameAdsManager::kRewardKinds; k++) {
        const std::string kind = GameAdsManager::RewardName(static_cast<GameAdsManager::Reward>(k));
        debug->AddCommand(Cell(card, "DebugReward" + kind + "Button", kind, cell++, Palette::kSize), {"reward", kind});
    }

    // Deleting the save asks first; the answer sits over the panel.
    debug->AddAction(Cell(card, "DebugDeleteSaveButton", "Delete save", cell++, Palette::kStrength), Action::AskDelete);
    debug->AddAction(UiBuild::MakeButton(card, "DebugPanelCloseButton", "Close", {0.5f, 1}, {0, -50}, {420, 110},
                                         Palette::kHudPlate, 46),
                     Action::Close);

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
    debug->AddAction(no, Action::KeepSave);
    debug->AddCommand(yes, {"wipe"});
    // The question has its own switch: Open shows the panel but keeps the question hidden until
    // AskDelete.
    confirmDim->gameObject->SetActive(false);
    dim->gameObject->SetActive(false);
}
