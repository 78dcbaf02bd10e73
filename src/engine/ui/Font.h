#pragma once
// A TrueType font baked once into an alpha atlas, big enough to stay crisp on a phone-sized canvas.
// Covers ASCII, Latin-1 and a few typographic signs; other characters show the font's replacement
// glyph, or nothing when it has none. A font that failed to load measures everything as zero wide.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList2D.h"

struct FontGlyph {
    // Quad corners relative to the pen on the baseline (y down), in baked pixels.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

class Font {
public:
    // Where Default() looks first; the platform sets it to the assets folder beside the binary.
    static std::string directory;

    // Loads and bakes; on failure logs an error and stays empty (zero-width text).
    bool Load(const std::string& path, float bakePixelHeight = 80);
    bool loaded() const { return isLoaded; }

    // The shared regular or bold DejaVu Sans, loaded on first use and kept for the whole run.
    static Font* Default(bool bold);

    // Null for a character with no glyph at all.
    const FontGlyph* Find(uint32_t codepoint) const;
    // Baked pixels per font-size unit: glyph metrics times this times the font size are reference pixels.
    float UnitScale() const { return 1.0f / bakeSize; }
    float bakedSize() const { return bakeSize; }
    float ascent() const { return ascentPx; }
    float descent() const { return descentPx; }  // negative: below the baseline
    float lineGap() const { return lineGapPx; }
    const Texture2D& atlas() const { return atlasTexture; }

private:
    bool isLoaded = false;
    float bakeSize = 80;
    float ascentPx = 0, descentPx = 0, lineGapPx = 0;
    Texture2D atlasTexture;
    FontGlyph latin[256];
    bool hasLatin[256] = {};
    std::unordered_map<uint32_t, FontGlyph> extra;
    const FontGlyph* replacement = nullptr;
};
