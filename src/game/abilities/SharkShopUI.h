#pragma once
// The shark shop: browse the catalogue one shark at a time on the turntable, see its figures and
// abilities, buy it with gems once the player's level allows, and pick an owned shark to play. A badge
// on the HUD's shop button lights while the next shark can be bought.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/abilities/SharkContent.h"

class AbilityButtonController;
class Button;
class GameObject;
class GameWindowObject;
class Image;
class SharkShopRenderManager;
class Text;

// Why a shark cannot be bought now (Buyable when it can).
enum class ShopRefusal { Buyable, AlreadyOwned, ComingSoon, LevelTooLow, NotEnoughGems };

class SharkShopUI : public Component {
public:
    GameObject* cameraRender = nullptr;  // the turntable, shown only while the window is open
    const SnakeDataBase* snakeDataBase = nullptr;
    int currentID = 0;
    Text* selectButton_text = nullptr;  // the price with the buy button
    Button* buyButton = nullptr;
    Button* nextItem = nullptr;
    Button* prevItem = nullptr;
    Button* closeWindowButton = nullptr;
    Button* openWindowButton = nullptr;
    Button* selectSharkButton = nullptr;
    GameWindowObject* mainWindow = nullptr;
    SharkShopRenderManager* sharkRenderManager = nullptr;
    Text* sharkParamsText = nullptr;
    Text* sharkNameText = nullptr;
    Text* levelRequireText = nullptr;
    Text* comingSoonText = nullptr;
    const SharkData* nextShark = nullptr;  // the entry the badge watches
    GameObject* locker = nullptr;
    GameObject* shopButton = nullptr;
    bool bTutorial = false;
    GameObject* newItemIsReady = nullptr;  // the badge
    GameObject* shinyEffect = nullptr;
    std::vector<AbilityButtonController*> snakeAbilitiesList;  // one icon per ability, by its value
    float iconSpacing = 140;                                    // between the icons shown
    Event<> OnOpenedWindow;

    SharkShopUI() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void OpenWindow();
    void CloseWindow();
    void NextItem();
    void PrevItem();
    void OnSelectButtonClick();

    bool bHaveNewSharkToEvolve() const;
    bool bEnoughtToEvolve() const;
    const SharkData* GetNextSharkData() const;
    int FindAvailableShark() const;

    bool Owned(int id) const;
    // Checked at the moment of buying as well as for the buttons.
    ShopRefusal Refusal(const SharkData& shark) const;
    bool Affordable(const SharkData& shark) const;
    // "+10% earnings +5% speed +2.5% strength"
    static std::string ParamsLine(const SharkData& shark);
    static std::string OwnedKey(int id);

    void SetItem();
    void UpdateSelectButton();
    void SelectShark();
    void DisableAbilities();

private:
    const SharkData* Shown() const;
    void ShowBadge(bool on);
    Subscription nextClick, prevClick, openClick, closeClick, selectClick, buyClick;
};
