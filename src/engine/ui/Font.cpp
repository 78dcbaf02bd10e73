/*
 * Bakes a TrueType file into a one-channel atlas and answers glyph lookups from it. Load packs the
 * character ranges below into the smallest square atlas that holds them, then files each glyph by
 * code point: a flat array below 256, a hash map from there up. Find reads those tables and falls
 * back to the replacement glyph. Default keeps one shared font per weight, created on first use.
 */
#include "engine/ui/Font.h"

#include <cstdio>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"

std::string Font::directory = "assets";

namespace {

// A run of consecutive code points: {160, 96} covers 160 to 255, both included.
struct Range {
    uint32_t first;
    int count;
};
// Printable ASCII, Latin-1, dashes/quotes/bullet/ellipsis, the euro sign, and the replacement glyph.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2013, 20}, {0x20AC, 1}, {0xFFFD, 1}};

}  // namespace

bool Font::Load(const std::string& path, float bakePixelHeight) {
    // Cleared first, so after a failed reload Find gives null even while glyphs of an earlier load
    // are still in the tables.
    isLoaded = false;
    std::string bytes;
    if (!ReadFile(path, bytes) || bytes.empty()) {
        Log::Error("font: cannot read '%s'; texts will be empty", path.c_str());
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        Log::Error("font: '%s' is not a TrueType font; texts will be empty", path.c_str());
        return false;
    }
    // Sizes of 8 or less fall back to 80, which keeps bakeSize positive for the division in
    // UnitScale.
    bakeSize = bakePixelHeight > 8 ? bakePixelHeight : 80;
    const float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascentPx = ascent * scale;
    descentPx = descent * scale;
    lineGapPx = gap * scale;

    constexpr int kRangeCount = static_cast<int>(sizeof(kRanges) / sizeof(kRanges[0]));
    for (int side = 1024; side <= 4096; side *= 2) {
        std::vector<uint8_t> pixels(static_cast<size_t>(side) * side);
        std::vector<std::vector<stbtt_packedchar>> packed(kRangeCount);
        stbtt_pack_range ranges[kRangeCount];
        for (int r = 0; r < kRangeCount; r++) {
            packed[r].resize(kRanges[r].count);
            ranges[r] = stbtt_pack_range{};
            ranges[r].font_size = bakeSize;
            ranges[r].first_unicode_codepoint_in_range = static_cast<int>(kRanges[r].first);
            ranges[r].num_chars = kRanges[r].count;
            ranges[r].chardata_for_range = packed[r].data();
        }
        stbtt_pack_context ctx;
        // Stride 0 means tightly packed rows; the 2 pixels of padding keep filtering at a glyph's
        // edge from picking up its neighbour.
        if (!stbtt_PackBegin(&ctx, pixels.data(), side, side, 0, 2, nullptr)) break;
        const int ok = stbtt_PackFontRanges(&ctx, data, 0, ranges, kRangeCount);
        stbtt_PackEnd(&ctx);
        if (!ok) continue;  // did not fit: try a bigger atlas

        // The old tables go only once packing has succeeded. replacement points into extra, so it
        // must be reset along with it.
        extra.clear();
        replacement = nullptr;
        for (bool& h : hasLatin) h = false;
        for (int r = 0; r < kRangeCount; r++) {
            for (int i = 0; i < kRanges[r].count; i++) {
                const uint32_t cp = kRanges[r].first + static_cast<uint32_t>(i);
                // A character the font lacks would bake as its empty-box glyph; leave it to the replacement.
                if (cp != 0xFFFD && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
                float x = 0, y = 0;
                stbtt_aligned_quad q;
                // With the pen starting at (0, 0), the quad comes out relative to the baseline
                // origin, as FontGlyph stores it.
                stbtt_GetPackedQuad(packed[r].data(), side, side, i, &x, &y, &q, 0);
                const FontGlyph g{q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, packed[r][i].xadvance};
                if (cp < 256) {
                    latin[cp] = g;
                    hasLatin[cp] = true;
                } else {
                    extra[cp] = g;
                }
            }
        }
        if (auto it = extra.find(0xFFFD); it != extra.end()) replacement = &it->second;
        atlasTexture.width = side;
        atlasTexture.height = side;
        atlasTexture.channels = 1;
        atlasTexture.pixels = std::move(pixels);
        atlasTexture.version++;
        isLoaded = true;
        return true;
    }
    Log::Error("font: '%s' did not fit an atlas; texts will be empty", path.c_str());
    return false;
}

const FontGlyph* Font::Find(uint32_t codepoint) const {
    if (!isLoaded) return nullptr;
    // Code 65 reads latin[65]; code 10 is in no baked range, so it ends at the replacement, or
    // null without one.
    if (codepoint < 256 && hasLatin[codepoint]) return &latin[codepoint];
    if (codepoint >= 256) {
        auto it = extra.find(codepoint);
        if (it != extra.end()) return &it->second;
    }
    return replacement;
}

Font* Font::Default(bool bold) {
    static std::unique_ptr<Font> fonts[2];
    std::unique_ptr<Font>& f = fonts[bold ? 1 : 0];
    // A font that failed to load is kept too, so later calls get the same empty font without
    // another try. directory matters only at the first call for each weight.
    if (!f) {
        f = std::make_unique<Font>();
        const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
        const std::string local = directory + "/" + file;
        const std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + file;
        std::string bytes;
        // Probed before loading so that a missing local copy logs no error.
        if (ReadFile(local, bytes))
            f->Load(local);
        else
            f->Load(system);
    }
    return f.get();
}
