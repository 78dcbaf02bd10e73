#include "game/shark/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/combat/BossBoat.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/SharkMouth.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/world/behaviours/MiniBossController.h"

PlayerController* PlayerController::instance = nullptr;

namespace {
float Blend(float rate, float dt) { return std::clamp(rate * dt, 0.0f, 1.0f); }

// The shark, the pointer, the camera and the water sit at the root most of the time, where the world
// place and turn are the local ones: read and written straight, with the same numbers and the same
// notice of a change the world calls make there.
glm::vec3 WorldPosition(const Transform& t) { return t.parent() ? t.position() : t.localPosition(); }
void PlaceAt(Transform& t, const glm::vec3& p) {
    if (t.parent())
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}
glm::quat WorldRotation(const Transform& t) { return t.parent() ? t.rotation() : t.localRotation(); }
void TurnTo(Transform& t, const glm::quat& q) {
    if (t.parent())
        t.SetRotation(q);
    else
        t.SetLocalRotation(glm::normalize(q));
}
}  // namespace

// Size and speed attributes are taken from the core whenever it exists, while a strength attribute
// that is already set is kept.
void PlayerController::Wake() {
    instance = this;
    if (GameCore* core = GameCore::instance) {
        sizeAtt = core->sizeAttribute;
        speedAtt = core->speedAttribute;
        if (!strengthAtt) strengthAtt = core->strengthAttribute;
    }
}

void PlayerController::OnRemoved() {
    // The check leaves the pointer alone when another controller has already made itself the
    // instance.
    if (instance == this) instance = nullptr;
}

PlayerController::~PlayerController() {
    if (instance == this) instance = nullptr;
}

int PlayerController::SizeLevel() const { return sizeAtt ? sizeAtt->currentLvl : 0; }

// Leaves out pointerSpeedMultiplier, which only DefaultFrame applies, so the result can differ
// from forwardMovespeed.
float PlayerController::GetPointerSpeed() const {
    return pointerSpeedProperties.GetValue(speedAtt ? speedAtt->currentLvl : 0);
}

void PlayerController::PhysicsStep() {
    // Several steps in one slow frame (a phone at 30 frames a second, a software-drawn page) would
    // each reset the sample and lose the finger's move; the frame's samples are averaged instead,
    // which at one step a frame or fewer is exactly the latest sample.
    const int frame = time().frameCount;
    if (frame != sampleFrame) {
        sampleFrame = frame;
        stepsThisFrame = 0;
        frameDrag = glm::vec2(0);
    }
    stepsThisFrame++;
    const Input& in = engine().input;
    const glm::vec2 p = in.pointerPosition;
    if (!in.pointerPressed) touchSeen = false;
    else if (!touchSeen) {
        // Judged once, where it began: a drag from a card never steers, one from the water always does.
        touchSeen = true;
        const UiSystem* ui = scene().FindSystem<UiSystem>();
        touchSteers = !(ui && ui->TouchStartedOnUi()) && (!rectGameView || rectGameView->ContainsScreenPoint(p));
    }
    if (in.pointerPressed && touchSteers) {
        bTouchInput = true;
        // A screen of no size (minimized, or before the first frame) gives no sample rather than NaN.
        if (in.screenWidth > 0 && in.screenHeight > 0) {
            if (lastMousePos == glm::vec2(0, 0)) lastMousePos = p;
            // The finger reports y down; steering wants up as positive.
            frameDrag.x += (p.x - lastMousePos.x) / static_cast<float>(in.screenWidth) * swipeMulti;
            frameDrag.y += -(p.y - lastMousePos.y) / static_cast<float>(in.screenHeight) * swipeMulti;
            lastMousePos = p;
        }
    } else {
        bTouchInput = false;
        lastMousePos = glm::vec2(0, 0);
    }
    deltaPos = glm::vec3(frameDrag / static_cast<float>(stepsThisFrame), 0);
}

void PlayerController::Update() {
    const float dt = time().deltaTime;
    CommonFrame(dt);
    if (currentState != SharkState::Default) TiltCamera(cameraPitch);  // the other shots keep the designed tilt
    switch (currentState) {
        case SharkState::Default: DefaultFrame(dt); break;
        case SharkState::Sharknado: SharknadoFrame(dt); break;
        case SharkState::BossFight: BossFightFrame(dt); break;
        case SharkState::MiniBossFight: MiniBossFightFrame(dt); break;
        case SharkState::TransitionToSpace: TransitionFrame(dt); break;
        case SharkState::WorldTransition: break;
    }
}

