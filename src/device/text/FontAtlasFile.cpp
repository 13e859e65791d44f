#include "device/text/FontAtlasFile.h"

#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace device {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<unsigned char, 8> kMagic = {'H', 'M', 'L', 'A', 'T', 'L', 'A', 'S'};
// Wide and tall enough for any UI's character set, small enough that no count can ask for gigabytes.
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint32_t kMaxGlyphs = 65536;
constexpr std::uint32_t kMaxKerningPairs = 1U << 20U;
constexpr char32_t kMaxCharacter = 0x10FFFF;
// The bytes of one glyph row (character, box, bearing, advance) and of one kerning pair.
constexpr std::uint64_t kGlyphBytes = 4 * 8;
constexpr std::uint64_t kPairBytes = 4 * 3;
// Magic, then version, five settings and metrics words, height, scale and the two counts.
constexpr std::uint64_t kHeaderBytes = kMagic.size() + 4 * 12;

std::string Hex(char32_t character) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(character));
    return text.data();
}

class ByteWriter {
public:
    void U32(std::uint32_t value) {
        for (unsigned shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    void I32(int value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void Raw(const unsigned char* data, std::size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};

// Reads fields in order; the first that is cut off or out of range leaves its name in the error and every
// later read fails too, so a parse checks once at the end of each part.
class ByteReader {
public:
    explicit ByteReader(const Bytes& bytes) : bytes_(bytes) {}

    bool U32(const char* field, std::uint32_t& value) {
        if (!Need(field, 4)) {
            return false;
        }
        value = 0;
        for (unsigned shift = 0; shift < 32; shift += 8) {
            value |= std::uint32_t{bytes_[at_++]} << shift;
        }
        return true;
    }
    bool I32(const char* field, int& value) {
        std::uint32_t bits = 0;
        if (!U32(field, bits)) {
            return false;
        }
        value = static_cast<int>(bits);
        return true;
    }
    bool F32(const char* field, float& value) {
        std::uint32_t bits = 0;
        if (!U32(field, bits)) {
            return false;
        }
        value = std::bit_cast<float>(bits);
        return Check(std::isfinite(value), std::string(field) + " is not a finite number");
    }
    bool Raw(const char* field, unsigned char* data, std::size_t size) {
        if (!Need(field, size)) {
            return false;
        }
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), size, data);
        at_ += size;
        return true;
    }
    bool Check(bool ok, const std::string& fault) {
        if (!ok && fault_.empty()) {
            fault_ = fault;
        }
        return ok && fault_.empty();
    }
    const std::string& Fault() const { return fault_; }

private:
    bool Need(const char* field, std::size_t size) {
        return Check(fault_.empty() && size <= bytes_.size() - at_,
                     std::string("the file ends inside ") + field);
    }

    const Bytes& bytes_;
    std::size_t at_ = 0;
    std::string fault_;
};

bool ReadBytes(const std::string& path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

bool FontAtlasFile::Write(const FontAtlas& atlas, const std::string& path, std::string& error) {
    std::vector<std::pair<char32_t, AtlasGlyph>> glyphs(atlas.glyphs_.begin(), atlas.glyphs_.end());
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::uint64_t, float>> pairs(atlas.kerning_.begin(), atlas.kerning_.end());
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    ByteWriter out;
    out.Raw(kMagic.data(), kMagic.size());
    out.U32(kVersion);
    out.F32(atlas.settings_.bakeSize);
    out.I32(atlas.settings_.padding);
    out.U32(atlas.settings_.onEdge);
    out.I32(atlas.settings_.width);
    out.F32(atlas.scale_);
    out.F32(atlas.ascent_);
    out.F32(atlas.descent_);
    out.F32(atlas.lineGap_);
    out.I32(atlas.height_);
    out.U32(static_cast<std::uint32_t>(glyphs.size()));
    out.U32(static_cast<std::uint32_t>(pairs.size()));
    for (const auto& [character, glyph] : glyphs) {
        out.U32(character);
        out.I32(glyph.x);
        out.I32(glyph.y);
        out.I32(glyph.width);
        out.I32(glyph.height);
        out.F32(glyph.bearing.x);
        out.F32(glyph.bearing.y);
        out.F32(glyph.advance);
    }
    for (const auto& [key, amount] : pairs) {
        out.U32(static_cast<std::uint32_t>(key >> 32U));
        out.U32(static_cast<std::uint32_t>(key));
        out.F32(amount);
    }
    out.Raw(atlas.pixels_.data(), atlas.pixels_.size());

    const std::string partial = path + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data().data()),
                   static_cast<std::streamsize>(out.Data().size()));
        if (!file.flush()) {
            error = "font atlas " + path + ": cannot be written";
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed) {
        std::filesystem::remove(partial, renamed);
        error = "font atlas " + path + ": cannot be written";
        return false;
    }
    return true;
}

std::optional<FontAtlas> FontAtlasFile::Read(const std::string& path, std::string& error) {
    Bytes bytes;
    if (!ReadBytes(path, bytes)) {
        error = "font atlas " + path + ": cannot be read";
        return std::nullopt;
    }
    const auto fail = [&](const std::string& fault) {
        error = "font atlas " + path + ": " + fault;
        return std::nullopt;
    };
    ByteReader in(bytes);
    std::array<unsigned char, kMagic.size()> magic{};
    std::uint32_t version = 0;
    if (!in.Raw("the magic", magic.data(), magic.size())) {
        return fail(in.Fault());
    }
    if (magic != kMagic) {
        return fail("the magic is not HMLATLAS: not a font atlas");
    }
    if (!in.U32("the version", version)) {
        return fail(in.Fault());
    }
    if (version != kVersion) {
        return fail("version " + std::to_string(version) + ", this build reads version " +
                    std::to_string(kVersion));
    }

    FontAtlas atlas;
    std::uint32_t onEdge = 0;
    std::uint32_t glyphCount = 0;
    std::uint32_t pairCount = 0;
    in.F32("the bake size", atlas.settings_.bakeSize);
    in.I32("the padding", atlas.settings_.padding);
    in.U32("the edge value", onEdge);
    in.I32("the width", atlas.settings_.width);
    in.F32("the scale", atlas.scale_);
    in.F32("the ascent", atlas.ascent_);
    in.F32("the descent", atlas.descent_);
    in.F32("the line gap", atlas.lineGap_);
    in.I32("the height", atlas.height_);
    in.U32("the glyph count", glyphCount);
    in.U32("the kerning pair count", pairCount);
    in.Check(atlas.settings_.bakeSize > 0.0f, "the bake size is not positive");
    in.Check(atlas.settings_.padding >= 1 && atlas.settings_.padding <= 255, "the padding is out of range");
    in.Check(onEdge >= 1 && onEdge <= 255, "the edge value is out of range");
    in.Check(atlas.settings_.width >= 16 && static_cast<std::uint32_t>(atlas.settings_.width) <= kMaxSide,
             "the width " + std::to_string(atlas.settings_.width) + " is out of range");
    in.Check(atlas.height_ >= 0 && static_cast<std::uint32_t>(atlas.height_) <= kMaxSide,
             "the height " + std::to_string(atlas.height_) + " is out of range");
    in.Check(glyphCount >= 1 && glyphCount <= kMaxGlyphs,
             "the glyph count " + std::to_string(glyphCount) + " is out of range");
    in.Check(pairCount <= kMaxKerningPairs,
             "the kerning pair count " + std::to_string(pairCount) + " is out of range");
    if (!in.Fault().empty()) {
        return fail(in.Fault());
    }
    atlas.settings_.onEdge = static_cast<unsigned char>(onEdge);
    const std::uint64_t pixelCount =
        static_cast<std::uint64_t>(atlas.settings_.width) * static_cast<std::uint64_t>(atlas.height_);
    const std::uint64_t expected =
        kHeaderBytes + glyphCount * kGlyphBytes + pairCount * kPairBytes + pixelCount;
    if (bytes.size() != expected) {
        return fail("the file is " + std::to_string(bytes.size()) + " bytes, its counts and size need " +
                    std::to_string(expected));
    }

    for (std::uint32_t i = 0; i < glyphCount; ++i) {
        std::uint32_t character = 0;
        AtlasGlyph glyph;
        in.U32("the glyph table", character);
        in.I32("the glyph table", glyph.x);
        in.I32("the glyph table", glyph.y);
        in.I32("the glyph table", glyph.width);
        in.I32("the glyph table", glyph.height);
        in.F32("a glyph's bearing", glyph.bearing.x);
        in.F32("a glyph's bearing", glyph.bearing.y);
        in.F32("a glyph's advance", glyph.advance);
        const std::string name = "glyph " + Hex(character);
        // Each side is checked alone first, so the sums below cannot overflow.
        const bool inside = glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0 &&
                            glyph.width <= atlas.settings_.width && glyph.height <= atlas.height_ &&
                            glyph.x <= atlas.settings_.width - glyph.width &&
                            glyph.y <= atlas.height_ - glyph.height;
        in.Check(character <= kMaxCharacter, name + " is not a Unicode character");
        in.Check(inside, name + "'s box " + std::to_string(glyph.x) + "," + std::to_string(glyph.y) + " " +
                             std::to_string(glyph.width) + "x" + std::to_string(glyph.height) +
                             " lies outside the " + std::to_string(atlas.settings_.width) + "x" +
                             std::to_string(atlas.height_) + " image");
        in.Check(atlas.glyphs_.emplace(character, glyph).second, name + " is in the glyph table twice");
        if (!in.Fault().empty()) {
            return fail(in.Fault());
        }
    }
    if (!atlas.glyphs_.contains(CharacterSet::kFallback)) {
        return fail("the glyph table has no '?' to draw missing characters with");
    }
    for (std::uint32_t i = 0; i < pairCount; ++i) {
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        float amount = 0.0f;
        in.U32("the kerning pairs", left);
        in.U32("the kerning pairs", right);
        in.F32("a kerning amount", amount);
        const std::string name = "the kerning pair " + Hex(left) + " " + Hex(right);
        in.Check(atlas.glyphs_.contains(left) && atlas.glyphs_.contains(right),
                 name + " names a glyph not baked");
        in.Check(atlas.kerning_.emplace(FontAtlas::PairKey(left, right), amount).second,
                 name + " is there twice");
        if (!in.Fault().empty()) {
            return fail(in.Fault());
        }
    }
    atlas.pixels_.resize(static_cast<std::size_t>(pixelCount));
    if (!in.Raw("the pixels", atlas.pixels_.data(), atlas.pixels_.size())) {
        return fail(in.Fault());
    }
    return atlas;
}

} // namespace device
