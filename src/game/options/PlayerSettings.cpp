/*
 * Reads, applies and saves the player's options. The getters go through Stored, which checks a
 * saved number and falls back to the scene's value. Apply pushes the results into the haptics, the
 * sound manager and the player, while the setters change the live object first and then the store.
 * A missing store, manager or player is skipped, so the other half of a change still happens.
 */
#include "game/options/PlayerSettings.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/audio/SFXManager.h"
#include "game/shark/PlayerController.h"

namespace {
// A stored float that does not read as a number in range falls back to the scene's value.
float Stored(const Engine& engine, const char* key, float fallback, float lowest, float highest) {
    if (!engine.store || !engine.store->HasKey(key)) return fallback;
    const float v = engine.store->GetFloat(key, fallback);
    // Both limits are allowed. The isfinite test is needed because NaN compares false with either
    // limit and would slip through. The bad value stays in the store and is replaced just for this
    // read.
    if (!std::isfinite(v) || v < lowest || v > highest) {
        Log::Warning("options: stored %s = %g is out of range; using %g", key, static_cast<double>(v),
                     static_cast<double>(fallback));
        return fallback;
    }
    return v;
}
// Bounds what is accepted from the save, not the slider. A slider range in the content that went
// above this would store values that the next read turns down.
constexpr float kMaxSensitivity = 1000.0f;
}  // namespace

float PlayerSettings::sound(const Engine& engine) const {
    return Stored(engine, kSoundKey, defaultSound, kMinVolumeDb, kMaxVolumeDb);
}
float PlayerSettings::music(const Engine& engine) const {
    return Stored(engine, kMusicKey, defaultMusic, kMinVolumeDb, kMaxVolumeDb);
}
float PlayerSettings::sensitivity(const Engine& engine) const {
    return Stored(engine, kSensitivityKey, defaultSensitivity, 0.0f, kMaxSensitivity);
}

void PlayerSettings::Apply(Engine& engine) const {
    // The key is stored the other way round: 0 switches haptics on and any other number switches
    // them off, matching what StoreVibration writes.
    if (engine.haptics && engine.store) engine.haptics->enabled = engine.store->GetInt(kVibrationOffKey) == 0;
    if (SFXManager* sfx = SFXManager::instance) {
        sfx->SetSoundLevel(sound(engine));
        sfx->SetMusicLevel(music(engine));
    }
    if (PlayerController* player = PlayerController::instance) player->swipeMulti = sensitivity(engine);
}

void PlayerSettings::StoreVibration(Engine& engine, bool enabled) {
    if (engine.haptics) engine.haptics->enabled = enabled;
    if (engine.store) engine.store->SetInt(kVibrationOffKey, enabled ? 0 : 1);
}

// The level is not checked on the way in; a value outside the limits is dropped by Stored at the
// next read.
void PlayerSettings::SetSound(Engine& engine, float db) {
    if (SFXManager::instance) SFXManager::instance->SetSoundLevel(db);
    if (engine.store) engine.store->SetFloat(kSoundKey, db);
}

void PlayerSettings::SetMusic(Engine& engine, float db) {
    if (SFXManager::instance) SFXManager::instance->SetMusicLevel(db);
    if (engine.store) engine.store->SetFloat(kMusicKey, db);
}

void PlayerSettings::SetSensitivity(Engine& engine, float sens) {
    if (PlayerController::instance) PlayerController::instance->swipeMulti = sens;
    if (engine.store) engine.store->SetFloat(kSensitivityKey, sens);
}
