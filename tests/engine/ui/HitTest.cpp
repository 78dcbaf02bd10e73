/*
 * Sends touches through the engine's input to buttons placed at known window positions and counts
 * the downs, ups and clicks each one receives. A test builds its widgets, changes what covers
 * what, touches a point and then reads the counters. Most of the tests share a pair of overlapping
 * buttons, where one point lies in both and another only in the lower one. Later tests cover
 * canvas order, tints, a button destroyed under the finger and different window sizes.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace {

// Two overlapping buttons: Back (drawn first) and Front (drawn later, so on top), at 540x960.
// Back covers window x 50..250, Front x 150..350, both y 100..200; (200,150) is in both.
struct TwoButtons : UiFixture {
    // Constructed after the UiFixture base, which is why the widgets are built in the constructor
    // body: a builder run by the base constructor would attach to counters that do not exist yet.
    CountedButton back, front;
    CanvasGroup* frontGroup = nullptr;
    static constexpr glm::vec2 kOverlap{200, 150};
    static constexpr glm::vec2 kBackOnly{100, 150};

    TwoButtons() : UiFixture(540, 960) {
        Build([this](GameObject* root) {
              back.Attach(UiBuild::MakeButton(root, "Back", "Back", {0, 0}, {100, 200}, {400, 200}));
              // Front sits in a layer with its own group, so a test can lock, fade or open it
              // without affecting Back.
              GameObject* layer = UiBuild::Rect(root, "FrontLayer", {0, 0}, {1, 1})->gameObject;
              frontGroup = layer->AddComponent<CanvasGroup>();
              front.Attach(UiBuild::MakeButton(layer, "Front", "Front", {0, 0}, {300, 200}, {400, 200}));
          });
    }
};

}  // namespace

TEST(UiHit, TopMostWidgetTakesTheTouch) {
    TwoButtons f;
    f.Touch(TwoButtons::kOverlap);
    EXPECT_EQ(f.front.clicks, 1);
    EXPECT_EQ(f.back.clicks, 0);
    f.Touch(TwoButtons::kBackOnly);
    EXPECT_EQ(f.back.clicks, 1);
    // Still 1 from the first touch: the press outside Front adds nothing.
    EXPECT_EQ(f.front.clicks, 1);
    f.Touch({500, 900});  // empty canvas: nothing takes it
    EXPECT_EQ(f.back.clicks + f.front.clicks, 2);
}

// Each case alters one thing about Front and then touches the point both buttons share. A click on
// Back means that Front let the touch through. No click on either means that Front took the touch
// and did nothing with it, as a locked button does. The pointer counts as over the UI in each
// case, since Back is still there when Front steps aside.
TEST(UiHit, WhatCoversTheBackButtonDecidesWhoGetsTheTouch) {
    struct Case {
        const char* what;
        std::function<void(TwoButtons&)> change;
        int backClicks, frontClicks;
        bool overUi;
    };
    const Case cases[] = {
        {"front button shown", [](TwoButtons&) {}, 0, 1, true},
        {"front hidden", [](TwoButtons& f) { f.front.button->gameObject->SetActive(false); }, 1, 0, true},
        {"front group lets touches through", [](TwoButtons& f) { f.frontGroup->blocksRaycasts = false; }, 1, 0, true},
        {"front group locked but blocking", [](TwoButtons& f) { f.frontGroup->interactable = false; }, 0, 0, true},
        {"front button not interactable", [](TwoButtons& f) { f.front.button->interactable = false; }, 0, 0, true},
        {"front image not a target", [](TwoButtons& f) { f.front.button->gameObject->GetComponent<Image>()->raycastTarget = false; }, 1, 0, true},
        {"front faded out still blocks", [](TwoButtons& f) { f.frontGroup->alpha = 0; }, 0, 1, true},
    };
    for (const Case& c : cases) {
        // A fresh pair for each case, so neither changes nor counts carry over.
        TwoButtons f;
        c.change(f);
        f.engine.input.PointerMove(TwoButtons::kOverlap);
        // Asked before any press and with no frame run since the move, so the answer must come
        // from where the pointer and the widgets are now.
        EXPECT_EQ(f.ui().PointerOverUi(), c.overUi) << c.what;
        f.Touch(TwoButtons::kOverlap);
        EXPECT_EQ(f.back.clicks, c.backClicks) << c.what;
        EXPECT_EQ(f.front.clicks, c.frontClicks) << c.what;
    }
}

TEST(UiHit, ClickNeedsDownAndUpOnTheSameButton) {
    TwoButtons f;
    f.Down(TwoButtons::kBackOnly);
    EXPECT_EQ(f.back.downs, 1);
    EXPECT_TRUE(f.back.button->isPressed());
    f.Move({300, 150});  // slides onto Front only
    EXPECT_TRUE(f.ui().TouchStartedOnUi());
    f.Move({500, 900});  // and on out over the open water: still not a steering touch
    // Where the touch began decides this until the finger lifts, while PointerOverUi follows the
    // current position, so the two disagree here.
    EXPECT_TRUE(f.ui().TouchStartedOnUi());
    EXPECT_FALSE(f.ui().PointerOverUi());
    f.Up({300, 150});
    // Back gets the up because it got the down, but no click, as the finger lifted elsewhere.
    // Front, under the finger at that moment, never had the down and so gets nothing.
    EXPECT_EQ(f.back.ups, 1);
    EXPECT_EQ(f.back.clicks, 0);
    EXPECT_EQ(f.front.downs + f.front.ups + f.front.clicks, 0);
    EXPECT_FALSE(f.back.button->isPressed());
    f.Down({500, 900});
    // The next touch is judged afresh: it starts on empty canvas, so the previous one must not
    // linger.
    EXPECT_FALSE(f.ui().TouchStartedOnUi());
    f.Up({500, 900});

    // Down and up within one frame is still a click.
    f.engine.input.PointerDown(TwoButtons::kBackOnly);
    // Both events arrive before the single Tick. Input that only compared the pointer's state from
    // frame to frame would see no press at all.
    f.engine.input.PointerUp(TwoButtons::kBackOnly);
    f.engine.Tick(1.0 / 60);
    EXPECT_EQ(f.back.clicks, 1);
}

TEST(UiHit, LabelsLetTheTouchReachTheirButton) {
    TwoButtons f;
    GameObject* label = f.ui().Find("FrontLabel");
    ASSERT_NE(label, nullptr);
    // The label covers this point too but is not a target by default, so the ray goes on to the
    // button behind it.
    EXPECT_EQ(f.ui().Raycast(TwoButtons::kOverlap), f.front.button->gameObject);
    // Even when the label takes touches, the click goes to the button it belongs to.
    label->GetComponent<Text>()->raycastTarget = true;
    EXPECT_EQ(f.ui().Raycast(TwoButtons::kOverlap), label);
    f.Touch(TwoButtons::kOverlap);
    EXPECT_EQ(f.front.clicks, 1);
}

TEST(UiHit, HigherSortOrderCanvasIsHitFirst) {
    CountedButton low, high;
    UiFixture f(540, 960, [&](GameObject* root) {
        low.Attach(UiBuild::MakeButton(root, "Low", "Low", {0.5f, 0.5f}, {0, 0}, {300, 300}));
        // Given order 5, between the 10 and the 0 that the main canvas is set to below, so each
        // setting puts a different canvas on top.
        Canvas* popup = UiBuild::MakeCanvas(*root->scene, "Popup", 5);
        high.Attach(UiBuild::MakeButton(popup->gameObject, "High", "High", {0.5f, 0.5f}, {0, 0}, {300, 300}));
    });
    // The popup canvas was made after, but sorting, not making order, puts it on top.
    f.canvas->sortOrder = 10;
    f.Touch({270, 480});
    EXPECT_EQ(low.clicks, 1);
    EXPECT_EQ(high.clicks, 0);
    f.canvas->sortOrder = 0;
    f.Touch({270, 480});
    EXPECT_EQ(high.clicks, 1);
}

TEST(UiHit, PressedTintShowsOnlyWhilePressedAndLockedButtonsLookDisabled) {
    TwoButtons f;
    Image* img = f.back.button->gameObject->GetComponent<Image>();
    f.Down(TwoButtons::kBackOnly);
    EXPECT_EQ(img->tint, f.back.button->pressedTint);
    f.Up(TwoButtons::kBackOnly);
    EXPECT_EQ(img->tint, f.back.button->normalTint);
    f.back.button->interactable = false;
    // No touch accompanies this change, so the tint needs a frame to catch up.
    f.engine.Tick(1.0 / 60);
    EXPECT_EQ(img->tint, f.back.button->disabledTint);
}

TEST(UiHit, ButtonRemovedWhilePressedIsForgotten) {
    TwoButtons f;
    f.Down(TwoButtons::kBackOnly);
    // From here on only the counters in f.back may be read; its button pointer refers to a
    // destroyed object.
    f.scene().Destroy(f.back.button->gameObject);
    f.engine.Tick(1.0 / 60);
    f.Up(TwoButtons::kBackOnly);
    EXPECT_EQ(f.back.clicks, 0);
    EXPECT_EQ(f.back.ups, 0);
    EXPECT_EQ(f.ui().Find("Back"), nullptr);
    // Another button must still work afterwards, so the press on the lost one cannot be left
    // holding the input.
    f.Touch(TwoButtons::kOverlap);
    EXPECT_EQ(f.front.clicks, 1);
}

TEST(UiHit, TouchesLandOnTheSameWidgetOnEveryWindow) {
    struct Case {
        int width, height;
        UiRect button;  // where the bottom-centre button shows, in window pixels
    };
    // For 1920x1080 the scale is 1080 / 1920 = 0.5625. The 200x100 button becomes 112.5x56.25, its
    // left edge is 960 - 56.25 = 903.75, and its top is 1080 - 40 * 0.5625 - 56.25 = 1001.25.
    const Case cases[] = {
        {540, 960, {{220, 890}, {100, 50}}},
        {1080, 2340, {{440, 2200}, {200, 100}}},
        {1920, 1080, {{903.75f, 1001.25f}, {112.5f, 56.25f}}},
    };
    for (const Case& c : cases) {
        CountedButton b;
        UiFixture f(c.width, c.height, [&](GameObject* root) {
            b.Attach(UiBuild::MakeButton(root, "LevelUpButton", "Level up", {0.5f, 1}, {0, -40}, {200, 100}));
        });
        const glm::vec2 lo = c.button.min, hi = c.button.max();
        // Two pixels outside the left, right and top edges. These go first, so that the count can
        // be checked at zero before the hits.
        const glm::vec2 misses[] = {{lo.x - 2, lo.y + 5}, {hi.x + 2, hi.y - 5}, {(lo.x + hi.x) / 2, lo.y - 2}};
        for (const glm::vec2& p : misses) f.Touch(p);
        EXPECT_EQ(b.clicks, 0) << c.width << "x" << c.height;
        // One pixel inside two opposite corners, and the centre: three separate clicks on the same
        // button.
        const glm::vec2 hits[] = {lo + glm::vec2(1, 1), hi - glm::vec2(1, 1), c.button.center()};
        for (const glm::vec2& p : hits) f.Touch(p);
        EXPECT_EQ(b.clicks, 3) << c.width << "x" << c.height;
    }
}
