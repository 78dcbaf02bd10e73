#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

UiRect R(float x0, float y0, float x1, float y1) { return UiRect{{x0, y0}, {x1 - x0, y1 - y0}}; }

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

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 0.01f) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 0.01f) << what;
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
