/*
 * Tests how UiSystem taps, lists and finds widgets by name. A small menu is built afresh for each
 * tap case, altered in one way and then tapped; a refused tap must explain itself and reach no
 * button handler. The other tests compare the visible widgets before and after a change, and count
 * the warnings that two widgets with one name cause.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace {

struct Menu : UiFixture {
    CountedButton play;
    GameObject* window = nullptr;
    CanvasGroup* group = nullptr;
    Menu() : UiFixture(540, 960) {
        // Called from this body because the function writes to play, window and group. Run from
        // the base constructor, it would come before their initialisers, which would then reset
        // the pointers.
        Build([this](GameObject* root) {
              window = UiBuild::Panel(root, "Window", {0, 0}, {1, 1}, {0, 0, 0, 0.5f})->gameObject;
              group = window->AddComponent<CanvasGroup>();
              play.Attach(UiBuild::MakeButton(window, "PlayButton", "Play", {0.5f, 0.5f}, {0, 0}, {300, 120}));
              UiBuild::Label(window, "Title", "<color=#FFD700>Deep</color> Blue", 80);
          });
    }
};

}  // namespace

TEST(UiTap, RefusesWidgetsThePlayerCouldNotTap) {
    struct Case {
        const char* what;
        const char* widget;
        std::function<void(Menu&)> change;
        const char* errorPart;  // null: the tap works
    };
    // Tapping the label inside the button must count as tapping the button, while the title, which
    // belongs to no button, is refused.
    const Case cases[] = {
        {"shown and interactable", "PlayButton", [](Menu&) {}, nullptr},
        {"no such widget", "PlayButon", [](Menu&) {}, "no widget named 'PlayButon'"},
        {"window closed", "PlayButton", [](Menu& m) { m.window->SetActive(false); }, "hidden"},
        {"window faded out", "PlayButton", [](Menu& m) { m.group->alpha = 0; }, "hidden"},
        {"window scaled to nothing", "PlayButton", [](Menu& m) { m.window->transform.SetLocalScale({0, 0, 1}); }, "hidden"},
        {"canvas switched off", "PlayButton", [](Menu& m) { m.canvas->SetEnabled(false); }, "hidden"},
        {"button locked", "PlayButton", [](Menu& m) { m.play.button->interactable = false; }, "not interactable"},
        {"window locked", "PlayButton", [](Menu& m) { m.group->interactable = false; }, "not interactable"},
        {"a plain text", "Title", [](Menu&) {}, "cannot be tapped"},
        {"the label taps its button", "PlayButtonLabel", [](Menu&) {}, nullptr},
    };
    for (const Case& c : cases) {
        Menu m;
        // No frame is ticked here between the change and the tap, so Tap has to judge the state as
        // it is now, not as the last frame left it.
        c.change(m);
        std::string error;
        const bool ok = m.ui().Tap(c.widget, error);
        if (!c.errorPart) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
            EXPECT_EQ(m.play.clicks, 1) << c.what;
            EXPECT_EQ(m.play.downs, 1) << c.what;
        } else {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
            // The counters only go up, so a sum of zero proves that neither event arrived.
            EXPECT_EQ(m.play.downs + m.play.clicks, 0) << c.what;
        }
    }
}

TEST(UiTap, VisibleListsShownWidgetsWithTheirPlainText) {
    Menu m;
    auto find = [](const std::vector<VisibleWidget>& list, const std::string& name) -> const VisibleWidget* {
        for (auto& w : list)
            if (w.name == name) return &w;
        return nullptr;
    };
    auto shown = m.ui().Visible();
    const VisibleWidget* title = find(shown, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isText);
    EXPECT_EQ(title->text, "Deep Blue");
    const VisibleWidget* play = find(shown, "PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->interactable);
    ASSERT_NE(find(shown, "PlayButtonLabel"), nullptr);
    EXPECT_EQ(find(shown, "PlayButtonLabel")->text, "Play");

    m.play.button->interactable = false;
    // A locked button stays in the list. The pointer from find leads into a temporary list that
    // dies with this statement, so it must not be stored.
    EXPECT_FALSE(find(m.ui().Visible(), "PlayButton")->interactable);

    m.window->SetActive(false);
    // Overwrites the list that title and play point into; neither may be read after this.
    shown = m.ui().Visible();
    EXPECT_EQ(find(shown, "Title"), nullptr);
    EXPECT_EQ(find(shown, "PlayButton"), nullptr);
    EXPECT_NE(find(shown, "Canvas"), nullptr);
}

TEST(UiTap, DuplicateWidgetNamesAreReported) {
    // Declared before the fixture, whose constructor already builds the widgets and triggers the
    // first warning.
    LogCapture log;
    UiFixture f(540, 960, [](GameObject* root) {
        UiBuild::Panel(root, "CoinCounter", {0, 0}, {0, 0}, {1, 1, 1, 1});
        UiBuild::Panel(root, "CoinCounter", {1, 0}, {1, 0}, {1, 1, 1, 1});
        UiBuild::Panel(root, "GemCounter", {1, 0}, {1, 0}, {1, 1, 1, 1});
    });
    EXPECT_EQ(log.Count(LogLevel::Warning, "'CoinCounter'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'GemCounter'"), 0);
    EXPECT_NE(f.ui().Find("CoinCounter"), nullptr);
    // The count includes the warning from the build: Find adds a second one and still returns a
    // widget.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'CoinCounter'"), 2);
}