void PlayerController::CommonFrame(float dt) {
    // Growing is slower than shrinking: at dt 0.02 the multiplier goes from 1 to 1.02 towards a
    // target of 2, but from 2 back to 1.94. SharkMouth reads the same value, so a swollen shark
    // also eats larger prey.
    if (bGrow) globalSnakeSizeMultiplier += (reqGlobalSnakeSize - globalSnakeSizeMultiplier) * Blend(1, dt);
    else globalSnakeSizeMultiplier += (1 - globalSnakeSizeMultiplier) * Blend(3, dt);
    // Lifts the pointer's height range and the default camera to the space level.
    floorYLvl = bInSpace ? 5000.0f : 0.0f;
    const float speedLook = bRush ? 3.0f : 1.0f;
    // Said every frame: the animator only hears a change (or a new animator).
    if (animator && (speedLook != speedLookShown || speedLookTold.Get() != animator)) {
        animator->SetFloat("SpeedMultiplier", speedLook);
        speedLookTold = Handle<Animator>(animator);
        speedLookShown = speedLook;
    }
    if (cam) cam->fieldOfView += ((bRush ? rushFOV : defaultFOV) - cam->fieldOfView) * Blend(5, dt);
    if (!shark) return;
    // bJumped makes one leap count once, however many frames the shark spends above jumpHeight.
    // DefaultFrame clears it when the shark is back under the water line.
    if (WorldPosition(shark->transform).y >= jumpHeight && !bJumped) {
        bJumped = true;
        bPlayWaterEnterSound = true;
        jumpCounter++;
        // The counter rises either way, but the sound and the event need at least one subscriber.
        if (OnSharkJump.HasSubscribers()) {
            if (SFXManager::instance) SFXManager::instance->PlaySharkJumpSound();
            OnSharkJump.Invoke();
        }
    }
    const float scale = sharkSizeProperties.GetValue(SizeLevel()) * globalSnakeSizeMultiplier;
    shark->transform.SetLocalScale({scale, scale, scale});
}

void PlayerController::BossFightFrame(float dt) {
    if (!shark) return;
    const BossBoat* boss = currentBoss.Get();
    if (boss && boss->currentState == BossState::Fight && pointer) {
        // The boat pulls the pointer to its chase pivot; the shark chases it, facing the boat.
        Transform& body = shark->transform;
        const glm::vec3 s = WorldPosition(body);
        const glm::vec3 target = WorldPosition(pointer->transform);
        PlaceAt(body, s + (target - s) * std::clamp(2 * sharkMoveSpeed * dt, 0.0f, 1.0f));
        FaceToward(boss->transform().position(), dt);
        if (boss->sharkChasePivot) {
            const glm::vec3 pivot = boss->sharkChasePivot->transform.position();
            pointer->transform.SetPosition(target + (pivot - target) * std::clamp(boss->beatSpeed * dt, 0.0f, 1.0f));
        }
    }
    FightCamera(40, 20);
    const glm::vec3 s = shark->transform.position();
    if (waterPlane) waterPlane->transform.SetPosition({s.x, 0, s.z});
}

void PlayerController::MiniBossFightFrame(float dt) {
    if (!shark) return;
    // The shark holds at the mini-boss's fight point, facing it; a bite moves the point in (a lunge).
    Transform& body = shark->transform;
    const MiniBossController* boss = currentMiniBoss.Get();
    if (pointer) {
        const glm::vec3 s = WorldPosition(body);
        const glm::vec3 target = WorldPosition(pointer->transform);
        PlaceAt(body, s + (target - s) * Blend(2 * sharkMoveSpeed, dt));
        if (boss && boss->snakeFightPoint)
            PlaceAt(pointer->transform, target + (boss->snakeFightPoint->transform.position() - target) * Blend(15, dt));
    }
    if (boss) FaceToward(boss->transform().position(), dt);
    FightCamera(15, 10);
    if (waterPlane) waterPlane->transform.SetPosition({0, 0, body.position().z});
}

void PlayerController::FaceToward(const glm::vec3& point, float dt) {
    Transform& body = shark->transform;
    const glm::vec3 to = point - WorldPosition(body);
    if (glm::dot(to, to) > 1e-10f)
        TurnTo(body, glm::slerp(WorldRotation(body), Transform::LookRotation(to, {0, 1, 0}), std::min(1.0f, sharkRotateSpeed * dt)));
}

