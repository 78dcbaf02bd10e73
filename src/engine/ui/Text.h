#pragma once
// A string drawn in its rect: wrapped at spaces to the rect's width, aligned, optionally shrunk until it
// fits, with <color=#RRGGBB> markup (see TextMarkup.h). Sizes are reference pixels.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

class Font;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A laid-out glyph in the rect's own space, relative to the rect's top-left corner.
struct TextGlyphPlace {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
    int run = -1;  // the markup run colouring it; -1 is the text's own colour
};

struct TextLayout {
    std::vector<TextGlyphPlace> glyphs;
    std::vector<glm::vec4> runColors;
    std::vector<float> lineWidths;
    float fontSize = 0;  // after auto-shrink
    float lineHeight = 0;
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool wrap = true;
    bool autoShrink = false;  // shrink toward minFontSize until the text fits its rect
    float minFontSize = 18;
    float lineSpacing = 1;
    bool bold = false;
    Font* font = nullptr;  // null: the shared DejaVu Sans (bold or regular)

    Text() { raycastTarget = false; }  // labels let touches through to their button

    void Draw(DrawList2D& list, const UiRect& rect, const glm::mat3& toScreen, float alpha) override;

    // The layout for the rect's current size (kept until something it depends on changes).
    const TextLayout& Layout();
    const TextLayout& Layout(glm::vec2 boxSize);
    int LineCount() { return Layout().lineCount(); }
    // The width of the widest line at fontSize when nothing wraps (to size a counter's backdrop).
    float PreferredWidth() const;
    // What the player reads: the text without its markup.
    std::string PlainText() const;
    Font* UsedFont() const;

    // Lays out `source` in a box `boxSize` wide and high (no Text needed; the benchmark and tests use it).
    static void LayOut(const std::string& source, Font* font, float fontSize, glm::vec2 boxSize, TextAlign align,
                       TextVAlign valign, bool wrap, float lineSpacing, TextLayout& out);

private:
    TextLayout layout;
    std::string laidText;
    float laidFontSize = -1, laidMin = -1, laidSpacing = -1;
    glm::vec2 laidSize{-1, -1};
    int laidFlags = -1;
    Font* laidFont = nullptr;
};
