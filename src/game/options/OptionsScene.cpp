/*
 * Builds the options window and the HUD button that opens it, after handing the debug panel to its
 * own builder. One PlayerSettings, with the steering default taken from the player content, is
 * copied into both the launcher, which applies the stored options at scene start, and the window,
 * which edits them. The window is left hidden, and the launcher gets the button and the panel
 * last. Both components subscribe to their controls in Wake, so the pointers set here must be in
 * place before they wake.
 */
#include "game/options/OptionsScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiBuild.h"
#include "game/core/GameCore.h"
#include "game/debug/DebugPanelScene.h"
#include "game/options/OptionsWindow.h"
#include "game/options/OptionsLauncher.h"
#include "game/scenes/GameContent.h"
#include "game/ui/Hud.h"
#include "game/ui/Palette.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// A titled slider row: the label above, the slider across the card.
Slider* SliderRow(GameObject* card, const std::string& name, const std::string& label, float top, const SliderRange& range,
                  float value) {
    // The row is 150 high, with a 60 high title and the slider at 90. The callers place rows at
    // 300, 470 and 640, a step of 170 that leaves 20 between them.
    RectTransform* row = UiBuild::Rect(card, name + "Row", {0, 0}, {1, 0}, {0, top}, {-120, 150}, {0.5f, 0});
    RectTransform* title = UiBuild::Rect(row->gameObject, name + "Title", {0, 0}, {1, 0}, {0, 0}, {0, 60}, {0.5f, 0});
    UiBuild::Label(title->gameObject, name + "TitleText", label, 46, Palette::kInk, TextAlign::Left);
    return UiBuild::MakeSlider(row->gameObject, name, {0.5f, 0}, {0, 90}, {640, 44}, range.minValue, range.maxValue, value);
}

// A gear: four crossed bars for the teeth, a ring and a hub.
void GearIcon(GameObject* parent, const std::string& name, float side) {
    // Each bar runs through the centre and so makes two teeth: four bars at 0, 45, 90 and 135
    // degrees give eight. For a side of 70 a bar is 16.8 by 70, the ring 54.6 across and the hub
    // 23.8.
    for (int i = 0; i < 4; i++)
        HudArt::Block(parent, name + "Tooth" + std::to_string(i), {0, 0}, {side * 0.24f, side}, Palette::kWhite, side * 0.05f,
                      45.0f * static_cast<float>(i));
    HudArt::Dot(parent, name + "Ring", kCentre, {0, 0}, side * 0.78f, Palette::kWhite);
    // The hub has the same colour as the button's plate, so it looks like a hole through the white
    // gear.
    HudArt::Dot(parent, name + "Hub", kCentre, {0, 0}, side * 0.34f, Palette::kHudPlate);
}
}  // namespace

void BuildOptionsAndDebugPanel(Scene& scene, GameCore* core, const GameContent& content) {
    // Comes before the HUD check, so the debug panel is built even when the options window cannot
    // be.
    BuildDebugPanel(scene, content);
    if (!core || !core->mainCanvas) {
        Log::Error("options: no HUD to put the options button on; no options window");
        return;
    }
    GameObject* canvas = core->mainCanvas;
    PlayerSettings settings;
    // Must be set before the copies below are taken. Without it a player who never moved the
    // steering slider would get the default of 10 instead of the content's swipeMulti.
    settings.defaultSensitivity = content.player.swipeMulti;
    auto* launcher = scene.CreateObject("OptionsControllers")->AddComponent<OptionsLauncher>();
    launcher->settings = settings;

    Image* dim = UiBuild::Panel(canvas, "OptionsWindow", {0, 0}, {1, 1}, Palette::kDim);
    auto* window = dim->gameObject->AddComponent<OptionsWindow>();
    window->settings = settings;
    window->privacyPolicyAddress = content.privacyPolicyAddress;
    GameObject* card = UiBuild::Panel(dim->gameObject, "OptionsCard", kCentre, kCentre, Palette::kCard, {0, 0}, {860, 1180}, 56)
                           ->gameObject;
    Image* ribbon = UiBuild::Panel(card, "OptionsRibbon", {0.5f, 0}, {0.5f, 0}, Palette::kLink, {0, -50}, {560, 130}, 65);
    UiBuild::Label(ribbon->gameObject, "OptionsTitle", "OPTIONS", 66, Palette::kWhite)->bold = true;

    window->disableVibrationButton = UiBuild::MakeButton(card, "VibrationButton", "Disable vibration", {0.5f, 0}, {0, 130},
                                                         {640, 130}, Palette::kAction, 50);
    // The label is found by the button's name with "Label" added. If it is not there,
    // vibrationText stays null and the window leaves the text alone.
    if (GameObject* label = window->disableVibrationButton->gameObject->FindChild("VibrationButtonLabel"))
        window->vibrationText = label->GetComponent<Text>();
    const MenuContent& m = content.menus;
    // The defaults are just starting positions; OnEnable replaces them with the stored values when
    // the panel is shown.
    window->soundSlider = SliderRow(card, "SoundSlider", "Sound effects", 300, m.effectsVolume, settings.defaultSound);
    window->musicSlider = SliderRow(card, "MusicSlider", "Music", 470, m.musicVolume, settings.defaultMusic);
    window->sensitivitySlider = SliderRow(card, "SensitivitySlider", "Steering", 640, m.sensitivity, settings.defaultSensitivity);
    window->privacyPolicyButton = UiBuild::MakeButton(card, "OptionsPrivacyButton", "Privacy Policy", {0.5f, 0}, {0, 840},
                                                      {520, 100}, Palette::kLink, 42);
    window->closeButton = UiBuild::MakeButton(card, "OptionsCloseButton", "Close", {0.5f, 1}, {0, -50}, {420, 120},
                                              Palette::kHudPlate, 50);
    dim->gameObject->SetActive(false);

    // The HUD button above the shark shop's, in the left column the bonus buttons leave free.
    GameObject* hud = canvas->FindChild("HudSafeArea");
    // Without a HudSafeArea the button goes straight on the canvas.
    Button* open = UiBuild::MakeButton(hud ? hud : canvas, "OptionsButton", "", {0, 1}, {74, -675}, {112, 112},
                                       Palette::kHudPlate, 30);
    // Half of the 112 side, which makes the plate a circle.
    if (auto* img = open->gameObject->GetComponent<Image>()) img->cornerRadius = 56;
    if (GameObject* label = open->gameObject->FindChild("OptionsButtonLabel")) label->SetActive(false);
    GearIcon(open->gameObject, "OptionsButtonGear", 70);
    launcher->openButton = open;
    launcher->optionsPanel = dim->gameObject;
}
