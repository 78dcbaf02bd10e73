#pragma once
// The game's side of an advertising service. No service is linked, so the bridge only keeps and
// logs the player's consent answers it is handed; it sends nothing anywhere and knows no identifiers.
#include "engine/scene/Component.h"

class AdvertisingBridge : public Component {
public:
    static constexpr int kNotAsked = 0;         // "bGDRP" as stored: 0 not answered,
    static constexpr int kNonPersonalised = 1;  // 1 plain ads,
    static constexpr int kPersonalised = 2;     // 2 personalised ads
    static constexpr int kAgeUnknown = -1;

    bool started = false;
    int gdrpAnswer = kNotAsked;
    int ageAnswer = kAgeUnknown;  // years, once the game asks for it
    int answersGiven = 0;

    // Started with the scene: takes the consent already stored.
    void Wake() override;

    void GiveConsent(int gdrp);
    void GiveAge(int years);
    bool personalised() const { return gdrpAnswer == kPersonalised; }
};
