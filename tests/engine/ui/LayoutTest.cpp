#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"

namespace {

struct Placement {
    const char* name;
    // Anchors are fractions of the parent, and sizeDelta is added to the span between them. For
    // Stretch the anchors span the full 1080, so -40 gives 1040: a margin of 20 on each side, or
    // 10 window pixels at half scale. Where both anchors coincide, sizeDelta is the size itself.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// Four ways designers pin widgets: stretched with a margin, top-left, bottom-centre, right-middle.
const Placement kPlacements[] = {
    {"Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
    {"TopLeft", {0, 0}, {0, 0}, {0, 0}, {30, 50}, {200, 100}},
    {"BottomCentre", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {200, 100}},
    {"RightMiddle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 300}},
};

struct WindowCase {
    int width, height;
    float scale;
    UiRect expected[4];  // window pixels, in kPlacements order
};

// Takes two corners, while UiRect stores a corner and a size: R(10, 10, 530, 950) is 520 wide and
// 940 high.
UiRect R(float x0, float y0, float x1, float y1) { return UiRect{{x0, y0}, {x1 - x0, y1 - y0}}; }

// RightMiddle at 1920x1080, scale 0.5625: the right edge is 1920 - 10 * 0.5625 = 1914.375 and the
// width 100 * 0.5625 = 56.25, so the left edge is 1858.125. The height of 168.75 is centred on
// 540, giving 455.625 to 624.375. A new placement needs an expected rectangle in every row.
const WindowCase kWindows[] = {
    {540, 960, 0.5f, {R(10, 10, 530, 950), R(15, 25, 115, 75), R(220, 890, 320, 940), R(485, 405, 535, 555)}},
    {1080, 2340, 1.0f,
     {R(20, 20, 1060, 2320), R(30, 50, 230, 150), R(440, 2200, 640, 2300), R(970, 1020, 1070, 1320)}},
    {1920, 1080, 0.5625f,
     {R(11.25f, 11.25f, 1908.75f, 1068.75f), R(16.875f, 28.125f, 129.375f, 84.375f),
      R(903.75f, 1001.25f, 1016.25f, 1057.5f), R(1858.125f, 455.625f, 1914.375f, 624.375f)}},
};

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 0.01f) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 0.01f) << what;
}

}  // namespace

TEST(UiLayout, AnchorsPivotsAndOffsetsLandWhereExpectedOnEveryWindow) {
    for (const WindowCase& w : kWindows) {
        std::vector<RectTransform*> rects;
        UiFixture f(w.width, w.height, [&](GameObject* root) {
            for (const Placement& p : kPlacements)
                rects.push_back(UiBuild::Rect(root, p.name, p.anchorMin, p.anchorMax, p.position, p.sizeDelta, p.pivot));
        });
        EXPECT_NEAR(f.canvas->Scale(), w.scale, 1e-5f);
        // rects was filled in kPlacements order, so one index serves the widget, its name and its
        // expected rectangle.
        for (size_t i = 0; i < rects.size(); i++)
            ExpectRect(rects[i]->ScreenRect(), w.expected[i],
                       std::string(kPlacements[i].name) + " at " + std::to_string(w.width) + "x" + std::to_string(w.height));
    }
}

