// FontAtlas: a font's glyphs baked once as signed distance fields into one single-channel image.
//
// Each texel holds the distance to the glyph's outline: `OnEdge()` on it, more inside, less outside,
// changing by `DistanceScale()` per texel. A shader that thresholds at the edge draws the glyph sharp at
// any size from the one bake, so every label, small or large, samples the same atlas.
//
// Metrics are in pixels at the bake size, y down as in the atlas image; TextLayout scales them.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace device {

class FontFile;

struct AtlasGlyph {
    // The glyph's box in the atlas, texels from the image's top-left; empty for a glyph with no ink.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // From the pen on the baseline to the box's top-left corner (y down: above the baseline is negative).
    glm::vec2 bearing{0.0f};
    float advance = 0.0f;

    bool operator==(const AtlasGlyph&) const = default;
};

struct FontAtlasSettings {
    // An em at this many pixels: near the titles' 44 px so large text is never magnified much.
    float bakeSize = 48.0f;
    // Texels of distance field around each glyph, enough for outlines and soft edges.
    int padding = 6;
    unsigned char onEdge = 128;
    int width = 1024;

    bool operator==(const FontAtlasSettings&) const = default;
};

class FontAtlas {
public:
    // Bakes `characters` from the font in `path`; characters the font lacks are left out and drawn as the
    // fallback glyph. nullopt with `error` naming the file when the font cannot be read or the atlas
    // cannot hold the glyphs.
    static std::optional<FontAtlas> Bake(const std::string& path, const std::vector<char32_t>& characters,
                                         const FontAtlasSettings& settings, std::string& error);
    // An atlas baked before and stored with Write (FontAtlasFile has the format); nullopt with `error`
    // naming the file and the field when it is missing, cut short or inconsistent.
    static std::optional<FontAtlas> Read(const std::string& path, std::string& error);
    bool Write(const std::string& path, std::string& error) const;

    // Rounds every texel to the nearest of 2^bits levels, the multiples of 2^(8 - bits) (1 to 8 bits; 8
    // keeps the field as baked). Fewer levels compress much better where the atlas is downloaded; an
    // edge value that is a level stays the edge, and the outline moves by at most half a level's distance.
    void KeepDistanceBits(int bits);

    // The character's glyph, or nullptr when it was not baked.
    const AtlasGlyph* Find(char32_t character) const;
    // The character's glyph, or the fallback glyph ('?') when it was not baked.
    const AtlasGlyph& GlyphFor(char32_t character) const;
    // The pen's extra move between two characters (negative pulls them together), in bake pixels.
    float Kerning(char32_t left, char32_t right) const;

    float BakeSize() const { return settings_.bakeSize; }
    unsigned char OnEdge() const { return settings_.onEdge; }
    // The field's change per texel: onEdge / padding, so the field reaches 0 at the padding's edge.
    float DistanceScale() const;
    // Line metrics in bake pixels: ascent above the baseline, descent below it (negative), gap between lines.
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    int Width() const { return settings_.width; }
    int Height() const { return height_; }
    // Row by row from the top, Width() bytes a row.
    const std::vector<unsigned char>& Pixels() const { return pixels_; }
    unsigned char PixelAt(int x, int y) const;

    // Same glyphs, kerning, metrics and pixels.
    bool operator==(const FontAtlas&) const = default;

private:
    friend class FontAtlasFile;

    static std::uint64_t PairKey(char32_t left, char32_t right);
    bool BakeGlyphs(const FontFile& font, const std::vector<char32_t>& characters, std::string& error);
    void ReadKerning(const FontFile& font, const std::vector<char32_t>& characters);

    FontAtlasSettings settings_;
    float scale_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
};

} // namespace device
