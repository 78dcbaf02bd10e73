/*
 * Keeps the sky, fog, water, rain and sea floor matched to the shark's size level and to whether a
 * boss fight is on. Size-driven numbers are read from per-level curves at the level of a size
 * attribute, which falls back to the game core's. The sky code builds a target look, eases its
 * current colours toward it each frame and pushes the result into render settings and materials.
 * Boss events only flip a flag there, so the same easing carries the world in and out of a fight,
 * while the rain is started and stopped by the events directly.
 */
#include "game/world/SkyManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"

namespace {
constexpr float kDeepestWater = 500.0f;
constexpr float kRainHalfWidth = 30.0f;  // the rain's half-width round the shark at size 1

// Without a size attribute the level counts as 0, so the curves still give usable values.
int LevelOf(const GameAttribute* a) { return a ? a->currentLvl : 0; }
GameAttribute* CoreSize() { return GameCore::instance ? GameCore::instance->sizeAttribute : nullptr; }
// Moves c the fraction k of the way to t, alpha included: k = 0 leaves it, k = 1 lands on t.
glm::vec4 Toward(glm::vec4 c, glm::vec4 t, float k) { return c + (t - c) * k; }
}  // namespace

// ---- sky, fog and water ----

int SkyManager::SizeLevel() const { return LevelOf(sizeAttribute); }

void SkyManager::Wake() {
    // An attribute that is already set wins; the core's may still be null here, which is why Start
    // asks again.
    if (!sizeAttribute) sizeAttribute = CoreSize();
    BossWeather& weather = scene().System<BossWeather>();
    started = weather.OnPlayerStartedBossFight.Subscribe(this, [this] { bBossFight = true; });
    ended = weather.OnPlayerLoseBossFight.Subscribe(this, [this] { bBossFight = false; });
    Snap();
}

void SkyManager::Start() {
    if (!sizeAttribute) sizeAttribute = CoreSize();
    Snap();  // again, now that the size attribute has loaded the stored level
}

void SkyManager::Snap() {
    // The first frame already shows the world of the stored size, not a fade into it.
    const Look look = Target();
    skyNow = look.sky;
    tintNow = look.tint;
    fogNow = look.fog;
    waterNow = look.water;
    deepNow = look.deep;
    floorNow = look.floor;
    waveNow = look.wave;
    // Recording the style here keeps Ease from logging a world change for the level the game was
    // loaded at.
    shownStyle = Style();
    Apply();
}

void SkyManager::Update() { Ease(engine().time.deltaTime); }

SkyManager::Look SkyManager::Target() const {
    const WorldStyle fallback;
    const WorldStyle& s = Style() ? *Style() : fallback;
    // A fight multiplies the style's sky and floor by one tint but replaces fog and water
    // outright. The deep colour is the fight's water at 0.6 with 0.4 added back to alpha, so an
    // opaque water stays opaque (0.6 + 0.4 = 1).
    if (bBossFight)
        return {s.skyColor * bossFight, bossFight, bossFightFogColor, bossFightWaterColor,
                bossFightWaterColor * 0.6f + glm::vec4(0, 0, 0, 0.4f), s.floorColor * bossFight, s.waveHeight * 1.5f};
    return {s.skyColor, glm::vec4(1), s.fogColor, s.waterColor, s.deepColor, s.floorColor, s.waveHeight};
}