void PlayerController::FightCamera(float up, int levelsBack) {
    if (!camera) return;
    const int level = SizeLevel();
    const glm::vec3 s = shark->transform.position();
    camera->transform.SetPosition({s.x, camPosYProperties.GetValue(level) + up,
                                   s.z + camPosZProperties.defaultValue -
                                       camPosZProperties.valueAddPerLvl * static_cast<float>(level + levelsBack)});
    // From that height the resting tilt would look far past the fight: look down at the shark.
    const glm::vec3 c = camera->transform.position();
    const float pitch = glm::degrees(std::atan2(c.y - s.y, std::max(1.0f, s.z - c.z)));
    TiltCamera(std::clamp(pitch, cameraPitch, 80.0f));
}

// Needs both shark and pointer to be set; callers check this. Move and turn both use the shark's
// place from before the move, so the facing is not affected by how far this step went.
void PlayerController::ChaseAndTurn(float dt, float moveRate) {
    Transform& body = shark->transform;
    const glm::vec3 s = WorldPosition(body);
    const glm::vec3 target = WorldPosition(pointer->transform);
    PlaceAt(body, s + (target - s) * Blend(moveRate, dt));
    const glm::vec3 to = target - s;
    // With the shark practically on the pointer there is no direction to look in, so the current
    // turn is kept.
    if (glm::dot(to, to) < 1e-10f) return;
    const glm::quat look = Transform::LookRotation(to, {0, 1, 0});
    TurnTo(body, glm::slerp(WorldRotation(body), look, std::min(1.0f, sharkRotateSpeed * dt)));
}

void PlayerController::PointerBounds(glm::vec2& xRange, glm::vec2& yRange) const {
    const int level = SizeLevel();
    // Both ranges are sorted because std::clamp requires its low end not to exceed its high end,
    // and a negative tuning value would swap them. With floor 0, a minimum of 12 and a maximum of
    // 5, y runs from -12 to 5; in space the same values give 4988 to 5005.
    const float bx = boundsX.GetValue(level);
    xRange = {std::min(-bx, bx), std::max(-bx, bx)};
    const float lo = floorYLvl - sharkMinYProperties.GetValue(level);
    const float hi = floorYLvl + sharkMaxYProperties.GetValue(level);
    yRange = {std::min(lo, hi), std::max(lo, hi)};
}

// Leaves z alone, since the forward swim has no limit.
void PlayerController::ClampPointer() {
    glm::vec2 xr, yr;
    PointerBounds(xr, yr);
    glm::vec3 p = WorldPosition(pointer->transform);
    p.x = std::clamp(p.x, xr.x, xr.y);
    p.y = std::clamp(p.y, yr.x, yr.y);
    PlaceAt(pointer->transform, p);
}

void PlayerController::DefaultFrame(float dt) {
    if (!shark || !pointer) return;
    ChaseAndTurn(dt, sharkMoveSpeed);
    forwardMovespeed = pointerSpeedProperties.GetValue(speedAtt ? speedAtt->currentLvl : 0) * pointerSpeedMultiplier;
    const int level = SizeLevel();
    const float w = sharkWaterLvlProperties.GetValue(level);
    const float h = WorldPosition(shark->transform).y;
    glm::vec3 move(deltaPos.x * horizontalSpeed.GetValue(level) * dt, deltaPos.y * verticalSpeed.GetValue(level) * dt,
                   forwardMovespeed * dt);
    if (!bInSpace) {
        if (h < 1 - w && bPlayWaterEnterSound) {
            if (SFXManager::instance) SFXManager::instance->PlayWaterEnterSound();
            bPlayWaterEnterSound = false;
        }
        if (h > -w) {
            move.y = -gravity * dt;  // above the surface line: no vertical steering, the shark sinks back
        } else {
            bJumped = false;
            ProgressSwimstep();
        }
    }
    if (controller) controller->Move(move);
    else pointer->transform.Translate(move);
    ClampPointer();
    const glm::vec3 s = WorldPosition(shark->transform);
    if (camera)
        PlaceAt(camera->transform, {s.x, floorYLvl + camPosYProperties.GetValue(level),
                                    s.z + camPosZProperties.defaultValue -
                                        camPosZProperties.valueAddPerLvl * static_cast<float>(level)});
    if (waterPlane) PlaceAt(waterPlane->transform, {s.x, 0, s.z});
    FrameShark();
}

void PlayerController::TiltCamera(float pitch) {
    if (!camera || pitch == pitchShown) return;
    pitchShown = pitch;
    camera->transform.SetLocalEulerAngles({pitch, 0, 0});
}

