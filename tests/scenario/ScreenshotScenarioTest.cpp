#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stb_image.h>

#include "scenario/ScenarioSupport.h"

// Draws the start-up scene through Mesa's software renderer (no display needed) and reads the PNG back.
TEST(ScreenshotScenario, StartupSceneShowsTheTermsWindow) {
    const std::string folder = ScenarioFolder();
    const std::string png = folder + "/startup.png";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(SHARK_GAME_BINARY) +
                                " --store " + folder + "/save.db --screenshot " + png + " --after 1.5 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[1024];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 4) GTEST_SKIP() << "no GL context on this machine: " << output;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 97) colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    EXPECT_GT(colours.size(), 10u) << "more than a single colour";
    // The green Accept button sits near the bottom of the terms card, centred.
    const unsigned char* p = pixels + (677 * w + 270) * 3;
    EXPECT_NEAR(p[0], 38, 12);
    EXPECT_NEAR(p[1], 189, 12);
    EXPECT_NEAR(p[2], 92, 12);
    // The card itself is near-white above the buttons.
    const unsigned char* card = pixels + (440 * w + 90) * 3;
    EXPECT_GT(card[0] + card[1] + card[2], 700);
    stbi_image_free(pixels);
}