// Clip planes, fog distances and water depth follow the level at once; only colours and wave
// height are eased. The former are set before the space check, so they keep following the size in
// space too.
void SkyManager::Ease(float dt) {
    RenderSettings& rs = scene().System<RenderSettings>();
    const int level = SizeLevel();
    // A big shark's camera rides far behind it: the far plane reaches past the fog of its size (the
    // near plane keeps the depth range the small sizes have), and the fog closes before the far
    // plane, so nothing is cut off unfogged at the horizon.
    if (camera) {
        // The camera's own planes are taken once, before the lines below overwrite them; reading
        // them again each frame would compound the growth.
        if (baseFar <= 0) baseFar = camera->farClipPlane, baseNear = camera->nearClipPlane;
        camera->farClipPlane = std::max(baseFar, fogEnd.GetValue(level) * 1.05f);
        // Near grows in step with far. With planes of 0.3 and 1000 and a fog end of 2000, far
        // becomes 2100 and near 0.63, the same ratio as before.
        camera->nearClipPlane = std::max(baseNear, baseNear * camera->farClipPlane / baseFar);
    }
    const float farthest = camera ? camera->farClipPlane * 0.95f : fogEnd.GetValue(level);
    // With that far plane of 2100 the fog is whole at 1995, just inside it.
    rs.fogEndDistance = std::min(farthest, fogEnd.GetValue(level));
    // Start stays at least 1 below the end, so the fog range cannot shrink to nothing or turn
    // over.
    rs.fogStartDistance = std::min(fogStart.GetValue(level), rs.fogEndDistance - 1.0f);
    if (waterMaterial) waterMaterial->SetFloat("_Depth", std::min(depthV.GetValue(level), kDeepestWater));
    if (bSpace) return;
    if (const WorldStyle* style = Style(); style && style != shownStyle) {
        if (shownStyle) Log::Info("ocean: the world turns to %s at size level %d", style->worldName.c_str(), level);
        shownStyle = style;
    }
    const Look look = Target();
    // The clamp makes a long frame land on the target instead of overshooting: at a speed of 2, a
    // frame of 0.1 s covers 0.2 of the gap and one of 0.5 s or more all of it.
    const float k = std::clamp(fadeSpeed * dt, 0.0f, 1.0f);
    // Into a fight the water turns as fast as the sky; back in normal water it settles slower.
    const float kWater = bBossFight ? k : std::clamp(waterFadeSpeed * dt, 0.0f, 1.0f);
    skyNow = Toward(skyNow, look.sky, k);
    tintNow = Toward(tintNow, look.tint, k);
    fogNow = Toward(fogNow, look.fog, k);
    waterNow = Toward(waterNow, look.water, kWater);
    deepNow = Toward(deepNow, look.deep, kWater);
    floorNow = Toward(floorNow, look.floor, kWater);
    waveNow += (look.wave - waveNow) * kWater;
    Apply();
}

// Fog, horizon and camera background share one colour, so distant things fade into the sky without
// a seam. Each material and the camera may be absent.
void SkyManager::Apply() {
    RenderSettings& rs = scene().System<RenderSettings>();
    rs.fogColor = fogNow;
    if (sky) {
        sky->SetColor("_SkyColor", skyNow);
        sky->SetColor("_HorizonColor", fogNow);
        sky->SetColor("_Tint", tintNow);
    }
    if (camera) camera->backgroundColor = fogNow;
    if (waterMaterial) {
        // The surface keeps some see-through so the shark under it still shows.
        const glm::vec4 surface{waterNow.r, waterNow.g, waterNow.b, std::clamp(waterNow.a, 0.2f, 0.9f)};
        waterMaterial->SetColor("_WaterColor", deepNow);
        waterMaterial->SetColor("_WaterShallowColor", surface);
        waterMaterial->SetColor("_Color", surface);
        waterMaterial->SetColor("_DeepColor", deepNow);
        waterMaterial->SetFloat("_WaveHeight", waveNow);
    }
    if (floorMaterial) floorMaterial->SetColor("_Color", floorNow);
    if (deepLayerMaterial) {
        deepLayerMaterial->SetColor("_Color", {deepNow.r, deepNow.g, deepNow.b, 0.5f});
        // Darkens the colour but multiplies alpha by 1, leaving it as it was.
        deepLayerMaterial->SetColor("_DeepColor", deepNow * glm::vec4(0.6f, 0.6f, 0.6f, 1));
        deepLayerMaterial->SetFloat("_WaveHeight", waveNow * 2);
    }
}

// ---- rain ----

void RainControllerManager::Wake() {
    if (!sizeAtt) sizeAtt = CoreSize();
    BossWeather& weather = scene().System<BossWeather>();
    started = weather.OnPlayerStartedBossFight.Subscribe(this, [this] { OnBossFightStart(); });
    ended = weather.OnPlayerLoseBossFight.Subscribe(this, [this] { OnBossFightEnd(); });
}

void RainControllerManager::Update() {
    if (!rainRoot) return;
    // The floor of 0.1 keeps the scale and the emitter box from collapsing to zero.
    const float r = std::max(0.1f, rainSize.GetValue(LevelOf(sizeAtt)));
    rainRoot->transform.SetLocalScale({r, r, r});
    if (sharkTransform) {
        const glm::vec3 s = sharkTransform->transform.position();
        // Follows the shark in x and z only; the height stays at 0 however deep it dives.
        rainRoot->transform.SetPosition({s.x, 0, s.z});
    }
    if (rainFX) rainFX->shapeBox = {kRainHalfWidth * r, 3 * r, kRainHalfWidth * r};
}

