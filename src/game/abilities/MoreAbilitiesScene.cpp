/*
 * Adds ability controllers to the host object and hangs their magnets, beams, flame and effects on
 * the shark, so these parts move and scale with it. BuildMoreAbility picks a builder by ability
 * type; the builder wires the parts into the controller and stores it in the core, and the design
 * values are applied last through Configure. The builders copy playerController and
 * strengthAttribute out of the core without checking it, so the core must exist and hold both
 * before the first call.
 */
#include "game/abilities/MoreAbilitiesScene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/abilities/SnakeBlowController.h"
#include "game/abilities/SnakeFireBreath.h"
#include "game/abilities/SnakeFireBreathController.h"
#include "game/abilities/SnakeGrowController.h"
#include "game/abilities/SnakeLaser.h"
#include "game/abilities/SnakeLaserController.h"
#include "game/core/GameCore.h"
#include "game/core/Layers.h"
#include "game/shark/PlayerController.h"
#include "game/ui/effects/LineRenderIncremental.h"
#include "game/world/behaviours/Magnet.h"

namespace {
// In the shark's own units: where the jaws are.
constexpr float kMouthZ = 0.85f;
// What the beams and the flame can reach: everything but the shark itself and its steering pointer.
const uint32_t kReachMask = AllLayers & ~(LayerBit(Layers::Player) | LayerBit(Layers::Pointer));

// How one of the abilities' looping effects looks.
struct EffectLook {
    // The looks below fill these fields by position, so a reordering here must be repeated in each
    // of them. `most` has to stay above rate times lifetime, or the cap thins the effect: the
    // flame keeps about 240 * 0.35 = 84 particles alive under its cap of 120.
    float rate, lifetime, speed, size, endScale;
    glm::vec4 startColor, endColor;
    glm::vec3 gravity;
    float spread, radius;
    int most;
};
// A cloud of bubbles round the jaws; its radius follows the magnet's reach.
constexpr EffectLook kSwirl{90, 0.5f, 0.4f, 0.3f, 0.3f, {0.75f, 0.95f, 1.0f, 0.8f}, {0.6f, 0.9f, 1.0f, 0.0f}, {0, 0, 0}, 180, 0, 120};
// With no speed the glow stays at its emitter, and the short lifetime keeps about 120 * 0.06 = 7
// particles alive.
constexpr EffectLook kEyeGlow{120, 0.06f, 0, 0.45f, 0.4f, {1.0f, 0.9f, 0.9f, 0.9f}, {1.0f, 0.2f, 0.3f, 0.0f}, {0, 0, 0}, 25, 0, 16};
constexpr EffectLook kSparks{70, 0.25f, 3, 0.25f, 0.2f, {1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.2f, 0.1f, 0.0f}, {0, -4, 0}, 80, 0, 40};
// Fast enough to stay ahead of the jaws while the shark swims at full speed.
constexpr EffectLook kFlame{240, 0.35f, 26, 0.8f, 3.0f, {1.0f, 0.92f, 0.45f, 0.95f}, {0.95f, 0.18f, 0.05f, 0.0f}, {0, 3, 0}, 12, 0.15f, 120};

// Makes a child object carrying a looping emitter that does not start by itself; whoever holds the
// pointer has to play it. It sits at the parent's origin until the caller moves it.
ParticleSystem* Effect(Scene& scene, GameObject* parent, const char* name, const EffectLook& look) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->duration = 1.0f;
    ps->emissionRate = look.rate;
    ps->startLifetime = look.lifetime;
    ps->startSpeed = look.speed;
    ps->startSize = look.size;
    ps->endSizeScale = look.endScale;
    ps->startColor = look.startColor;
    ps->endColor = look.endColor;
    ps->gravity = look.gravity;
    ps->spreadAngle = look.spread;
    ps->shapeRadius = look.radius;
    ps->maxParticles = look.most;
    return ps;
}

