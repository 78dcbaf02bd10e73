/*
 * Keeps the player's consent and age answers in memory and logs them. At start-up it reads the
 * stored answers and passes them through the same two public methods, so out-of-range values are
 * corrected in one place and the latest answer wins.
 */
#include "game/bonus/AdvertisingBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"

void AdvertisingBridge::Wake() {
    started = true;
    Log::Info("ads bridge: started with no service attached; nothing leaves the device");
    GiveConsent(engine().store ? engine().store->GetInt("bGDRP", kNotAsked) : kNotAsked);
    // The age window's answer, when the start-up asked it: its toggle is the consent that counts.
    if (engine().store && engine().store->GetInt("bShowCoppa") == 1) {
        if (const int age = engine().store->GetInt("COPPAAGE"); age > 0) GiveAge(age);
        // Runs after the stored bGDRP answer and replaces it: with bGDRP 2 and COPPASET 0 the
        // result is 1, plain ads.
        GiveConsent(engine().store->GetInt("COPPASET") == 1 ? kPersonalised : kNonPersonalised);
    }
}

void AdvertisingBridge::GiveConsent(int gdrp) {
    if (gdrp < kNotAsked || gdrp > kPersonalised) {
        Log::Warning("ads bridge: consent answer %d is not one of 0, 1, 2; kept as not answered", gdrp);
        gdrp = kNotAsked;
    }
    gdrpAnswer = gdrp;
    answersGiven++;
    Log::Info("ads bridge: consent %s", gdrp == kPersonalised ? "personalised" : gdrp == kNonPersonalised ? "plain" : "not answered");
}

void AdvertisingBridge::GiveAge(int years) {
    if (years < 0 || years > 150) {
        Log::Warning("ads bridge: age answer %d is out of range; kept as unknown", years);
        years = kAgeUnknown;
    }
    ageAnswer = years;
    answersGiven++;
    Log::Info("ads bridge: age answer %d", years);
}
