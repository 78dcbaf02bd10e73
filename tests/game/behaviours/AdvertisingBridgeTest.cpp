/*
 * Starts the game scene once per stored consent value and checks what the advertising bridge makes
 * of it, then feeds the bridge ages and checks which one it keeps.
 */
#include <gtest/gtest.h>

#include "game/GameTestRig.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/bonus/AdvertisingBridge.h"

using preytest::LogLines;

TEST(AdvertisingBridge, StartsWithTheStoredConsentAndKeepsWhatItIsGiven) {
    struct Case {
        int stored;
        int gdrp;
        bool personalised;
    };
    // A stored 7 is refused with one log line and reads as 0, and of the values here only 2 allows
    // personalised ads.
    for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, true}, Case{7, 0, false}}) {
        GameTestRig rig;
        rig.store.SetInt("bGDRP", c.stored);
        LogLines log;
        rig.StartGame(kGameScene);
        auto* bridge = rig.scene().FindComponent<AdvertisingBridge>();
        ASSERT_NE(bridge, nullptr);
        EXPECT_TRUE(bridge->started);
        EXPECT_EQ(bridge->gdrpAnswer, c.gdrp) << c.stored;
        EXPECT_EQ(bridge->personalised(), c.personalised);
        EXPECT_EQ(bridge->ageAnswer, AdvertisingBridge::kAgeUnknown);
        EXPECT_EQ(log.Count("ads bridge: consent answer 7"), c.stored == 7 ? 1 : 0);
        bridge->GiveAge(16);
        bridge->GiveAge(-3);
        EXPECT_EQ(bridge->ageAnswer, AdvertisingBridge::kAgeUnknown) << "a bad answer is not kept";
        bridge->GiveAge(30);
        EXPECT_EQ(bridge->ageAnswer, 30);
        // Refused ages count as well: three ages plus one answer from the start make 4.
        EXPECT_EQ(bridge->answersGiven, 4);
        rig.engine.Shutdown();
    }
}
