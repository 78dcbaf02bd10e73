/*
 * Tests text layout and drawing with a real font: wrapping, alignment, shrinking, markup colours,
 * malformed bytes and a missing font. Many tests call Text::LayOut directly and measure their
 * expected widths with the same font, so few pixel figures are fixed. Others put Text components
 * on a fixture canvas and read back their layout or the quads that UiSystem builds from them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace {

// Both statics are set once, on the first call, so the file is read a single time and the address
// stays valid across tests. The check repeats on each call, so a machine without this font fails
// in each test that uses it.
Font& Sans() {
    static Font font;
    static bool loaded = font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

// Measures the natural width: wrapping is off and the box is far larger than the texts used here.
// An empty layout makes at(0) throw instead of reading past the end.
float Width(const std::string& s, float size = 40) {
    TextLayout l;
    Text::LayOut(s, &Sans(), size, {1e6f, 1e6f}, TextAlign::Left, TextVAlign::Top, false, 1, l);
    return l.lineWidths.at(0);
}

// Uses size 40, the default of Width, so widths measured there can serve directly as limits here.
int Lines(const std::string& s, float width, bool wrap = true) {
    TextLayout l;
    Text::LayOut(s, &Sans(), 40, {width, 1000}, TextAlign::Left, TextVAlign::Top, wrap, 1, l);
    return l.lineCount();
}

}  // namespace

TEST(UiText, WrapsAtSpacesToTheRectWidth) {
    const std::string six = "shark shark shark shark shark shark";
    const float one = Width("shark"), two = Width("shark shark"), three = Width("shark shark shark");
    ASSERT_GT(one, 0);
    struct Case {
        float width;
        int lines;
    };
    // The extra pixel keeps rounding from deciding a case. Room for two words puts six words on 6
    // / 2 = 3 lines, and a width halfway between two and three words must still give 3, because a
    // word that only partly fits moves down whole.
    const Case cases[] = {
        {one + 1, 6},
        {two + 1, 3},
        {(two + three) / 2, 3},  // room for two and a bit
        {three + 1, 2},
        {Width(six) + 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(six, c.width), c.lines) << "width " << c.width;
}

TEST(UiText, BreaksLongWordsNewlinesAndKeepsUnwrappedLinesWhole) {
    // A word wider than the box is split between letters: abcde fills the first line and fghij
    // goes to the second.
    EXPECT_EQ(Lines("abcdefghij", Width("abcde") + 1), 2);
    // Three newlines make four lines even with wrapping off, and the empty one counts.
    EXPECT_EQ(Lines("a\nb\n\nc", 1000, false), 4);
    EXPECT_EQ(Lines("shark shark shark shark", Width("shark") + 1, false), 1);
    // Spaces at a line end take no room: this fits in exactly the word's width.
    EXPECT_EQ(Lines("shark   ", Width("shark") + 0.5f), 1);
}

TEST(UiText, AlignmentPlacesLinesInTheBox) {
    const float w = Width("Hi");
    auto firstX = [](TextAlign a) {
        TextLayout l;
        Text::LayOut("Hi", &Sans(), 40, {400, 100}, a, TextVAlign::Top, true, 1, l);
        return l.glyphs.at(0).min.x;
    };
    const float left = firstX(TextAlign::Left);
    // Subtracting the left-aligned position cancels the glyph's own offset from the line start,
    // leaving only the shift: half the free width here, all of it for right alignment.
    EXPECT_NEAR(firstX(TextAlign::Center) - left, (400 - w) / 2, 0.01f);
    EXPECT_NEAR(firstX(TextAlign::Right) - left, 400 - w, 0.01f);

    auto topY = [](TextVAlign v) {
        TextLayout l;
        Text::LayOut("Hi", &Sans(), 40, {400, 300}, TextAlign::Left, v, true, 1, l);
        return l.glyphs.at(0).min.y;
    };
    const float top = topY(TextVAlign::Top);
    TextLayout one;
    Text::LayOut("Hi", &Sans(), 40, {400, 300}, TextAlign::Left, TextVAlign::Top, true, 1, one);
    // The same method applies vertically; with a single line, the free height is 300 minus one
    // line height.
    EXPECT_NEAR(topY(TextVAlign::Middle) - top, (300 - one.lineHeight) / 2, 0.01f);
    EXPECT_NEAR(topY(TextVAlign::Bottom) - top, 300 - one.lineHeight, 0.01f);
}

TEST(UiText, AutoShrinkFitsTheRectButStopsAtTheMinimum) {
    Text* fits = nullptr;
    Text* floor = nullptr;
    Text* plain = nullptr;
    // The function runs inside this constructor, so the three pointers are set when it returns.
    // They lead to components held by the fixture's scene and must not be used after f is gone.
    UiFixture f(540, 960, [&](GameObject* root) {
        auto make = [&](const char* name, glm::vec2 size, float minSize, bool shrink) {
            Text* t = UiBuild::Rect(root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)->gameObject->AddComponent<Text>();
            t->text = "Collect every coin in the bay";
            t->fontSize = 60;
            t->minFontSize = minSize;
            t->autoShrink = shrink;
            t->font = &Sans();
            return t;
        };
        fits = make("Fits", {300, 80}, 10, true);
        floor = make("Floor", {100, 20}, 30, true);
        plain = make("Plain", {300, 80}, 10, false);
    });
    const TextLayout& l = fits->Layout();
    EXPECT_LT(l.fontSize, 60);
    EXPECT_LE(l.lineHeight * static_cast<float>(l.lineCount()), 80.01f);
    for (float w : l.lineWidths) EXPECT_LE(w, 300.01f);
    // The sentence still overflows its 100 by 20 box at size 30; the minimum wins over fitting.
    EXPECT_FLOAT_EQ(floor->Layout().fontSize, 30);
    EXPECT_FLOAT_EQ(plain->Layout().fontSize, 60);
    EXPECT_GT(plain->LineCount(), 1);
    // Unwrapped, the sentence is as wide as its words measured alone.
    EXPECT_NEAR(plain->PreferredWidth(), Width("Collect every coin in the bay", 60), 0.01f);
    // Exceeding the 300 wide box shows that the preferred width is not capped by the rect.
    EXPECT_GT(plain->PreferredWidth(), 300);
}

TEST(UiText, MarkupColoursItsGlyphsAndTheRestKeepsTheTextColour) {
    Text* t = nullptr;
    UiFixture f(540, 960, [&](GameObject* root) {
        t = UiBuild::Label(root, "Reward", "<color=#FF000080>A</color>B", 40, {0, 0, 1, 0.5f});
        t->font = &Sans();
    });
    DrawList2D list;
    f.ui().BuildDrawList(list);
    // One quad for each letter, A then B; the tags themselves draw nothing.
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].texture, &Sans().atlas());
    EXPECT_NEAR(list.quads[0].color.r, 1, 1e-4f);
    EXPECT_NEAR(list.quads[0].color.a, 0.5f * 128 / 255.0f, 1e-4f);  // markup alpha times the text's
    EXPECT_EQ(list.quads[1].color, glm::vec4(0, 0, 1, 0.5f));
    // 40 reference pixels of text at half scale are about 20 window pixels tall.
    const float h = list.quads[1].corners[2].y - list.quads[1].corners[0].y;
    // A capital covers only part of the font's height, hence a range below 20 rather than an exact
    // value.
    EXPECT_GT(h, 8);
    EXPECT_LT(h, 20);
}

TEST(UiText, UnknownAndMalformedCharactersNeverBreakLayout) {
    struct Case {
        const char* what;
        std::string text;
        size_t glyphs;
    };
    // The counts are drawn glyphs, not bytes: the first row has five bytes but four glyphs, and
    // the second has six characters of which two are spaces. In the cut-off row the letter gives
    // one glyph and the two stray bytes one each, 1 + 2 = 3.
    const Case cases[] = {
        {"latin-1", "caf\xC3\xA9", 4},
        {"euro and dash (spaces draw nothing)", "5\xE2\x82\xAC \xE2\x80\x93 6", 4},
        {"unknown CJK shows the replacement", "\xE6\xBC\xA2", 1},
        {"cut-off sequence: each bad byte is one replacement", "a\xE2\x82", 3},
        {"stray continuation byte", "a\x80z", 3},
    };
    for (const Case& c : cases) {
        TextLayout l;
        Text::LayOut(c.text, &Sans(), 40, {1000, 100}, TextAlign::Left, TextVAlign::Top, true, 1, l);
        EXPECT_EQ(l.glyphs.size(), c.glyphs) << c.what;
        EXPECT_EQ(l.lineCount(), 1) << c.what;
    }
}

TEST(UiText, MissingFontLogsAndLaysOutEmpty) {
    LogCapture log;
    // Declared before the fixture so that it outlives the Text that keeps its address.
    Font missing;
    EXPECT_FALSE(missing.Load("/nonexistent/NoSuchFont.ttf"));
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchFont.ttf"), 1);
    EXPECT_EQ(missing.Find('A'), nullptr);

    Text* t = nullptr;
    UiFixture f(540, 960, [&](GameObject* root) {
        t = UiBuild::Label(root, "Broken", "two\nlines", 40);
        t->font = &missing;
    });
    // Newlines split the text without needing glyphs, so there are two lines, each of zero width
    // or not drawn at all.
    EXPECT_EQ(t->LineCount(), 2);
    EXPECT_EQ(t->Layout().lineWidths[0], 0);
    DrawList2D list;
    f.ui().BuildDrawList(list);
    EXPECT_TRUE(list.quads.empty());
}

TEST(UiText, SharedFontsLoadOnceAndBoldIsWider) {
    Font* regular = Font::Default(false);
    Font* bold = Font::Default(true);
    ASSERT_TRUE(regular->loaded());
    ASSERT_TRUE(bold->loaded());
    EXPECT_EQ(Font::Default(false), regular);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(regular->atlas().channels, 1);
    // With one channel the atlas holds one element per pixel; the cast widens the product before
    // it is multiplied.
    EXPECT_EQ(regular->atlas().pixels.size(), static_cast<size_t>(regular->atlas().width) * regular->atlas().height);
    // Baked well above the largest on-screen size of usual HUD text, so scaling down stays sharp.
    EXPECT_GE(regular->bakedSize(), 64);
    TextLayout a, b;
    Text::LayOut("Level Up", regular, 40, {1000, 100}, TextAlign::Left, TextVAlign::Top, false, 1, a);
    Text::LayOut("Level Up", bold, 40, {1000, 100}, TextAlign::Left, TextVAlign::Top, false, 1, b);
    EXPECT_GT(b.lineWidths[0], a.lineWidths[0]);
    // A text asks for the bold face by flag alone.
    Text t;
    t.bold = true;
    EXPECT_EQ(t.UsedFont(), bold);
}
