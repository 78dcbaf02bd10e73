/*
 * Turns a marked-up string into positioned, coloured glyph quads. LayOut parses the markup into
 * runs, decodes them into one character array, breaks that into lines and places the glyphs
 * relative to the box's top-left corner. The member Layout keeps the last result and repeats
 * LayOut at smaller sizes when autoShrink is on. Draw asks for that cached layout and only maps it
 * through the matrix and adds colours, so a text that does not change is not laid out again each
 * time it is drawn.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMarkup.h"

namespace {

// A decoded character with the index of its colour in TextLayout::runColors, or -1 for the text's
// own colour. Line breaking works on these, so a line can cross colour runs freely.
struct Char {
    uint32_t cp;
    int run;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD so one bad byte costs one character.
void Decode(const std::string& s, int run, std::vector<Char>& out) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back({0xFFFD, run});
            i++;
            continue;
        }
        // The last byte of the sequence, at i + extra, must lie inside the string, or the loop
        // below would read past its end. With only E2 82 left, 0 + 2 >= 2 holds, so E2 becomes
        // U+FFFD, and the lone 82 becomes another on the next turn.
        if (extra && i + extra >= s.size()) {
            out.push_back({0xFFFD, run});
            i++;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; k++) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds its low six bits. For E2 82 AC, cp goes from 0x2 to 0x82
            // to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
        // possible start of its own.
        if (!ok) {
            out.push_back({0xFFFD, run});
            i++;
            continue;
        }
        out.push_back({cp, run});
        i += 1 + extra;
    }
}

struct Line {
    size_t begin, end;  // characters [begin, end)
    float width;
};

// A tab is as wide as one space here, and LayOut makes the same swap when placing glyphs; the two
// must agree or measured and drawn widths drift apart. An unusable font or a missing glyph takes
// no width.
float Advance(Font* font, uint32_t cp, float scale) {
    if (!font || !font->loaded()) return 0;
    if (cp == '\t') cp = ' ';
    const FontGlyph* g = font->Find(cp);
    return g ? g->advance * scale : 0;
}

// Greedy wrapping at spaces; a word wider than the line is cut between characters.
void BreakLines(const std::vector<Char>& chars, Font* font, float scale, float maxWidth, bool wrap,
                std::vector<Line>& lines) {
    lines.clear();
    size_t begin = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    auto isSpace = [](uint32_t cp) { return cp == ' ' || cp == '\t'; };
    // Trailing spaces are dropped from the range and the width, so they do not push centred or
    // right-aligned lines off their place. Leading spaces stay.
    auto trimmed = [&](size_t b, size_t e) {
        float w = 0;
        while (e > b && isSpace(chars[e - 1].cp)) e--;
        for (size_t k = b; k < e; k++) w += Advance(font, chars[k].cp, scale);
        return Line{b, e, w};
    };
    for (size_t i = 0; i < chars.size(); i++) {
        const uint32_t cp = chars[i].cp;
        if (cp == '\n') {
            lines.push_back(trimmed(begin, i));
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float adv = Advance(font, cp, scale);
        // Spaces never start a new line; they may hang over the edge and are trimmed. The i >
        // begin test leaves at least one character on each wrapped line, so a box narrower than a
        // glyph does not produce empty lines. The 0.01 absorbs rounding in the summed widths.
        if (wrap && !isSpace(cp) && width + adv > maxWidth + 0.01f && i > begin) {
            if (lastSpace != SIZE_MAX && lastSpace >= begin) {
                lines.push_back(trimmed(begin, lastSpace));
                begin = lastSpace + 1;
                // What remains is the width of the characters already read after the space. With
                // advances of 10 and a width of 50, "aaa bbb" overflows at its second b: width is
                // 50 and widthAtSpace 40, so the new line starts at 10, the first b.
                width -= widthAtSpace;
            } else {
                lines.push_back(trimmed(begin, i));
                begin = i;
                width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        if (isSpace(cp)) {
            lastSpace = i;
            widthAtSpace = width + adv;
        }
        width += adv;
    }
    // This runs even when nothing is left, so an empty string gives one line of width 0 and a
    // final newline adds an empty line.
    lines.push_back(trimmed(begin, chars.size()));
}

}  // namespace

void Text::LayOut(const std::string& source, Font* font, float size, glm::vec2 box, TextAlign align, TextVAlign valign,
                  bool wrapLines, float spacing, TextLayout& out) {
    out.glyphs.clear();
    out.runColors.clear();
    out.lineWidths.clear();
    std::vector<Char> chars;
    const std::vector<MarkupRun> runs = TextMarkup::Parse(source);
    for (size_t r = 0; r < runs.size(); r++) {
        // The index counts coloured runs only, because uncoloured ones add nothing to runColors.
        const int run = runs[r].colored ? static_cast<int>(out.runColors.size()) : -1;
        if (runs[r].colored) out.runColors.push_back(runs[r].color);
        Decode(runs[r].text, run, chars);
    }
    const bool usable = font && font->loaded();
    const float scale = usable ? size / font->bakedSize() : 0;
    const float ascent = usable ? font->ascent() * scale : size * 0.8f;
    const float natural = usable ? (font->ascent() - font->descent() + font->lineGap()) * scale : size * 1.2f;
    out.fontSize = size;
    out.lineHeight = natural * spacing;

    std::vector<Line> lines;
    BreakLines(chars, font, scale, box.x, wrapLines, lines);
    const float total = out.lineHeight * static_cast<float>(lines.size());
    const float vshare = valign == TextVAlign::Top ? 0.0f : valign == TextVAlign::Middle ? 0.5f : 1.0f;
    const float hshare = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
    // The share is applied to the free height, which is negative when the text is too tall. With a
    // box of 100, lines totalling 140 and Middle, top is -20, so the text overflows equally above
    // and below.
    const float top = (box.y - total) * vshare;
    for (size_t l = 0; l < lines.size(); l++) {
        const Line& line = lines[l];
        out.lineWidths.push_back(line.width);
        if (!usable) continue;
        float penX = (box.x - line.width) * hshare;
        // Leading splits evenly above and below the glyphs, so a single line centres on its box.
        const float baseline = top + out.lineHeight * static_cast<float>(l) + (out.lineHeight - natural) * 0.5f + ascent;
        for (size_t k = line.begin; k < line.end; k++) {
            const uint32_t cp = chars[k].cp == '\t' ? ' ' : chars[k].cp;
            const FontGlyph* g = font->Find(cp);
            if (!g) continue;
            // Glyphs without an area, such as a space, produce no quad but still move the pen.
            if (g->x1 > g->x0 && g->y1 > g->y0)
                out.glyphs.push_back(TextGlyphPlace{{penX + g->x0 * scale, baseline + g->y0 * scale},
                                                    {penX + g->x1 * scale, baseline + g->y1 * scale},
                                                    {g->u0, g->v0},
                                                    {g->u1, g->v1},
                                                    chars[k].run});
            penX += g->advance * scale;
        }
    }
}

Font* Text::UsedFont() const { return font ? font : Font::Default(bold); }

const TextLayout& Text::Layout() {
    RectTransform* rt = rectTransform();
    return Layout(rt ? rt->LocalRect().size : glm::vec2(0, 0));
}

const TextLayout& Text::Layout(glm::vec2 box) {
    Font* f = UsedFont();
    // Packs the options into one number for the comparison below: alignment in bits 0-1,
    // verticalAlignment in bits 2-3, then wrap and autoShrink. Right, Bottom and wrap give 2 + 8 +
    // 16 = 26. The result is never negative, so the initial laidFlags of -1 forces a first layout.
    const int flags = static_cast<int>(alignment) | static_cast<int>(verticalAlignment) << 2 | (wrap ? 16 : 0) |
                      (autoShrink ? 32 : 0);
    // Any new property that affects the layout must join this test and the copies below, or
    // changing it leaves the old layout in use. `bold` is covered through the font that UsedFont
    // picks.
    if (text == laidText && box == laidSize && fontSize == laidFontSize && minFontSize == laidMin &&
        lineSpacing == laidSpacing && flags == laidFlags && f == laidFont)
        return layout;
    laidText = text;
    laidSize = box;
    laidFontSize = fontSize;
    laidMin = minFontSize;
    laidSpacing = lineSpacing;
    laidFlags = flags;
    laidFont = f;

    float size = std::max(fontSize, 0.0f);
    LayOut(text, f, size, box, alignment, verticalAlignment, wrap, lineSpacing, layout);
    if (!autoShrink) return layout;
    auto fits = [&] {
        const float widest = layout.lineWidths.empty()
                                 ? 0.0f
                                 : *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
        // A wrapped word cut mid-way shows up as more lines than the height holds.
        return widest <= box.x + 0.01f && layout.lineHeight * static_cast<float>(layout.lineCount()) <= box.y + 0.01f;
    };
    // The floor is at least 1 but never above the starting size, so a fontSize of 12 with
    // minFontSize 18 stays at 12 rather than growing.
    const float floor = std::min(std::max(minFontSize, 1.0f), size);
    // Each pass takes off 8 percent, 48 to 44.16 and so on, and the last one lands exactly on the
    // floor. Text that still does not fit there keeps the floor size and overflows.
    while (!fits() && size > floor) {
        size = std::max(floor, size * 0.92f);
        LayOut(text, f, size, box, alignment, verticalAlignment, wrap, lineSpacing, layout);
    }
    return layout;
}

// Measures into a local layout, leaving the cached one alone. The width is at the full fontSize,
// before any shrinking, and explicit newlines still split lines.
float Text::PreferredWidth() const {
    TextLayout l;
    LayOut(text, UsedFont(), std::max(fontSize, 0.0f), {1e9f, 1e9f}, TextAlign::Left, TextVAlign::Top, false, lineSpacing, l);
    float widest = 0;
    for (float w : l.lineWidths) widest = std::max(widest, w);
    return widest;
}

std::string Text::PlainText() const { return TextMarkup::Strip(text); }

void Text::Draw(DrawList2D& list, const UiRect& r, const glm::mat3& m, float alpha) {
    const glm::vec4 base = DrawColor(alpha);
    if (base.a <= 0) return;
    const TextLayout& l = Layout(r.size);
    if (l.glyphs.empty()) return;
    // Glyphs exist only if LayOut had a loaded font, so UsedFont() is not null after the check
    // above.
    const Texture2D* atlas = &UsedFont()->atlas();
    auto toScreen = [&](glm::vec2 p) {
        const glm::vec3 s = m * glm::vec3(r.min + p, 1);
        return glm::vec2(s.x, s.y);
    };
    list.quads.reserve(list.quads.size() + l.glyphs.size());
    for (const TextGlyphPlace& g : l.glyphs) {
        Quad2D q;
        q.corners[0] = toScreen(g.min);
        q.corners[1] = toScreen({g.max.x, g.min.y});
        q.corners[2] = toScreen(g.max);
        q.corners[3] = toScreen({g.min.x, g.max.y});
        q.uv[0] = g.uvMin;
        q.uv[1] = {g.uvMax.x, g.uvMin.y};
        q.uv[2] = g.uvMax;
        q.uv[3] = {g.uvMin.x, g.uvMax.y};
        // A markup colour replaces the text's own rgb but is still multiplied by the tint, and its
        // alpha by the base alpha, so coloured words fade along with the rest.
        if (g.run >= 0) {
            const glm::vec4 mc = l.runColors[static_cast<size_t>(g.run)];
            q.color = {mc.r * tint.r, mc.g * tint.g, mc.b * tint.b, mc.a * base.a};
        } else {
            q.color = base;
        }
        q.texture = atlas;
        list.quads.push_back(q);
    }
}