// The magnet is handed back switched off, so it pulls nothing until its object is activated. Its
// offset is in the shark's local space: at a shark scale of 2, the 0.85 becomes 1.7 world units
// ahead.
GameObject* MagnetObject(Scene& scene, GameObject* shark, const char* name, const MagnetLook& look) {
    GameObject* o = scene.CreateObject(name, shark);
    o->transform.SetLocalPosition({0, 0, kMouthZ});
    auto* magnet = o->AddComponent<Magnet>();
    magnet->MaxRange = look.MaxRange;
    magnet->MaxStrength = look.MaxStrength;
    o->SetActive(false);
    return o;
}

SnakeAbilityController* BuildSuction(Scene& scene, GameObject* host, GameObject* shark, const AbilityEffectsContent& fx, GameCore* core) {
    auto* blow = host->AddComponent<SnakeBlowController>();
    blow->magnet = MagnetObject(scene, shark, "SuctionMagnet", fx.suction);
    ParticleSystem* swirl = Effect(scene, shark, "SuctionSwirl", kSwirl);
    swirl->transform().SetLocalPosition({0, 0, kMouthZ});
    // Replaces the zero radius from kSwirl with one tied to the reach: a MaxRange of 12 gives 12 *
    // 0.35 = 4.2.
    swirl->shapeRadius = fx.suction.MaxRange * 0.35f;
    blow->effect = swirl;
    // The burst as it starts: one puff of bubbles thrown out round the jaws.
    ParticleSystem* burst = Effect(scene, shark, "SuctionStartBurst", kSwirl);
    burst->transform().SetLocalPosition({0, 0, kMouthZ});
    // The puff starts from the looping swirl's look, so the loop and the steady rate must both be
    // turned off; what remains is the single burst of 60 at time 0, which fits under kSwirl's cap
    // of 120.
    burst->looping = false;
    burst->duration = 0.2f;
    burst->emissionRate = 0;
    burst->AddBurst(0, 60);
    burst->startSpeed = 5;
    burst->startLifetime = 0.6f;
    burst->spreadAngle = 180;
    blow->activateEffectUI = burst;
    core->snakeBlowController = blow;
    return blow;
}

// Builds one beam: eye 1 is the right one, and 0 gives the left. The number also goes into
// laserEyeID, so names and ID stay in step.
SnakeLaser* BuildBeam(Scene& scene, GameObject* shark, int eye, const AbilityEffectsContent& fx, SnakeProperties* properties,
                      GameCore* core) {
    GameObject* o = scene.CreateObject(eye == 1 ? "LaserBeamRight" : "LaserBeamLeft", shark);
    auto* line = o->AddComponent<LineRenderer>();
    line->startWidth = 0.3f;
    line->endWidth = 0.2f;
    // A stronger shark's beams are thicker: 0.003 wider at the eye (0.002 at the far end) per Strength level.
    auto* widths = o->AddComponent<LineRenderIncremental>();
    widths->line = line;
    // The first figures repeat the line's own start widths, so level 0 looks the same with or
    // without the scaling. At level 10 the beam is 0.3 + 10 * 0.003 = 0.33 wide at the eye and
    // 0.22 at the far end.
    widths->startV = {0.3f, 0.003f};
    widths->endV = {0.2f, 0.002f};
    widths->strengthAttribute = core->strengthAttribute;
    line->startColor = {1.0f, 0.95f, 0.9f, 0.95f};
    line->endColor = {1.0f, 0.15f, 0.25f, 0.85f};
    auto* beam = o->AddComponent<SnakeLaser>();
    beam->Laser = line;
    beam->laserEyeID = eye;
    beam->snakeProperties = properties;
    beam->layerMask = kReachMask;
    beam->laserDmg = fx.laserDmg;
    beam->incrementalDistance = fx.laserDistance;
    // Each beam has its own ticker, so both can hit the same mini-boss within one interval. With
    // damage {6, 1} at level 4 that is 10 per beam, 20 together.
    beam->boss.bossFireRate = fx.laserFireRate;

    beam->startLaserParticle = Effect(scene, o, "LaserGlow", kEyeGlow);

    // The impact stays in world space, so the shark's scale does not blow it up.
    GameObject* hit = scene.CreateObject(eye == 1 ? "LaserHitRight" : "LaserHitLeft");
    beam->HitEffect = hit;
    // The sparks are a child of the impact object, so moving that object carries them along.
    beam->Hit.push_back(Effect(scene, hit, "LaserSparks", kSparks));
    return beam;
}

