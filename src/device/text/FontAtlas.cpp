/*
 * Bakes a font's characters into one distance-field image with the metrics and kerning needed to
 * set text. Bake loads the font, takes its scale and vertical metrics, then BakeGlyphs renders the
 * glyphs in parallel, packs their boxes and copies them into the image; ReadKerning comes last
 * because it looks at which glyphs were kept. Lookups then go by character, with '?' standing in
 * for those the atlas lacks. Read and Write pass the finished atlas to and from a file.
 */
#include "device/text/FontAtlas.h"

#include "device/ParallelWork.h"
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlasFile.h"
#include "device/text/FontFile.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace device {
namespace {

// Tall enough for any character set a UI needs; the atlas is cut to the rows the glyphs use.
constexpr int kMaxHeight = 8192;
// Empty texels between boxes, so filtering at a box's edge never reads its neighbour.
constexpr int kGap = 1;
// Threads that bake glyphs at once, this one included; more gain little on a UI's few hundred glyphs.
constexpr unsigned kMaxBakeThreads = 8;

// The bitmaps come from stb_truetype's allocator, so they go back through its own free function.
struct SdfDeleter {
    void operator()(unsigned char* bitmap) const { stbtt_FreeSDF(bitmap, nullptr); }
};
using SdfBitmap = std::unique_ptr<unsigned char, SdfDeleter>;

struct BakedGlyph {
    char32_t character = 0;
    AtlasGlyph glyph;
    SdfBitmap bitmap;
};

void RenderGlyph(const stbtt_fontinfo& info, int index, float scale, const FontAtlasSettings& settings,
                 float distanceScale, BakedGlyph& entry) {
    int xoff = 0;
    int yoff = 0;
    entry.bitmap.reset(stbtt_GetGlyphSDF(&info, scale, index, settings.padding, settings.onEdge,
                                         distanceScale, &entry.glyph.width, &entry.glyph.height, &xoff,
                                         &yoff));
    // A glyph without ink, such as the space, has no bitmap; it keeps a zero size and still gets
    // its advance.
    if (!entry.bitmap) {
        entry.glyph.width = 0;
        entry.glyph.height = 0;
    }
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &leftBearing);
    // The offsets run from the pen position on the baseline to the box's top-left corner, y down,
    // and already include the padding, which is why leftBearing goes unused.
    entry.glyph.bearing = {static_cast<float>(xoff), static_cast<float>(yoff)};
    entry.glyph.advance = static_cast<float>(advance) * scale;
}

// The distance fields are most of a bake and each glyph's is its own, so they are shared among the
// machine's cores; every glyph lands in its own slot, so the atlas is the same however they are shared.
std::vector<BakedGlyph> RenderGlyphs(const stbtt_fontinfo& info, const std::vector<char32_t>& characters,
                                     float scale, const FontAtlasSettings& settings, float distanceScale) {
    std::vector<BakedGlyph> baked;
    std::vector<int> indices;
    for (const char32_t character : characters) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(character));
        // Index 0 is the font's missing-glyph shape, so such characters are left out and fall back
        // to '?' at lookup. `baked` and `indices` grow together: slot i of both means the same
        // glyph.
        if (index != 0) {
            baked.push_back(BakedGlyph{.character = character, .glyph = {}, .bitmap = nullptr});
            indices.push_back(index);
        }
    }
    // Both vectors are complete by now; growing `baked` during the work could move a slot that a
    // thread is writing.
    ParallelWork::ForEach(baked.size(), kMaxBakeThreads, [&](std::size_t i) {
        RenderGlyph(info, indices[i], scale, settings, distanceScale, baked[i]);
    });
    return baked;
}

// Places every inked box in the atlas; false when they do not fit.
bool Pack(std::vector<BakedGlyph>& baked, int width) {
    std::vector<stbrp_rect> rects;
    for (std::size_t i = 0; i < baked.size(); ++i) {
        if (baked[i].bitmap) {
            // The gap is added to the right and bottom: a 20 by 30 glyph reserves 21 by 31 texels.
            // `id` leads back to the glyph, since glyphs without ink are skipped and the positions
            // in the two vectors differ.
            rects.push_back(stbrp_rect{.id = static_cast<int>(i),
                                       .w = baked[i].glyph.width + kGap,
                                       .h = baked[i].glyph.height + kGap,
                                       .x = 0,
                                       .y = 0,
                                       .was_packed = 0});
        }
    }
    stbrp_context context{};
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    // One node per texel of width lets the packer work with exact widths instead of rounding them
    // up.
    stbrp_init_target(&context, width, kMaxHeight, nodes.data(), width);
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 0) {
        return false;
    }
    for (const stbrp_rect& rect : rects) {
        AtlasGlyph& glyph = baked[static_cast<std::size_t>(rect.id)].glyph;
        glyph.x = rect.x;
        glyph.y = rect.y;
    }
    return true;
}

} // namespace

std::optional<FontAtlas> FontAtlas::Bake(const std::string& path, const std::vector<char32_t>& characters,
                                         const FontAtlasSettings& settings, std::string& error) {
    // The padding is a divisor in DistanceScale, so zero must be turned away before baking.
    if (settings.bakeSize <= 0.0f || settings.padding < 1 || settings.onEdge == 0 || settings.width < 16) {
        error = "font " + path + ": bake size, padding, edge value and width must be positive";
        return std::nullopt;
    }
    const std::optional<FontFile> font = FontFile::Load(path, error);
    if (!font) {
        return std::nullopt;
    }
    FontAtlas atlas;
    atlas.settings_ = settings;
    // Font units to pixels at the bake size: with 2048 units to the em and a size of 48, an ascent
    // of 1900 becomes about 44.5. The descent is normally negative, being below the baseline.
    atlas.scale_ = stbtt_ScaleForMappingEmToPixels(&font->Info(), settings.bakeSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->Info(), &ascent, &descent, &lineGap);
    atlas.ascent_ = static_cast<float>(ascent) * atlas.scale_;
    atlas.descent_ = static_cast<float>(descent) * atlas.scale_;
    atlas.lineGap_ = static_cast<float>(lineGap) * atlas.scale_;
    if (!atlas.BakeGlyphs(*font, characters, error)) {
        error = "font " + path + ": " + error;
        return std::nullopt;
    }
    atlas.ReadKerning(*font, characters);
    return atlas;
}

