/*
 * Checks the timing rules of a window that opens and closes by scaling its content over
 * animationSpeed seconds. A small scene with a single window is built for each test; the tests
 * then send requests at chosen moments and look at whether the window is active, its content's
 * scale and bExecute, which is true while an animation runs. What matters is which requests are
 * dropped, which wait and which cancel one another.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/GameTestRig.h"
#include "game/ui/GameWindowObject.h"

namespace {
class GameWindowTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameWindowObject* window = nullptr;
    GameObject* root = nullptr;
    void SetUp() override {
        rig.engine.RegisterScene(5, "windows", [](Scene& s) {
            Canvas* canvas = UiBuild::MakeCanvas(s, "Canvas");
            GameObject* controller = s.CreateObject("Controller");
            // The component sits on a separate object, so switching the window off does not switch
            // off the code that has to open it again.
            auto* w = controller->AddComponent<GameWindowObject>();
            Image* bg = UiBuild::Panel(canvas->gameObject, "Window", {0, 0}, {1, 1}, {0, 0, 0, 0.5f});
            w->mainWindow = bg->gameObject;
            w->bgMain = bg->gameObject->AddComponent<CanvasGroup>();
            w->mainContent = UiBuild::Panel(bg->gameObject, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1})->gameObject;
            w->animationSpeed = 0.3f;
            w->mainWindow->SetActive(false);
        });
        rig.engine.LoadScene(5);
        rig.Frames(1);
        window = rig.scene().FindComponent<GameWindowObject>();
        root = window->mainWindow;
    }
    float scale() const { return window->mainContent->transform.localScale().x; }
};
}  // namespace

// With a duration of 0.3 s, the check at 0.15 s falls in mid-animation and the one at 0.31 s just
// after its end.
TEST_F(GameWindowTest, OpensFullyAfterItsTimeAndThenAcceptsClose) {
    EXPECT_FLOAT_EQ(scale(), 0) << "content starts at nothing";
    window->ShowWindow();
    EXPECT_TRUE(root->activeSelf());
    rig.Seconds(0.15);
    EXPECT_GT(scale(), 0.1f);
    EXPECT_LT(scale(), 1.0f);
    EXPECT_TRUE(window->bExecute);
    rig.Seconds(0.16);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(window->bgMain->alpha, 1.0f);
    EXPECT_FALSE(window->bExecute);
    window->CloseWindow();
    rig.Seconds(0.32);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);
}

// The request is dropped, not kept for later: half a second on, the window is still fully open.
TEST_F(GameWindowTest, CloseWhileOpeningIsIgnored) {
    window->ShowWindow();
    rig.Seconds(0.1);
    window->CloseWindow();
    rig.Seconds(0.5);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(GameWindowTest, CloseWhenIdleWaitsForTheOpeningAndALaterShowCancelsIt) {
    window->ShowWindow();
    rig.Seconds(0.1);
    window->CloseWhenIdle();
    // Now 0.35 s after the opening began: it ended at 0.3 s and the waiting close has started.
    // Another 0.35 s brings the clock to 0.7 s, past the close's end at about 0.6 s.
    rig.Seconds(0.25);
    EXPECT_TRUE(window->bExecute) << "closing right after the opening";
    rig.Seconds(0.35);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);

    window->ShowWindow();
    rig.Seconds(0.1);
    window->CloseWhenIdle();
    window->ShowWindow();  // ignored while it opens, but the player wants it open after all
    // Had the waiting close survived the second ShowWindow, opening and closing would both be over
    // by 0.7 s and the window hidden.
    rig.Seconds(0.6);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    window->CloseWhenIdle();  // idle: at once
    EXPECT_TRUE(window->bExecute);
    rig.Seconds(0.35);
    EXPECT_FALSE(root->activeSelf());
}

// Showing a window that is already open replays the opening, and bExecute locks out a plain close
// for that time just as it does the first time.
TEST_F(GameWindowTest, ShowOnAnOpenWindowBlocksRequestsForItsTime) {
    window->ShowWindow();
    rig.Seconds(0.35);
    window->ShowWindow();
    EXPECT_TRUE(window->bExecute);
    window->CloseWindow();  // ignored: the replayed opening runs
    rig.Seconds(0.35);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

// Closing does not depend on an opening having come first. It still takes its full time, hides the
// window and clears bExecute, so the window is left ready for the next request.
TEST_F(GameWindowTest, CloseOnAClosedWindowRunsAndHidesAgain) {
    root->SetActive(true);  // shown by hand, never opened
    window->CloseWindow();
    EXPECT_TRUE(window->bExecute);
    rig.Seconds(0.35);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(window->bExecute);
}