SnakeAbilityController* BuildLaser(Scene& scene, GameObject* host, GameObject* shark, const AbilityEffectsContent& fx, GameCore* core,
                                   SnakeProperties* properties) {
    auto* laser = host->AddComponent<SnakeLaserController>();
    laser->snakeLaserLeft = BuildBeam(scene, shark, 0, fx, properties, core);
    laser->snakeLaserRight = BuildBeam(scene, shark, 1, fx, properties, core);
    laser->controller = core->playerController;
    core->snakeLaserController = laser;
    return laser;
}

SnakeAbilityController* BuildFireBreath(Scene& scene, GameObject* host, GameObject* shark, const AbilityEffectsContent& fx, GameCore* core) {
    auto* controller = host->AddComponent<SnakeFireBreathController>();
    // The flame's box lies just ahead of the jaws and grows with the shark.
    GameObject* volume = scene.CreateObject("FireBreath", shark);
    // Half the length is added because the position is the box's centre: with length 2.2 the
    // centre lies at 0.85 + 1.1 = 1.95, and the box runs from the jaws at 0.85 to 3.05.
    volume->transform.SetLocalPosition({0, 0, kMouthZ + fx.flameLength * 0.5f});
    volume->transform.SetLocalScale({fx.flameWidth, fx.flameWidth * 0.75f, fx.flameLength});
    auto* flame = volume->AddComponent<SnakeFireBreath>();
    flame->maxMag = fx.flameMaxMag;
    flame->flameDMG = fx.flameDMG;
    flame->boss.bossFireRate = fx.flameFireRate;
    flame->m_LayerMask = kReachMask;
    flame->hitPoint = volume;
    // The jet leaves the jaws forward: its emitter's up axis is turned onto the shark's forward.
    ParticleSystem* jet = Effect(scene, shark, "FireBreathFlame", kFlame);
    jet->transform().SetLocalPosition({0, 0, kMouthZ});
    jet->transform().SetLocalEulerAngles({90, 0, 0});
    flame->fireFlame = jet;
    controller->fireBreath = flame;
    core->snakeFireBreathController = controller;
    return controller;
}
}  // namespace

// Call it once per ability: each call adds new components and points the core at the newest
// controller.
SnakeAbilityController* BuildMoreAbility(Scene& scene, GameObject* host, GameObject* shark, const AbilityContent& ability,
                                         const AbilityEffectsContent& effects, GameCore* core, SnakeProperties* properties) {
    SnakeAbilityController* built = nullptr;
    switch (ability.abilityType) {
        case SnakeAbilities::SnakeRush: return nullptr;
        case SnakeAbilities::SnakeBlow: built = BuildSuction(scene, host, shark, effects, core); break;
        case SnakeAbilities::LaserEye: built = BuildLaser(scene, host, shark, effects, core, properties); break;
        case SnakeAbilities::SnakeFireBreath: built = BuildFireBreath(scene, host, shark, effects, core); break;
        case SnakeAbilities::SnakeGrow: {
            auto* grow = host->AddComponent<SnakeGrowController>();
            grow->controller = core->playerController;
            core->snakeGrowController = grow;
            built = grow;
            break;
        }
    }
    // Runs after the switch so that the controller already has its parts when it gets its design
    // values. A type matching no case leaves `built` null and skips this.
    if (built) built->Configure(ability);
    return built;
}

void BuildSharknadoMagnet(Scene& scene, GameObject* shark, const AbilityEffectsContent& effects, GameCore* core) {
    PlayerController* player = core ? core->playerController : nullptr;
    // A magnet already in place is kept, so a repeated call adds no second one. Unlike the
    // builders above, this accepts a null core or a core without a player.
    if (!player || player->magnetEffect) return;
    player->magnetEffect = MagnetObject(scene, shark, "SharknadoMagnet", effects.sharknadoMagnet);
}
