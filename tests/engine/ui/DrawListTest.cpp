/*
 * Builds small widget trees, asks the UI for its draw list and compares the quads with colours,
 * corners and sizes worked out by hand. Widgets are changed after the tree is built, and the next
 * BuildDrawList has to reflect that. The tween test runs the engine for set times instead and
 * reads the animated fields directly. The window is 540x960 throughout, so one reference pixel
 * covers half a window pixel.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiTween.h"

TEST(UiDrawList, ParentsDrawBeforeChildrenAndHiddenBranchesAreSkipped) {
    Image *backdrop = nullptr, *panel = nullptr, *icon = nullptr, *hidden = nullptr, *last = nullptr;
    UiFixture f(540, 960, [&](GameObject* root) {
        backdrop = UiBuild::Panel(root, "Backdrop", {0, 0}, {1, 1}, {0, 0, 0, 1});
        panel = UiBuild::Panel(backdrop->gameObject, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0, 0, 1}, {0, 0}, {400, 400});
        icon = UiBuild::Panel(panel->gameObject, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1, 0, 1}, {0, 0}, {100, 100});
        hidden = UiBuild::Panel(backdrop->gameObject, "Hidden", {0, 0}, {1, 1}, {1, 1, 1, 1});
        UiBuild::Panel(hidden->gameObject, "HiddenChild", {0, 0}, {1, 1}, {1, 1, 1, 1});
        last = UiBuild::Panel(root, "Last", {0, 0}, {0, 0}, {0, 0, 1, 1}, {0, 0}, {10, 10});
    });
    hidden->gameObject->SetActive(false);
    DrawList2D list;
    list.quads.resize(3);  // stale quads from the last frame must go
    f.ui().BuildDrawList(list);
    // Six panels were built; the inactive one takes its child with it, leaving four. ASSERT,
    // because the lines below index up to 3.
    ASSERT_EQ(list.quads.size(), 4u);
    // Depth first: Icon, two levels below Backdrop, still comes before Last, which is a later
    // child of the root.
    const glm::vec4 order[] = {backdrop->color, panel->color, icon->color, last->color};
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(list.quads[i].color, order[i]) << i;
    // Icon: 100 reference pixels centred on a 540x960 window at half scale.
    EXPECT_EQ(list.quads[2].corners[0], glm::vec2(245, 455));
    // The corner diagonally opposite corners[0]: the centre (270, 480) plus half of 50 each way.
    EXPECT_EQ(list.quads[2].corners[2], glm::vec2(295, 505));
    EXPECT_EQ(list.quads[2].size, glm::vec2(50, 50));
}

TEST(UiDrawList, GroupAlphaMultipliesAndShapesScaleWithTheCanvas) {
    Image* dial = nullptr;
    CanvasGroup *outer = nullptr, *inner = nullptr;
    UiFixture f(540, 960, [&](GameObject* root) {
        // The zero alpha is in the image's own colour, not in a group, so it hides the window
        // without hiding the row inside it.
        Image* window = UiBuild::Panel(root, "Window", {0, 0}, {1, 1}, {1, 1, 1, 0});
        outer = window->gameObject->AddComponent<CanvasGroup>();
        GameObject* row = UiBuild::Rect(window->gameObject, "Row", {0, 0}, {1, 1})->gameObject;
        inner = row->AddComponent<CanvasGroup>();
        dial = UiBuild::Panel(row, "CooldownDial", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 0.8f}, {0, 0}, {200, 100}, 40);
    });
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    dial->fillAmount = 0.3f;
    DrawList2D list;
    f.ui().BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);  // the window itself is fully transparent
    // Both groups apply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(list.quads[0].radialFill, 0.3f);
    EXPECT_FLOAT_EQ(list.quads[0].cornerRadius, 20);
    EXPECT_EQ(list.quads[0].size, glm::vec2(100, 50));

    dial->gameObject->transform.SetLocalScale({2, 2, 1});
    f.ui().BuildDrawList(list);
    // The object's scale multiplies the canvas scale: 40 * 0.5 * 2 = 40 for the radius, and
    // 200x100 becomes 100x50 and then 200x100 again.
    EXPECT_FLOAT_EQ(list.quads[0].cornerRadius, 40);
    EXPECT_EQ(list.quads[0].size, glm::vec2(200, 100));

    // Zero on the outer group carries down to the dial, and a fully transparent quad is left out
    // of the list.
    outer->alpha = 0;
    f.ui().BuildDrawList(list);
    EXPECT_TRUE(list.quads.empty());
}

TEST(UiTween, FadesColoursAndResizesUntilTheObjectsTweensAreKilled) {
    CanvasGroup* group = nullptr;
    Image* img = nullptr;
    UiFixture f(540, 960, [&](GameObject* root) {
        img = UiBuild::Panel(root, "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1}, {0, 0}, {100, 100});
        group = img->gameObject->AddComponent<CanvasGroup>();
    });
    group->alpha = 0;
    EXPECT_NE(Tween::Fade(group, 1, 0.5f, Ease::Linear), 0u);
    Tween::Color(img, {1, 0, 0, 1}, 0.5f, Ease::Linear);
    Tween::Resize(img->rectTransform(), {300, 200}, 0.5f, Ease::Linear);
    f.Run(0.25);
    // Halfway through: alpha from 0 to 1 is at 0.5, green from 1 to 0 is at 0.5, and width from
    // 100 to 300 is at 200. Each tolerance equals 25 ms of the tween, as time advances in frames.
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(img->color.g, 0.5f, 0.05f);
    EXPECT_NEAR(img->rectTransform()->sizeDelta.x, 200, 10);
    f.Run(0.3);
    // 0.55 s have now passed, more than the 0.5 s the tweens last, so the values must be exactly
    // the targets.
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(img->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(img->rectTransform()->sizeDelta, glm::vec2(300, 200));

    Tween::Fade(img, 0, 1.0f, Ease::Linear);
    f.Run(0.1);
    f.scene().tweens.Kill(img->gameObject);
    const float stopped = img->color.a;
    // Shows that the fade had begun, otherwise the unchanged alpha below would prove nothing.
    EXPECT_LT(stopped, 1);
    f.Run(0.5);
    EXPECT_EQ(img->color.a, stopped);

    LogCapture log;
    // The cast picks the CanvasGroup overload, as a bare nullptr fits a fade of either widget
    // type. A null widget yields 0, the value a started tween never returned above.
    EXPECT_EQ(Tween::Fade(static_cast<CanvasGroup*>(nullptr), 1, 0.5f), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "missing widget"), 1);
}
