/*
 * Runs a one-way trip from sea to space. Update polls the conditions until they hold once; a jump
 * then reaches Begin, at once or after waiting for the shark to be free, and Begin starts the
 * Transition routine. Transition sets the flags for each step and Update does the per-frame work
 * they ask for: Climb moves the pointer, EaseTint fades the skies and KeepStarsRound moves the
 * stars. bExecute is set before the routine starts and is not cleared here, so the climb runs
 * once.
 */
#include "game/world/SpaceModeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/art/SpaceMeshes.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/world/FoodSpawners.h"
#include "game/world/SkyManager.h"

namespace {
const std::string kBossKey = "BossID";
const std::string kSpaceSharkKey = "Shark-" + std::to_string(SpaceModeManager::kSpaceSharkId);
constexpr glm::vec4 kBlack{0, 0, 0, 1};

// Update calls this every frame, so it touches the object only when the state really changes.
void Show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
// Covers the fraction k of the remaining distance, so the steps shrink near the target: toward 0
// with k at 0.01, a tint of 1 goes to 0.99, then 0.9801.
void EaseTint(Material* m, glm::vec4 target, float k) {
    if (!m) return;
    const glm::vec4 c = m->GetColor("_Tint");
    m->SetColor("_Tint", c + (target - c) * k);
}
}  // namespace

int SpaceModeManager::LastBossBeaten() const {
    KeyValueStore* store = engine().store;
    // Without a store this gives 0, which is not above kLastLockedBoss, so the way up stays shut.
    return store ? store->GetInt(kBossKey) : 0;
}

bool SpaceModeManager::OwnsSpaceShark() const {
    KeyValueStore* store = engine().store;
    return store && store->GetInt(kSpaceSharkKey) == 1;
}

int SpaceModeManager::SizeLevel() const { return sizeAtt ? sizeAtt->currentLvl : 0; }

bool SpaceModeManager::ConditionsHold() const {
    // Boss 11 at size 2000 passes; boss 10 or size 1999 does not.
    return LastBossBeaten() > kLastLockedBoss && SizeLevel() >= kSpaceSize && OwnsSpaceShark();
}

void SpaceModeManager::Wake() {
    if (GameCore* core = GameCore::instance) {
        sizeAtt = core->sizeAttribute;
        if (!playerController) playerController = core->playerController;
    }
    if (playerController) jumped = playerController->OnSharkJump.Subscribe(this, [this] { OnSharkJumpedEvent(); });
    if (playerController && playerController->sharkMouth)
        ate = playerController->sharkMouth->OnSharkEatedFood.Subscribe(this, [this] {
            if (bInSpace) eatenInSpace++;
        });
    if (!sharkPointer && playerController) sharkPointer = playerController->pointer;
}

void SpaceModeManager::Start() {
    // The size attribute has loaded the stored level by now.
    Show(spaceHintText, LastBossBeaten() > kLastLockedBoss && SizeLevel() < kSpaceSize && !OwnsSpaceShark());
    Show(swipeUpHint, false);
}

void SpaceModeManager::OnBossFightEnd() {
    if (LastBossBeaten() > kLastLockedBoss && !bInSpace) Show(spaceHintText, true);
}

void SpaceModeManager::Update() {
    const float dt = time().deltaTime;
    // The flag latches: once it is set, the conditions and the store behind them are not tested
    // here again.
    if (!bTransitionReady && ConditionsHold()) {
        bTransitionReady = true;
        Log::Info("space: the way up is open (boss %d beaten, size level %d, space shark owned)", LastBossBeaten(),
                  SizeLevel());
    }
    if (bTransitionReady && !bExecute && !bInSpace) {
        Show(swipeUpHint, true);
        Show(spaceHintText, false);  // the swipe-up hint says what to do now
    }
    if (bExecute || bInSpace) {
        Show(spaceHintText, false);
        Show(swipeUpHint, false);
    }
    // A jump that came while the shark was held elsewhere starts the climb once it is free again.
    if (bJumpWaiting && playerController && playerController->currentState == SharkState::Default) Begin();
    if (climbing) Climb(dt);
    const float k = std::clamp(kSkyFade * dt, 0.0f, 1.0f);
    if (bIn) EaseTint(defaultSky.get(), kBlack, k);
    if (bOut) EaseTint(spaceSky.get(), spaceSkyColor, k);
    KeepStarsRound();
}