std::optional<FontAtlas> FontAtlas::Read(const std::string& path, std::string& error) {
    return FontAtlasFile::Read(path, error);
}

bool FontAtlas::Write(const std::string& path, std::string& error) const {
    return FontAtlasFile::Write(*this, path, error);
}

bool FontAtlas::BakeGlyphs(const FontFile& font, const std::vector<char32_t>& characters,
                           std::string& error) {
    std::vector<BakedGlyph> baked = RenderGlyphs(font.Info(), characters, scale_, settings_, DistanceScale());
    const bool hasFallback = std::any_of(baked.begin(), baked.end(), [](const BakedGlyph& entry) {
        return entry.character == CharacterSet::kFallback;
    });
    // GlyphFor relies on this glyph being there, so a font or character set without it can not
    // make an atlas.
    if (!hasFallback) {
        error = "no '?' glyph to draw missing characters with";
        return false;
    }
    if (!Pack(baked, settings_.width)) {
        error = "the glyphs do not fit an atlas " + std::to_string(settings_.width) + " texels wide";
        return false;
    }
    // The packer was offered kMaxHeight rows; the image keeps those down to the lowest box and its
    // gap.
    for (const BakedGlyph& entry : baked) {
        height_ = std::max(height_, entry.glyph.y + entry.glyph.height + kGap);
    }
    // Rows a multiple of four texels keep the image's upload aligned on every GL.
    height_ = (height_ + 3) / 4 * 4;
    // Zero is the value farthest outside a glyph, so texels no box covers read as empty.
    pixels_.assign(static_cast<std::size_t>(settings_.width) * static_cast<std::size_t>(height_), 0);
    for (BakedGlyph& entry : baked) {
        const AtlasGlyph& glyph = entry.glyph;
        // The glyph's rows are glyph.width bytes apart and the atlas's settings_.width. With a
        // height of zero the loop does not run, so a null bitmap is not touched.
        for (int row = 0; row < glyph.height; ++row) {
            const auto* source = entry.bitmap.get() + static_cast<std::ptrdiff_t>(row) * glyph.width;
            const auto target = static_cast<std::ptrdiff_t>(glyph.y + row) * settings_.width + glyph.x;
            std::copy(source, source + glyph.width, pixels_.begin() + target);
        }
        glyphs_[entry.character] = glyph;
    }
    return true;
}

void FontAtlas::ReadKerning(const FontFile& font, const std::vector<char32_t>& characters) {
    std::vector<std::pair<char32_t, int>> indices;
    for (const char32_t character : characters) {
        if (glyphs_.contains(character)) {
            indices.emplace_back(character, stbtt_FindGlyphIndex(&font.Info(), static_cast<int>(character)));
        }
    }
    // Tries each ordered pair, as "AV" and "VA" may differ: 199 characters make 39601 lookups.
    // Zero results are not stored, and Kerning answers 0 for a pair it does not find.
    for (const auto& [left, leftIndex] : indices) {
        for (const auto& [right, rightIndex] : indices) {
            const int kern = stbtt_GetGlyphKernAdvance(&font.Info(), leftIndex, rightIndex);
            if (kern != 0) {
                kerning_[PairKey(left, right)] = static_cast<float>(kern) * scale_;
            }
        }
    }
}

// Rounds each texel to the nearest multiple of a step so the image has fewer distinct values. With
// 4 bits the step is 16 and the highest value 240: 100 becomes 96, while 250 would round to 256,
// beyond a byte, and is held at 240. With 8 bits nothing changes.
void FontAtlas::KeepDistanceBits(int bits) {
    const int step = 1 << (8 - std::clamp(bits, 1, 8));
    const int highest = 256 - step;
    for (unsigned char& texel : pixels_) {
        texel = static_cast<unsigned char>(std::min((texel + step / 2) / step * step, highest));
    }
}

// Each character has 32 bits to itself, so different pairs can not share a key: 'A' then 'V' gives
// 0x0000004100000056.
std::uint64_t FontAtlas::PairKey(char32_t left, char32_t right) {
    return (std::uint64_t{left} << 32U) | std::uint64_t{right};
}

const AtlasGlyph* FontAtlas::Find(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// The reference points into `glyphs_` and is good while the atlas lives and its glyphs stay
// unchanged.
const AtlasGlyph& FontAtlas::GlyphFor(char32_t character) const {
    const AtlasGlyph* glyph = Find(character);
    return glyph != nullptr ? *glyph : glyphs_.at(CharacterSet::kFallback);
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    const auto found = kerning_.find(PairKey(left, right));
    return found == kerning_.end() ? 0.0f : found->second;
}

// Levels per texel of distance, chosen so the value falls from onEdge at the outline to 0 at
// `padding` texels outside it: 128 over 8 gives 16 a texel.
float FontAtlas::DistanceScale() const {
    return static_cast<float>(settings_.onEdge) / static_cast<float>(settings_.padding);
}

// The bounds check covers the flat index alone, so x must be below the width: x equal to it would
// read the next row's first texel.
unsigned char FontAtlas::PixelAt(int x, int y) const {
    return pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(settings_.width) +
                      static_cast<std::size_t>(x));
}

} // namespace device