void PlayerController::FrameShark() {
    if (!camera || !cam || !shark) return;
    if (boxOf.Get() != shark) {
        // The shape is taken once per shark: a box that swam with the tail's beat would shake the camera.
        boxOf = Handle<GameObject>(shark);
        const glm::mat4 toShark = shark->transform.WorldToLocal();
        std::vector<MeshRenderer*> parts;
        shark->GetComponentsInChildren(parts, true);
        bool any = false;
        for (MeshRenderer* r : parts) {
            if (!r->mesh) continue;
            const MeshBounds b = r->mesh->bounds.Transformed(toShark * r->transform().LocalToWorld());
            boxMin = any ? glm::min(boxMin, b.min) : b.min;
            boxMax = any ? glm::max(boxMax, b.max) : b.max;
            any = true;
        }
        if (!any) boxMin = boxMax = glm::vec3(0);
    }
    const Input& in = engine().input;
    float top = 0, bottom = 1;  // the open water, as shares of the screen's height from its top
    if (rectOpenWater && in.screenHeight > 0) {
        const UiRect r = rectOpenWater->ScreenRect();
        top = std::clamp(r.min.y / static_cast<float>(in.screenHeight), 0.0f, 1.0f);
        bottom = std::clamp(r.max().y / static_cast<float>(in.screenHeight), top, 1.0f);
    }
    // The camera only pitches, so a point's height on the screen is tan(its angle below the
    // horizon - pitch) over tan(half the field of view); the box's corners give the extremes.
    const glm::vec3 eye = WorldPosition(camera->transform);
    const glm::mat4 toWorld = shark->transform.LocalToWorld();
    float lowest = -90, highest = 90;  // degrees below the horizon
    for (int i = 0; i < 8; i++) {
        const glm::vec3 corner((i & 1) ? boxMax.x : boxMin.x, (i & 2) ? boxMax.y : boxMin.y, (i & 4) ? boxMax.z : boxMin.z);
        const glm::vec3 d = glm::vec3(toWorld * glm::vec4(corner, 1)) - eye;
        if (d.z <= 0.01f) continue;  // beside or behind the eye: no height to keep
        const float below = glm::degrees(std::atan2(-d.y, d.z));
        lowest = std::max(lowest, below);
        highest = std::min(highest, below);
    }
    if (lowest < highest) return;  // nothing in front of the camera
    const float halfView = std::tan(glm::radians(cam->fieldOfView * 0.5f));
    auto offCentre = [halfView](float share) { return glm::degrees(std::atan((2 * share - 1) * halfView)); };
    const float atLeast = lowest - offCentre(bottom);  // tilts down until the tail clears the cards
    const float atMost = highest - offCentre(top);    // and up until the snout clears the top rows
    TiltCamera(std::max(std::min(cameraPitch, atMost), atLeast));
}

void PlayerController::SharknadoFrame(float dt) {
    const int level = SizeLevel();
    if (sharknadoParticle) {
        const float k = sharknadoSizeProperties.GetValue(level);
        sharknadoParticle->gameObject->transform.SetLocalScale({k, k, k});
    }
    if (sharkNadoParent) sharkNadoParent->transform.SetRotation(
        glm::angleAxis(glm::radians(sharknadoRotateSpeed), glm::vec3(0, 1, 0)) * sharkNadoParent->transform.rotation());
    if (shark) {
        shark->transform.SetLocalPosition(shark->transform.localPosition() + ((glm::vec3(0) - shark->transform.localPosition()) * Blend(sharkMoveSpeed, dt)));
        shark->transform.SetLocalRotation(glm::slerp(shark->transform.localRotation(), glm::quat(1, 0, 0, 0),
                                                    std::min(1.0f, sharkRotateSpeed * dt)));
    }
    if (!pointer) return;
    forwardMovespeed = pointerSpeedProperties.GetValue(speedAtt ? speedAtt->currentLvl : 0);
    pointer->transform.Translate(pointer->transform.TransformDirection({deltaPos.x * sideSpeed * dt, 0, forwardMovespeed * dt}));
    glm::vec2 xr, yr;
    PointerBounds(xr, yr);
    glm::vec3 p = pointer->transform.position();
    p.x = std::clamp(p.x, xr.x, xr.y);
    p.y = floorYLvl + 1;  // just above the floor of the lane: the sea's surface, or the space lane's
    pointer->transform.SetPosition(p);
    if (!camera) return;
    const glm::vec3 eye{p.x, floorYLvl + camPosYProperties.GetValue(level) + sharknadoCamLift,
                        p.z + camPosZProperties.defaultValue -
                            camPosZProperties.valueAddPerLvl * static_cast<float>(level + sharknadoCamLevels)};
    camera->transform.SetPosition(eye);
    // From up there the resting tilt would look past the tornado: look down at its heart instead.
    if (p.z > eye.z) TiltCamera(glm::degrees(std::atan2(eye.y - p.y, p.z - eye.z)));
}

