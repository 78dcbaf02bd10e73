/*
 * Runs a mini-boss as a chain of routines: patrol from the start, then the fight, then sinking or
 * escaping, which both end in the same swim that destroys the object on arrival. Starting a fight,
 * dying and escaping each stop the running routines first, so two of them never steer the body at
 * once. Beside them, the frame update keeps the stored waypoints in step with the parent, eases
 * the trailing bar and springs the fight point back. Damage from bites and abilities meets in one
 * method, which triggers death.
 */
#include "game/world/behaviours/MiniBossController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

namespace {
constexpr float kSwimOffSpeedFloor = 5;  // a creature with no walk speed still sinks or swims off

float Blend(float rate, float dt) { return std::clamp(rate * dt, 0.0f, 1.0f); }

// A bar is drawn as the left share of its slot: the image's rect spans that share of its parent.
void SetBar(Image* bar, float share) {
    if (!bar) return;
    if (RectTransform* r = bar->rectTransform()) r->anchorMax.x = std::clamp(share, 0.0f, 1.0f);
}
}  // namespace

void MiniBossController::Wake() {
    if (!rb) rb = gameObject->GetComponent<Rigidbody>();
    if (!animator) animator = gameObject->GetComponent<Animator>();
    points.clear();
    for (GameObject* w : waypoints)
        if (w) points.push_back(w->transform.position());
    if (points.empty() && !bStatic) Log::Info("mini-boss %s: no waypoints; it stays where it is", gameObject->name.c_str());
    // Starts level with the real share, so the trailing bar does not slide on the first frames.
    trailing = HealthShare();
}

void MiniBossController::Start() {
    // Chosen before the patrol starts, because the patrol swims for this point from its first
    // step.
    currentPoint = GetRandomPoint();
    StartRoutine(Patrol());
}

void MiniBossController::Update() {
    FollowParentShift();
    const float dt = time().deltaTime;
    const float share = HealthShare();
    // Closes a share of the gap each frame: from 1 toward 0.5 with delaySpeed 2 and a dt of 0.1,
    // it moves 0.2 of the way, to 0.9.
    trailing += (share - trailing) * Blend(delaySpeed, dt);
    if (player) ShowBar();
    // The lunge springs back.
    if (snakeFightPoint && snakeAttackStartPoint) {
        const glm::vec3 p = snakeFightPoint->transform.position();
        snakeFightPoint->transform.SetPosition(p + (snakeAttackStartPoint->transform.position() - p) * Blend(5, dt));
    }
}

float MiniBossController::HealthShare() const { return maxHealth > 0 ? std::clamp(health / maxHealth, 0.0f, 1.0f) : 0.0f; }

void MiniBossController::ShowBar() {
    SetBar(healthBarImg, HealthShare());
    SetBar(healthBarLerpImg, trailing);
    if (hpText) hpText->text = std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(health)))) + "hp";
}

void MiniBossController::FollowParentShift() {
    // The world recentring moves the planes back: the waypoints taken at wake go with them.
    GameObject* parent = transform().parent();
    if (!parent) {
        // Without a parent the old anchor means nothing; dropping it keeps a later parent's
        // position from being taken for a shift.
        anchored = false;
        return;
    }
    const glm::vec3 at = parent->transform.position();
    // The first call under a parent only records its place. After that, a parent moved from z 500
    // to z 0 shifts the points and the current target by -500.
    if (anchored && at != anchor) {
        const glm::vec3 d = at - anchor;
        for (glm::vec3& p : points) p += d;
        currentPoint += d;
    }
    anchor = at;
    anchored = true;
}

void MiniBossController::TakeDamage(float dmgAmount) {
    if (bDisabled) return;
    // A NaN let through would stick in health, and the check for death below would never be true
    // again.
    if (!std::isfinite(dmgAmount) || dmgAmount <= 0) return;  // nothing heals a mini-boss
    health -= dmgAmount;
    if (health <= 0 && !bDeath) Die();
}

void MiniBossController::ApplyDamage(double amount) { TakeDamage(static_cast<float>(amount)); }

void MiniBossController::Die() {
    if (bDisabled) return;
    // Set before the manager and the listeners are called, so damage or a second death coming from
    // them returns at once and the death is reported once.
    bDisabled = true;
    bDeath = true;
    if (GameCore* core = GameCore::instance; core && core->miniBossFightManager) core->miniBossFightManager->OnBossDie(this);
    OnBossDeath.Invoke();
    if (healthBarUI) healthBarUI->SetActive(false);
    StopAllRoutines();
    StartRoutine(Death());
    if (animator) animator->SetBool("bDeath", true);
}

void MiniBossController::StartFight() {
    StopAllRoutines();
    StartRoutine(Fight());
}

void MiniBossController::Escape() {
    bFailed = true;
    StopAllRoutines();
    StartRoutine(EscapeRoutine());
}

float MiniBossController::Draw() { return random ? random->Value() : engine().random.Value(); }

glm::vec3 MiniBossController::GetRandomPoint() {
    if (points.empty()) return transform().position();  // nowhere to go: it stays
    const int n = static_cast<int>(points.size());
    const int i = random ? random->Range(0, n) : engine().random.Range(0, n);
    return points[static_cast<size_t>(i)];
}

// A creature without a body counts as kinematic, so its routines can still move it.
bool MiniBossController::Kinematic() const { return !rb || rb->isKinematic; }

void MiniBossController::SetSpeedLook(float speed) {
    if (animator) animator->SetFloat("Speed", speed);
}

