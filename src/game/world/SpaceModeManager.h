#pragma once
// The end-game above the sea: once the twelfth boss (list index 11) or a later one is beaten, the
// shark has reached size level 2000 and the player owns the space shark, a jump out of the water
// lifts the shark 5000 units up. On the way the sky fades to black and then to the space sky, the fog
// goes off, the ocean is hidden and the space prey spawner starts laying prey around the new height.
// There is no way back in the running game; a new start begins in the ocean and tests anew.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Camera;
class GameAttribute;
class GameObject;
class Material;
class PlayerController;
class SkyManager;
class SpaceFoodSpawnManager;

class SpaceModeManager : public Component {
public:
    static constexpr int kLastLockedBoss = 10;  // "BossID" must be above this
    static constexpr int kSpaceSize = 2000;
    static constexpr int kSpaceSharkId = 6;
    static constexpr float kSpaceHeight = 5000;
    static constexpr float kStepSeconds = 2.5f;  // two steps; the climb takes both
    static constexpr float kSkyFade = 0.5f;      // the skies' easing speed

    bool bTransitionReady = false;
    GameObject* sharkPointer = nullptr;
    bool bExecute = false;
    bool bInSpace = false;
    std::shared_ptr<Material> spaceSky, defaultSky;
    SkyManager* skyManager = nullptr;
    PlayerController* playerController = nullptr;
    GameObject* spaceFoodManager = nullptr;  // inactive until the climb
    std::vector<GameObject*> ocean;          // hidden once in space
    GameObject* starField = nullptr;         // the stars and planets round the camera, shown with the space sky
    GameObject* spaceHintText = nullptr;
    GameObject* swipeUpHint = nullptr;
    glm::vec4 spaceSkyColor{1, 1, 1, 1};
    GameAttribute* sizeAtt = nullptr;
    bool bIn = false, bOut = false;
    bool bJumpWaiting = false;  // a jump came while a fight, a sharknado or a recentring held the shark
    float spaceSpawnAhead = 0;  // the first space plane lies this far ahead of the shark
    int eatenInSpace = 0;

    Camera* cam = nullptr;      // the stars keep round it
    Event<> OnClimbStarted;  // the boss summon ends, bosses stop being offered
    Event<> OnSpaceReached;  // what only the ocean has goes away
    std::vector<Subscription> hooks;  // the scene's listeners to the two, ending with this manager

    SpaceModeManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void OnSharkJumpedEvent();
    // Shows the space hint once the last locked boss is beaten (for the boss fight's end to call).
    void OnBossFightEnd();
    // The three conditions as the store and the size attribute hold them now.
    bool ConditionsHold() const;
    int LastBossBeaten() const;
    bool OwnsSpaceShark() const;
    // How far the climb has come, 0 to 1.
    float climb() const { return climbSeconds / (2 * kStepSeconds); }

private:
    Routine Transition();
    void Begin();
    void Climb(float dt);
    void KeepStarsRound();
    int SizeLevel() const;
    Subscription jumped, ate;
    bool climbing = false;
    float climbFrom = 0, climbSeconds = 0;
};