// Clamps only x, leaving the pointer free to rise beyond the usual height range. The camera
// therefore follows the shark's own height instead of floorYLvl.
void PlayerController::TransitionFrame(float dt) {
    if (!shark || !pointer) return;
    ChaseAndTurn(dt, sharkMoveSpeed);
    glm::vec2 xr, yr;
    PointerBounds(xr, yr);
    glm::vec3 p = pointer->transform.position();
    p.x = std::clamp(p.x, xr.x, xr.y);
    pointer->transform.SetPosition(p);
    const int level = SizeLevel();
    const glm::vec3 s = shark->transform.position();
    if (camera)
        camera->transform.SetPosition({s.x, s.y + camPosYProperties.GetValue(level),
                                       s.z + camPosZProperties.defaultValue -
                                           camPosZProperties.valueAddPerLvl * static_cast<float>(level)});
}

// Called every frame under water; footstepCycle holds the time of the last sound, so at the
// default 0.7 the sounds are more than 0.7 seconds apart.
void PlayerController::ProgressSwimstep() {
    const double now = time().time;
    if (now - footstepCycle > swimSpeedFootstep) {
        footstepCycle = now;
        if (SFXManager::instance) SFXManager::instance->PlaySharkSwimSound();
    }
}

void PlayerController::StartBossFight(MiniBossController* miniBoss) {
    currentState = SharkState::MiniBossFight;
    if (animator) animator->SetBool("FightPose", true);
    currentMiniBoss = miniBoss;
}

void PlayerController::EndBossFight() {
    currentState = SharkState::Default;
    if (animator) animator->SetBool("FightPose", false);
    currentMiniBoss.Reset();
}

// A call during a running bite is dropped, as bAttack stays set until the routine's last line.
void PlayerController::Attack() {
    if (!bAttack) StartRoutine(BiteRoutine());
}

Routine PlayerController::BiteRoutine() {
    bAttack = true;
    if (animator) animator->SetBool("isAttacking", true);
    // The mouth writes the same isAttacking flag but skips values it believes are already shown.
    // Clearing its memory after each write here makes it send its own value again, so prey still
    // held turns the attack look back on after a bite.
    if (sharkMouth) sharkMouth->AttackLookChanged();
    co_await WaitSeconds(0.3);
    OnAttack();
    if (animator) animator->SetBool("isAttacking", false);
    if (sharkMouth) sharkMouth->AttackLookChanged();
    bAttack = false;
}

void PlayerController::OnAttack() {
    if (hitFX) hitFX->Play();
    const float damage = dmg.GetValue(strengthAtt ? strengthAtt->currentLvl : 0);
    char text[48];
    std::snprintf(text, sizeof text, "-%g", static_cast<double>(damage));
    GameCore* core = GameCore::instance;
    const glm::vec3 at = hitFX ? hitFX->gameObject->transform.position() : (shark ? shark->transform.position() : glm::vec3(0));
    if (core && core->popupDrawManager) core->popupDrawManager->ShowTextPopup3D(text, at, {1, 0, 0, 1}, {1, 1}, 100, 0.3f);
    // A bite that lands after its fight ended hits the manager's last opponent, which by then
    // ignores damage (dead or escaping) or is gone.
    if (!currentMiniBoss && core && core->miniBossFightManager) currentMiniBoss = core->miniBossFightManager->boss;
    if (MiniBossController* boss = currentMiniBoss.Get()) boss->TakeDamage(damage);
    else Log::Info("bite of %g with no mini-boss to hit", static_cast<double>(damage));
}

void PlayerController::EnableSharknadoEffect() {
    currentState = SharkState::Sharknado;
    if (magnetEffect) magnetEffect->SetActive(true);
    // This parenting is what gives SharknadoFrame's local easing its target.
    if (shark && sharknadoPointer) shark->SetParent(sharknadoPointer, true);
    if (sharknadoParticle) sharknadoParticle->gameObject->SetActive(true);
}

void PlayerController::DisableSharknadoEffect() {
    currentState = SharkState::Default;
    LeaveTornado();
}

void PlayerController::LeaveTornado() {
    if (magnetEffect) magnetEffect->SetActive(false);
    if (shark && shark->transform.parent()) shark->SetParent(nullptr, true);  // the chase turns it back down the lane
    if (sharknadoParticle) sharknadoParticle->gameObject->SetActive(false);
}