void SpaceModeManager::KeepStarsRound() {
    if (!starField || !starField->activeSelf() || !cam) return;
    // Centred on the eye and just inside its far plane, so they stand behind all there is to see.
    starField->transform.SetPosition(cam->transform().position());
    // With a far plane of 1000, a mesh of radius kSkyRadius is scaled to 900.
    const float s = cam->farClipPlane * 0.9f / SpaceMeshes::kSkyRadius;
    starField->transform.SetLocalScale({s, s, s});
}

void SpaceModeManager::OnSharkJumpedEvent() {
    if (!bTransitionReady || bExecute) return;
    // Overwriting a fight's, a sharknado's or a recentring's state would strand them half done.
    if (!playerController || playerController->currentState != SharkState::Default) {
        bJumpWaiting = true;
        return;
    }
    Begin();
}

void SpaceModeManager::Begin() {
    bJumpWaiting = false;
    if (bExecute) return;
    bExecute = true;
    StartRoutine(Transition());
}

void SpaceModeManager::Climb(float dt) {
    climbSeconds = std::min(climbSeconds + dt, 2 * kStepSeconds);
    if (!sharkPointer) return;
    // Only the height is the climb's: x stays the player's and z the world's, so a recentring moves
    // the pointer as it does everything else.
    const float t = climb();
    // Smoothstep, slow at both ends. From height 0, a quarter of the time gives 0.15625 of the
    // way, or 781.25, and half the time gives 2500.
    const float eased = t * t * (3 - 2 * t);
    glm::vec3 p = sharkPointer->transform.position();
    p.y = climbFrom + (kSpaceHeight - climbFrom) * eased;
    sharkPointer->transform.SetPosition(p);
    if (t >= 1) climbing = false;
}

Routine SpaceModeManager::Transition() {
    RenderSettings& rs = scene().System<RenderSettings>();
    Log::Info("space: the climb begins");
    if (playerController) playerController->currentState = SharkState::TransitionToSpace;
    climbFrom = sharkPointer ? sharkPointer->transform.position().y : 0;
    climbSeconds = 0;
    climbing = true;
    // Holds the SkyManager's own colours still, which would otherwise compete with the fade that
    // starts here.
    if (skyManager) skyManager->bSpace = true;
    // Black already, so the change of skybox at the half-way step carries on from the darkened
    // ocean sky.
    if (spaceSky) spaceSky->SetColor("_Tint", kBlack);
    bIn = true;
    if (spaceFoodManager) {
        if (auto* spawner = spaceFoodManager->GetComponent<SpaceFoodSpawnManager>()) {
            const float z = playerController && playerController->shark ? playerController->shark->transform.position().z : 0;
            // Set before the spawner is woken, so its first plane is measured from where the shark
            // is now.
            spawner->spawnZ = z + spaceSpawnAhead;
        }
        spaceFoodManager->SetActive(true);
    }
    OnClimbStarted.Invoke();
    co_await WaitSeconds(kStepSeconds);

    rs.fog = false;
    bIn = false;
    bOut = true;
    if (spaceSky) rs.skybox = spaceSky;
    Show(starField, true);
    // Update skips hidden stars, so they are placed here at once rather than waiting for its next
    // pass.
    KeepStarsRound();
    co_await WaitSeconds(kStepSeconds);

    for (GameObject* o : ocean) Show(o, false);
    bOut = false;
    climbing = false;
    // Frame times need not add up to exactly the two waits, so the pointer is put on the final
    // height in case Climb stopped just short.
    if (sharkPointer) {
        glm::vec3 p = sharkPointer->transform.position();
        sharkPointer->transform.SetPosition({p.x, kSpaceHeight, p.z});
    }
    // The flags and the state change before the event, so its listeners see the arrival as done.
    bInSpace = true;
    if (playerController) {
        playerController->bInSpace = true;
        playerController->currentState = SharkState::Default;
    }
    Log::Info("space: arrived");
    OnSpaceReached.Invoke();
}
