/*
 * Checks TextMarkup against a table of sources and the coloured runs they should split into, then
 * checks its hex colour reader alone. Parse must match the runs in text and colour, and Strip must
 * give the same texts joined. Malformed tags are expected back as plain text, so a typo loses no
 * words.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextMarkup.h"

namespace {

// Negative channels cannot come out of hex digits, so this marker cannot collide with a parsed
// colour.
constexpr glm::vec4 kNone{-1, -1, -1, -1};  // the text's own colour
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
// Hex 80 is 128, and 128 / 255 is about 0.502; plain 0.5 would miss the 1e-4 tolerance below.
constexpr glm::vec4 kGreenHalf{0, 1, 0, 128 / 255.0f};
constexpr glm::vec4 kGold{1, 215 / 255.0f, 0, 1};

struct Run {
    std::string text;
    glm::vec4 color;
};

struct Case {
    const char* what;
    const char* source;
    std::vector<Run> runs;
};

// Adjacent plain pieces merge: in the row with the outer tag left open, that tag and the a after
// it form one plain run, while the complete inner pair still colours b.
const Case kCases[] = {
    {"plain", "Level 3", {{"Level 3", kNone}}},
    {"empty", "", {}},
    {"one colour", "<color=#FF0000>red</color>", {{"red", kRed}}},
    {"colour in the middle with alpha", "a<color=#00FF0080>b</color>c", {{"a", kNone}, {"b", kGreenHalf}, {"c", kNone}}},
    {"lower-case hex", "<color=#ffd700>+5</color>", {{"+5", kGold}}},
    {"nested", "<color=#FF0000>r<color=#0000FF>b</color>r</color>", {{"r", kRed}, {"b", kBlue}, {"r", kRed}}},
    {"unclosed", "<color=#FF0000>red", {{"<color=#FF0000>red", kNone}}},
    {"bad hex digit", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kNone}}},
    {"short hex", "<color=#FFF>x</color>", {{"<color=#FFF>x</color>", kNone}}},
    {"no hash", "<color=FF0000>x</color>", {{"<color=FF0000>x</color>", kNone}}},
    {"no closing bracket", "<color=#FF0000 x", {{"<color=#FF0000 x", kNone}}},
    {"stray close", "x</color>y", {{"x</color>y", kNone}}},
    {"outer left open", "<color=#FF0000>a<color=#0000FF>b</color>", {{"<color=#FF0000>a", kNone}, {"b", kBlue}}},
    {"extra close after a pair", "<color=#FF0000>a</color></color>", {{"a", kRed}, {"</color>", kNone}}},
    {"a lone angle bracket before a tag", "<<color=#FF0000>x</color>", {{"<", kNone}, {"x", kRed}}},
    {"other tags are text", "<b>x</b>", {{"<b>x</b>", kNone}}},
};

}  // namespace

TEST(UiMarkup, ParsesGoodMarkupAndShowsBrokenMarkupAsText) {
    for (const Case& c : kCases) {
        const std::vector<MarkupRun> runs = TextMarkup::Parse(c.source);
        // Stops the test on a mismatch, because the loop indexes c.runs by the parsed count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
        std::string joined;
        for (size_t i = 0; i < runs.size(); i++) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.what << " run " << i;
            const bool colored = c.runs[i].color != kNone;
            EXPECT_EQ(runs[i].colored, colored) << c.what << " run " << i;
            if (colored) {
                for (int k = 0; k < 4; k++) EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-4f) << c.what << " run " << i;
            }
            // Joins the expected texts, not the parsed ones, so Strip is judged independently of
            // Parse.
            joined += c.runs[i].text;
        }
        EXPECT_EQ(TextMarkup::Strip(c.source), joined) << c.what;
    }
}

TEST(UiMarkup, HexColoursAcceptOnlySixOrEightDigits) {
    struct HexCase {
        const char* hex;
        bool ok;
        glm::vec4 color;
    };
    const HexCase cases[] = {
        {"#000000", true, {0, 0, 0, 1}},
        {"#FFFFFF00", true, {1, 1, 1, 0}},
        {"#0a0B0c", true, {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1}},
        {"#12345", false, {}},
        {"#1234567", false, {}},
        {"123456", false, {}},
        {"#12345z", false, {}},
        {"", false, {}},
    };
    for (const HexCase& c : cases) {
        // Lies outside the 0 to 1 colour range, so a rejected string that still writes a channel
        // is caught.
        glm::vec4 out{7, 7, 7, 7};
        EXPECT_EQ(TextMarkup::ParseHexColor(c.hex, out), c.ok) << c.hex;
        const glm::vec4 expected = c.ok ? c.color : glm::vec4(7, 7, 7, 7);
        for (int k = 0; k < 4; k++) EXPECT_NEAR(out[k], expected[k], 1e-4f) << c.hex;
    }
}
