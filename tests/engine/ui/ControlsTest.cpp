#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

TEST(UiToggle, ClickFlipsItAndTheKnobSlidesOverAShortTime) {
    Toggle* toggle = nullptr;
    UiFixture f(540, 960, [&](GameObject* root) { toggle = UiBuild::MakeToggle(root, "MusicToggle", {0.5f, 0.5f}, {0, 0}, false); });
    std::vector<bool> changes;
    auto sub = toggle->OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    RectTransform* knob = toggle->knob.Get();
    const float offX = knob->ScreenRect().center().x;
    EXPECT_EQ(toggle->knobPosition(), 0);
    EXPECT_EQ(toggle->track->color, toggle->offColor);

    f.Touch({270, 480});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, std::vector<bool>{true});
    // Mid-slide after about half the slide time (the touch itself took two frames).
    f.Run(0.05);
    EXPECT_GT(toggle->knobPosition(), 0.3f);
    EXPECT_LT(toggle->knobPosition(), 0.9f);
    f.Run(0.2);
    EXPECT_EQ(toggle->knobPosition(), 1);
    EXPECT_EQ(toggle->track->color, toggle->onColor);
    // The knob ends at the far end of the 150-wide track: 75 window pixels minus one inset at each end.
    EXPECT_NEAR(knob->ScreenRect().center().x - offX, (150 - 2 * 8 - 64) * 0.5f, 0.01f);

    f.engine.time.timeScale = 0;  // a paused game still animates its switches
    std::string error;
    ASSERT_TRUE(f.ui().Tap("MusicToggle", error)) << error;
    EXPECT_FALSE(toggle->isOn());
    f.Run(0.3);
    EXPECT_EQ(toggle->knobPosition(), 0);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    toggle->interactable = false;
    f.Touch({270, 480});
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(UiSlider, FingerSetsTheValueAlongTheTrack) {
    Slider* slider = nullptr;
    // 800x40 reference pixels in the middle: window x 70..470 at 540x960.
    UiFixture f(540, 960, [&](GameObject* root) {
        slider = UiBuild::MakeSlider(root, "Volume", {0.5f, 0.5f}, {0, 0}, {800, 40}, 10, 20, 12);
    });
    std::vector<float> changes;
    auto sub = slider->OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    EXPECT_FLOAT_EQ(slider->value(), 12);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.2f);

    struct Step {
        const char* what;
        float x;
        float value;
    };
    const Step drag[] = {
        {"press a quarter along", 170, 12.5f},
        {"drag to the middle", 270, 15},
        {"past the right end", 600, 20},
        {"past the left end", 0, 10},
    };
    f.Down({drag[0].x, 480});
    EXPECT_NEAR(slider->value(), drag[0].value, 1e-4f) << drag[0].what;
    for (size_t i = 1; i < std::size(drag); i++) {
        f.Move({drag[i].x, 480});
        EXPECT_NEAR(slider->value(), drag[i].value, 1e-4f) << drag[i].what;
        EXPECT_NEAR(slider->handleRect->anchorMin.x, (drag[i].value - 10) / 10, 1e-4f) << drag[i].what;
    }
    f.Up({0, 480});
    EXPECT_EQ(changes.size(), std::size(drag));

    // Values from code clamp and round, and report only real changes.
    slider->wholeNumbers = true;
    slider->SetValue(13.6f);
    EXPECT_FLOAT_EQ(slider->value(), 14);
    slider->SetValue(14.2f);
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_EQ(changes.back(), 20);
    EXPECT_EQ(changes.size(), std::size(drag) + 2);
}