void RainControllerManager::OnBossFightStart() {
    if (!enabled()) return;  // switched off where there is no sky to rain from (space)
    if (rainFX && !rainFX->isPlaying()) rainFX->Play();
}

// Unlike the start, this does not ask whether the component is enabled, so rain already falling
// still stops after a switch-off.
void RainControllerManager::OnBossFightEnd() {
    if (rainFX) rainFX->Stop();
}

bool RainControllerManager::raining() const { return rainFX && rainFX->isPlaying(); }

// ---- sea floor and far wall ----

void WaterBottomController::Wake() {
    if (!sizeAtt) sizeAtt = CoreSize();
}

void WaterBottomController::AfterUpdate() {
    if (!player) return;
    const int level = LevelOf(sizeAtt);
    const glm::vec3 s = player->transform.position();
    const float width = waterBottomVerticalScaleX.GetValue(level);
    if (waterBottomVertical) {
        waterBottomVertical->transform.SetLocalScale({width, waterBottomVerticalScaleY.GetValue(level), 2});
        // The wall keeps a per-level distance ahead of the player along z.
        waterBottomVertical->transform.SetPosition({s.x, 0, s.z + waterBottomVerticalPos.GetValue(level)});
    }
    if (waterBottom) {
        waterBottom->transform.SetLocalScale({width, 1, waterBottonSizeZ.GetValue(level)});
        // Height is read back and kept, so a depth set elsewhere is not undone by following the
        // player.
        waterBottom->transform.SetPosition({s.x, waterBottom->transform.position().y, s.z});
    }
}

// ---- the water's pattern scale ----

namespace {
float TileTarget(const IncrementalValue& v, int level) {
    return std::max(WaterTileMaterialController::kFinestTile, v.GetValue(level));
}
// Closes the fraction k of the gap on both axes: from 10 toward 4 with k = 0.1 the tiling becomes
// 9.4.
void EaseTiling(Material* m, float target, float k) {
    if (!m) return;
    const glm::vec2 t = m->GetTextureScale("_MainTex");
    m->SetTextureScale("_MainTex", t + (glm::vec2(target) - t) * k);
}
}  // namespace

void WaterTileMaterialController::Start() {
    if (!sizeAtt) sizeAtt = CoreSize();
    Snap();
}

void WaterTileMaterialController::Snap() {
    const int level = LevelOf(sizeAtt);
    if (mat1) mat1->SetTextureScale("_MainTex", glm::vec2(TileTarget(waterTile1, level)));
    if (mat2) mat2->SetTextureScale("_MainTex", glm::vec2(TileTarget(waterTile2, level)));
}

void WaterTileMaterialController::Update() { Ease(static_cast<float>(engine().time.deltaTime)); }

void WaterTileMaterialController::Ease(float dt) {
    const int level = LevelOf(sizeAtt);
    // The frame's seconds serve directly as the fraction, so a frame of a second or longer
    // finishes the change.
    const float k = std::clamp(dt, 0.0f, 1.0f);
    EaseTiling(mat1.get(), TileTarget(waterTile1, level), k);
    EaseTiling(mat2.get(), TileTarget(waterTile2, level), k);
}

// ---- the deep floor ----

void WaterBottomManager::Wake() {
    if (!sizeAtt) sizeAtt = CoreSize();
}

// Past kDeepFromLevel the second curve adds only its rise since its own level 0, so the two join
// without a jump. If the first ends at 40 and the second goes from 10 to 15 in one level, the next
// depth is 45.
float WaterBottomManager::FloorDepth(int level) const {
    if (level <= kDeepFromLevel) return waterBottomYPos.GetValue(level);
    return waterBottomYPos.GetValue(kDeepFromLevel) + deepFloorYPos.GetValue(level - kDeepFromLevel) -
           deepFloorYPos.GetValue(0);
}

void WaterBottomManager::Update() {
    if (!waterBottom) return;
    const glm::vec3 p = waterBottom->transform.position();
    // Depths count downward, so 45 puts the floor at y = -45.
    waterBottom->transform.SetPosition({p.x, -FloorDepth(LevelOf(sizeAtt)), p.z});
}

// Removes the whole object of a "Food" collider that enters this trigger; other tags pass
// untouched.
void WaterBottomManager::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag("Food")) return;
    scene().Destroy(other.gameObject);
}