void MiniBossController::MoveToward(const glm::vec3& target, float step) {
    const glm::vec3 p = transform().position();
    const glm::vec3 to = target - p;
    const float d = glm::length(to);
    // Lands exactly on the target when the step reaches it, so it never overshoots; the d <= 0
    // test also keeps the division from meeting zero.
    transform().SetPosition(d <= step || d <= 0 ? target : p + to * (step / d));
}

void MiniBossController::TurnToward(const glm::vec3& direction, float blend) {
    if (glm::dot(direction, direction) < 1e-10f) return;
    // Straight up or down has no heading: it keeps its own as the up of the look.
    const glm::vec3 dir = glm::normalize(direction);
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? transform().forward() : glm::vec3(0, 1, 0);
    glm::quat from = transform().rotation();
    glm::quat to = Transform::LookRotation(dir, up);
    if (glm::dot(from, to) < 0) to = -to;  // the short way round
    const float k = std::clamp(blend, 0.0f, 1.0f);
    // A weighted sum of two unit quaternions is shorter than one, so it is normalized before use.
    transform().SetRotation(glm::normalize(from * (1 - k) + to * k));
}

void MiniBossController::BodyLookAt(const glm::vec3& point, float speed) {
    const glm::vec3 to = point - transform().position();
    // A point straight above or below gives no heading, so the current one stays.
    if (to.x * to.x + to.z * to.z < 1e-10f) return;
    const glm::vec3 e = transform().eulerAngles();
    float yaw = glm::degrees(std::atan2(to.x, to.z));
    // Blended the short way round: a heading of 350 turning to 10 goes through 0, not back through 180.
    float diff = std::fmod(yaw - e.y, 360.0f);
    // The remainder lies between -360 and 360, so one correction is enough: from 350 to 10 it is
    // -340, which becomes a turn of +20.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    yaw = e.y + diff * Blend(speed, time().deltaTime);
    // Only the yaw changes, pitch and roll are kept; adding 360 first brings a slightly negative
    // yaw back into 0 to 360.
    transform().SetEulerAngles({e.x, std::fmod(yaw + 360.0f, 360.0f), e.z});
}

Routine MiniBossController::Patrol() {
    if (bStatic || points.empty()) co_return;
    // The patrol ends for good once physics takes the body over; nothing in the loop starts it
    // again.
    while (Kinematic()) {
        const float dt = time().deltaTime;
        SetSpeedLook(1);
        MoveToward(currentPoint, walkSpeed * dt);
        TurnToward(currentPoint - transform().position(), rotateSpeed * dt);
        if (glm::distance(transform().position(), currentPoint) < distanceToSwitch) {
            currentPoint = GetRandomPoint();
            if (Draw() >= 0.7f) {
                SetSpeedLook(0);
                co_await WaitSeconds(4);
                // The four-second wait has already given up the frame, so the next swim step
                // follows without another wait.
                continue;
            }
        }
        co_await NextFrame();
    }
}

Routine MiniBossController::Fight() {
    // Off its parent, it is no longer carried when that parent moves, and the next update forgets
    // the anchor.
    gameObject->SetParent(nullptr, true);
    if (bFightForward) {
        GameCore* core = GameCore::instance;
        const float speed = core && core->playerController ? core->playerController->GetPointerSpeed() : walkSpeed;
        // Both speed and target are fixed once here, so a later change in the shark's pace does
        // not alter this swim.
        const glm::vec3 target = transform().position() + glm::vec3(0, 0, 1000);
        SetSpeedLook(1);
        for (;;) {
            BodyLookAt(target, 5);
            MoveToward(target, speed * time().deltaTime);
            co_await NextFrame();
        }
    }
    SetSpeedLook(0);
    if (animator) animator->SetBool("FightPose", true);
    for (;;) {
        if (player) BodyLookAt(player->transform.position(), 5);
        t += time().deltaTime;
        if (t > attackRate) {
            // Restarts from zero and drops the excess: at a rate of 1.2 with frames of 0.5, it
            // snaps on the third frame, at 1.5, and counts from 0 again.
            t = 0;
            if (animator) animator->SetTrigger("bAttack");
        }
        co_await NextFrame();
    }
}

Routine MiniBossController::SwimOff(glm::vec3 target) {
    if (animator) animator->SetBool("FightPose", false);
    // A walk speed of 3 gives 30, while 0 gives the floor of 5, so the creature still reaches its
    // target and is removed.
    const float speed = std::max(kSwimOffSpeedFloor, 10 * walkSpeed);
    while (Kinematic()) {
        SetSpeedLook(1);
        TurnToward(target - transform().position(), Blend(5, time().deltaTime));
        MoveToward(target, speed * time().deltaTime);
        // The 0.01 floor lets a switch distance of zero still count as arrival, since a distance
        // of 0 is not less than 0.
        if (glm::distance(transform().position(), target) < std::max(distanceToSwitch, 0.01f)) {
            scene().Destroy(gameObject);
            co_return;
        }
        co_await NextFrame();
    }
}

Routine MiniBossController::Death() {
    glm::vec3 down = transform().position();
    // A world height, not an offset; x and z are kept, so it sinks straight down.
    down.y = -100;
    co_await SwimOff(down);
}

Routine MiniBossController::EscapeRoutine() {
    // From here damage is ignored, so a creature that is getting away can no longer be killed.
    bDisabled = true;
    bFailed = true;
    if (healthBarUI) healthBarUI->SetActive(false);
    glm::vec3 away = transform().position();
    // Also a world coordinate: it leaves toward x = -200 from wherever it is, at the same height
    // and z.
    away.x = -200;
    co_await SwimOff(away);
}