TEST(UiLayout, CanvasKeepsTheWholePortraitReferenceOnScreen) {
    struct Case {
        int width, height;
        Canvas::ScaleMode mode;
        float expectedScale;
    };
    // FitInside takes the smaller of width / 1080 and height / 1920: for 1920x1080 these are 1.78
    // and 0.5625. The other mode takes the square root of their product here, which lies between
    // the two.
    const Case cases[] = {
        {540, 960, Canvas::ScaleMode::FitInside, 0.5f},
        {1080, 2340, Canvas::ScaleMode::FitInside, 1.0f},      // a taller phone: width decides
        {1920, 1080, Canvas::ScaleMode::FitInside, 0.5625f},   // landscape: height decides
        {1080, 2340, Canvas::ScaleMode::MatchWidthOrHeight, 1.1039701f},  // sqrt(1 * 1.21875)
        {2160, 1920, Canvas::ScaleMode::MatchWidthOrHeight, 1.4142135f},  // sqrt(2 * 1)
    };
    for (const Case& c : cases) {
        UiFixture f(c.width, c.height, [](GameObject*) {});
        f.canvas->scaleMode = c.mode;
        EXPECT_NEAR(f.canvas->Scale(), c.expectedScale, 1e-4f) << c.width << "x" << c.height;
        const glm::vec2 size = f.canvas->Size();
        // Size is in reference pixels, so multiplying by the scale must give back the window.
        EXPECT_NEAR(size.x * c.expectedScale, static_cast<float>(c.width), 0.05f);
        EXPECT_NEAR(size.y * c.expectedScale, static_cast<float>(c.height), 0.05f);
        // Only this mode promises room for the whole reference. In the other one, a 1080x2340
        // window is just 1080 / 1.104, about 978, reference pixels wide.
        if (c.mode == Canvas::ScaleMode::FitInside) {
            EXPECT_GE(size.x, 1080 - 0.01f);
            EXPECT_GE(size.y, 1920 - 0.01f);
        }
    }
}

TEST(UiLayout, NestedRectsFollowTheirParentAndItsScale) {
    RectTransform *parent = nullptr, *child = nullptr, *grandchild = nullptr;
    UiFixture f(540, 960, [&](GameObject* root) {
        parent = UiBuild::Rect(root, "Window", {0, 0}, {0, 0}, {100, 200}, {400, 400}, {0, 0});
        // The bottom-right quarter of the window, nudged 10 to the right.
        child = UiBuild::Rect(parent->gameObject, "Quarter", {0.5f, 0.5f}, {1, 1}, {10, 0}, {0, 0});
        grandchild = UiBuild::Rect(child->gameObject, "Dot", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {0, 0});
    });
    // In reference pixels the parent spans 100..500 by 200..600, its bottom-right quarter 300..500
    // by 400..600, and the nudge moves that to 310..510. Halving gives 155..255 by 200..300.
    ExpectRect(child->ScreenRect(), R(155, 200, 255, 300), "child");
    ExpectRect(grandchild->ScreenRect(), R(155, 200, 165, 210), "grandchild");

    // The window shrinks to half about its pivot (its top-left corner); everything inside follows.
    parent->gameObject->transform.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(parent->ScreenRect(), R(50, 100, 150, 200), "scaled parent");
    // The child's corner was (105, 100) away from the pivot at (50, 100). Half of that is (52.5,
    // 50), which lands on (102.5, 150).
    ExpectRect(child->ScreenRect(), R(102.5f, 150, 152.5f, 200), "child of scaled parent");
    // Scales multiply down the tree: 0.5 for the canvas times 0.5 for the window.
    EXPECT_NEAR(grandchild->ScreenScale().x, 0.25f, 1e-5f);

    // A centre pivot scales about the middle instead.
    parent->pivot = {0.5f, 0.5f};
    // The middle of the unscaled box, 100 + 400 / 2 by 200 + 400 / 2, so moving the pivot changes
    // only the point the box shrinks towards.
    parent->anchoredPosition = {300, 400};
    ExpectRect(parent->ScreenRect(), R(100, 150, 200, 250), "centre-pivot parent");
}

TEST(UiLayout, RotationTurnsCounterClockwiseAboutThePivot) {
    RectTransform* rt = nullptr;
    UiFixture f(1080, 1920, [&](GameObject* root) {
        rt = UiBuild::Rect(root, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    });
    rt->gameObject->transform.SetLocalEulerAngles({0, 0, 90});
    glm::vec2 c[4];
    rt->ScreenCorners(c);
    // The top-left corner swings down to the bottom-left; the box is now tall.
    EXPECT_NEAR(c[0].x, 540 - 50, 0.01f);
    // Relative to the pivot (540, 960) this corner goes from (-100, -50) to (-50, 100). As y grows
    // downwards, that is a counter-clockwise turn on the screen.
    EXPECT_NEAR(c[0].y, 960 + 100, 0.01f);
    ExpectRect(rt->ScreenRect(), R(490, 860, 590, 1060), "turned box");
    // 90 below the pivot: inside the turned box, which reaches 100 down, but outside the unturned
    // one, which reaches only 50.
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(rt->ContainsScreenPoint({630, 960}));  // inside the unturned box only
}

// Unturned widgets take a short way to their angle; every turn must still give the very matrix the
// full formula gives, to the bit, and turns that only look like none (a full turn, a slight one)
// must not take the short way.
TEST(UiLayout, TurnedWidgetsGetTheFullFormulasMatrixToTheBit) {
    RectTransform* rt = nullptr;
    UiFixture f(1080, 1920, [&](GameObject* root) {
        rt = UiBuild::Rect(root, "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    });
    rt->gameObject->transform.SetLocalScale({2, 3, 1});
    // Taken from the canvas as it is, so only this widget's own part of the matrix is worked out
    // again below.
    const glm::mat3 parent = f.root()->GetComponent<RectTransform>()->ScreenMatrix();
    const glm::vec2 pivot{540, 960};
    struct Case {
        const char* what;
        // The initialisers below are in the order w, x, y, z. A full turn is w = -1: atan2(0, -1)
        // is pi, doubled to 2 pi, whose sine in floats is not exactly zero, so its matrix differs
        // from that of no turn.
        glm::quat q;
    };
    const Case cases[] = {
        {"no turn", {1, 0, 0, 0}},
        {"a negative zero", {1, 0, 0, -0.0f}},
        {"an unnormalised quaternion", {0.5f, 0, 0, -0.0f}},
        {"a full turn", {-1, 0, 0, 0}},
        {"a slight turn", {1, 0, 0, 1e-3f}},
        {"a quarter turn", glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
    };
    for (const Case& c : cases) {
        rt->gameObject->transform.SetLocalRotation(c.q);
        // Going to degrees and back looks idle, but each conversion rounds. Dropping it could
        // change the last bits of the angle, and the comparison below allows no difference.
        const float r = glm::radians(glm::degrees(2.0f * std::atan2(c.q.z, c.q.w)));
        const float cs = std::cos(r), sn = std::sin(r);
        glm::mat3 turn(1.0f), to(1.0f), back(1.0f);
        // glm stores columns, so the x scale of 2 belongs in the first and the y scale of 3 in the
        // second.
        turn[0] = glm::vec3(cs * 2, -sn * 2, 0);
        turn[1] = glm::vec3(sn * 3, cs * 3, 0);
        to[2] = glm::vec3(pivot, 1);
        back[2] = glm::vec3(-pivot, 1);
        // Read from the right: move the pivot to the origin, scale and turn, move back, then apply
        // the parent. Keep the brackets, as float products grouped differently can round
        // differently.
        const glm::mat3 expected = parent * (to * turn * back);
        const glm::mat3 actual = rt->ScreenMatrix();
        // Compares bytes because == would treat 0 and -0 as equal.
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << c.what;
    }
}

namespace {

// A phone's notch and home indicator (or a landscape phone's side cut-outs), in window pixels.
struct InsetCase {
    const char* what;
    int width, height;
    glm::vec4 insets;  // left, top, right, bottom
    // Window pixels: a card pinned bottom-centre 40 above the edge, a counter pinned 30, 50 from the
    // top-left, and a panel stretched with a 20 margin, each inside the safe area.
    UiRect bottomCard, topCounter, stretched;
};

const InsetCase kCases[] = {
    {"portrait phone", 540, 960, {10, 94, 20, 68}, R(215, 822, 315, 872), R(25, 119, 125, 169), R(20, 104, 510, 882)},
    {"landscape phone", 1920, 1080, {88, 0, 88, 42}, R(903.75f, 959.25f, 1016.25f, 1015.5f),
     R(104.875f, 28.125f, 217.375f, 84.375f), R(99.25f, 11.25f, 1820.75f, 1026.75f)},
    {"no insets", 540, 960, {0, 0, 0, 0}, R(220, 890, 320, 940), R(15, 25, 115, 75), R(10, 10, 530, 950)},
};

UiRect WindowRect(const UiNode& n) {
    const glm::vec3 a = n.toScreen * glm::vec3(n.localRect.min, 1);
    const glm::vec3 b = n.toScreen * glm::vec3(n.localRect.max(), 1);
    return R(a.x, a.y, b.x, b.y);
}

}  // namespace

// The HUD's counters and cards sit in a safe-area child of the canvas; the backdrop beside them still
// covers the whole window. The same places must come out of the canvas walk (drawing), the single
// widget's branch (NodeOf) and the widget's own climb (ScreenRect), and a tap lands on the moved card.
TEST(UiSafeArea, WidgetsInTheSafeAreaStayClearOfTheInsetsAndTheBackdropDoesNot) {
    for (const InsetCase& c : kCases) {
        RectTransform *card = nullptr, *counter = nullptr, *panel = nullptr, *backdrop = nullptr;
        Button* cardButton = nullptr;
        UiFixture f(c.width, c.height, [&](GameObject* root) {
            backdrop = UiBuild::Rect(root, "Backdrop", {0, 0}, {1, 1});
            RectTransform* safe = UiBuild::Rect(root, "Safe", {0, 0}, {1, 1});
            safe->inSafeArea = true;
            cardButton = UiBuild::MakeButton(safe->gameObject, "Card", "Buy", {0.5f, 1}, {0, -40}, {200, 100});
            card = cardButton->gameObject->GetComponent<RectTransform>();
            counter = UiBuild::Rect(safe->gameObject, "Counter", {0, 0}, {0, 0}, {30, 50}, {200, 100}, {0, 0});
            panel = UiBuild::Rect(safe->gameObject, "Panel", {0, 0}, {1, 1}, {0, 0}, {-40, -40});
        });
        f.canvas->safeInsets = c.insets;
        const std::string what = c.what;

        ExpectRect(card->ScreenRect(), c.bottomCard, what + ": card");
        ExpectRect(counter->ScreenRect(), c.topCounter, what + ": counter");
        ExpectRect(panel->ScreenRect(), c.stretched, what + ": panel");
        ExpectRect(backdrop->ScreenRect(), R(0, 0, float(c.width), float(c.height)), what + ": backdrop");

        std::vector<UiNode> nodes;
        f.canvas->Collect(nodes);
        int seen = 0;
        for (const UiNode& n : nodes) {
            if (n.rect == card) ExpectRect(WindowRect(n), c.bottomCard, what + ": drawn card"), seen++;
            if (n.rect == counter) ExpectRect(WindowRect(n), c.topCounter, what + ": drawn counter"), seen++;
        }
        EXPECT_EQ(seen, 2) << what;
        UiNode node;
        ASSERT_TRUE(f.canvas->NodeOf(counter->gameObject, node)) << what;
        ExpectRect(WindowRect(node), c.topCounter, what + ": counter's own branch");

        CountedButton counted;
        counted.Attach(cardButton);
        f.Touch(c.bottomCard.center());
        EXPECT_EQ(counted.clicks, 1) << what << ": a tap on the card where it is drawn";
    }
}

TEST(UiSafeArea, SafeRectNeverGoesNegative) {
    struct Case {
        const char* what;
        glm::vec4 insets;
        UiRect expected;  // reference pixels on a 540x960 window (scale 0.5)
    };
    const Case cases[] = {
        {"insets from the wrong side count as none", {-30, -10, -5, -100}, R(0, 0, 1080, 1920)},
        {"insets meeting in the middle leave nothing", {0, 600, 0, 600}, R(0, 1200, 1080, 1200)},
        {"an inset wider than the window", {900, 0, 0, 0}, R(1080, 0, 1080, 1920)},
    };
    for (const Case& c : cases) {
        UiFixture f(540, 960, [](GameObject*) {});
        f.canvas->safeInsets = c.insets;
        ExpectRect(f.canvas->SafeRect(), c.expected, c.what);
    }
}
