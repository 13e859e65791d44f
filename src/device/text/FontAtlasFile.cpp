/*
 * Turns a baked FontAtlas into a flat run of bytes on disk and back. Writing sorts the glyphs and
 * kerning pairs, appends the fields to a ByteWriter and moves the finished file into place.
 * Reading loads the whole file, then goes through header, size check, glyph table, kerning pairs
 * and pixels in that order, since later steps rely on counts and glyphs that earlier ones have
 * checked. These steps share one ByteReader, whose first fault becomes the error text. The order
 * of fields in Write and in the reading functions must stay the same.
 */
#include "device/text/FontAtlasFile.h"

#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"
#include "platform/data/DataFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace device {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<unsigned char, 8> kMagic = {'H', 'M', 'L', 'A', 'T', 'L', 'A', 'S'};
// Wide and tall enough for any UI's character set, small enough that no count can ask for gigabytes.
constexpr std::uint32_t kMaxSide = 8192;
// At 32 bytes a glyph this caps the table at 2 MiB. With up to 12 MiB of kerning pairs and 64 MiB
// of pixels, the largest file a valid header can describe is 78 MiB and 56 bytes.
constexpr std::uint32_t kMaxGlyphs = 65536;
constexpr std::uint32_t kMaxKerningPairs = 1U << 20U;
constexpr char32_t kMaxCharacter = 0x10FFFF;
// The bytes of one glyph row (character, box, bearing, advance) and of one kerning pair.
constexpr std::uint64_t kGlyphBytes = std::uint64_t{4} * 8;
// Must match what Write puts out for one pair (left, right, amount); otherwise FitsFile refuses a
// file that has kerning.
constexpr std::uint64_t kPairBytes = std::uint64_t{4} * 3;
// Magic, then version, five settings and metrics words, height, scale and the two counts.
constexpr std::uint64_t kHeaderBytes = kMagic.size() + std::uint64_t{4} * 12;

// Pads to at least four hex digits, for error texts: 'A' gives U+0041 and 0x1F600 gives U+1F600.
// Even a corrupt 32-bit value needs only ten characters and the terminator, so it fits the buffer.
std::string Hex(char32_t character) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(character));
    return text.data();
}

class ByteWriter {
public:
    // Lowest byte first, whatever the machine's own byte order: 1024 (0x00000400) becomes 00 04 00
    // 00.
    void U32(std::uint32_t value) {
        for (unsigned shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    void I32(int value) { U32(static_cast<std::uint32_t>(value)); }
    // Copies the float's bit pattern instead of converting its value, so a finite number reads
    // back exactly as it was.
    void F32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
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

    // On failure `value` keeps what it held before. ReadHeader and ReadGlyphs count on this: they
    // go on with initialised variables after a cut-off field and look at the fault later.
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
        // Undoes the writer's cast: 0xFFFFFFFF comes back as -1, so negative sizes and positions
        // survive to be refused by the range checks.
        value = static_cast<int>(bits);
        return true;
    }
    bool F32(const char* field, float& value) {
        std::uint32_t bits = 0;
        if (!U32(field, bits)) {
            return false;
        }
        std::memcpy(&value, &bits, sizeof value);
        // NaN and infinities stop here, so the metrics, bearings and kerning amounts of an
        // accepted atlas are finite.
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
    // Keeps only the first fault, because later ones are often just its consequences. Once a fault
    // is set this returns false even for a check that holds, which is what makes the reads after
    // it fail.
    bool Check(bool ok, const std::string& fault) {
        if (!ok && fault_.empty()) {
            fault_ = fault;
        }
        return ok && fault_.empty();
    }
    const std::string& Fault() const { return fault_; }

private:
    bool Need(const char* field, std::size_t size) {
        // `at_` moves only after this test has passed, so it never exceeds the size and the
        // subtraction cannot wrap. An earlier fault fails the test too, so nothing is read from a
        // wrong position.
        return Check(fault_.empty() && size <= bytes_.size() - at_,
                     std::string("the file ends inside ") + field);
    }

    // A reference, not a copy: the bytes must outlive the reader and must not change size while it
    // is in use.
    const Bytes& bytes_;
    std::size_t at_ = 0;
    std::string fault_;
};

bool ReadBytes(const std::string& path, Bytes& bytes) {
    std::string text;
    if (platform::DataFiles::Read(path, text) != platform::DataFiles::Fault::None) {
        return false;
    }
    bytes.assign(text.begin(), text.end());
    return true;
}

struct Header {
    FontAtlasSettings settings;
    float scale = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    int height = 0;
    std::uint32_t glyphCount = 0;
    std::uint32_t pairCount = 0;

    // Widened before multiplying, so the product is formed in 64 bits. Only meaningful once
    // ReadHeader has refused negative sides.
    std::uint64_t PixelCount() const {
        return static_cast<std::uint64_t>(settings.width) * static_cast<std::uint64_t>(height);
    }
};

struct KerningPair {
    char32_t left = 0;
    char32_t right = 0;
    float amount = 0.0f;
};

// Settles magic and version before reading anything else, because the meaning of the later fields
// depends on them. The rest is read in one go and then checked; if a read failed, the checks still
// run on default values, but their complaints cannot replace the first fault.
bool ReadHeader(ByteReader& in, Header& header) {
    std::array<unsigned char, kMagic.size()> magic{};
    std::uint32_t version = 0;
    if (!in.Raw("the magic", magic.data(), magic.size()) ||
        !in.Check(magic == kMagic, "the magic is not HMLATLAS: not a font atlas") ||
        !in.U32("the version", version)) {
        return false;
    }
    if (!in.Check(version == FontAtlasFile::kVersion, "version " + std::to_string(version) +
                                                          ", this build reads version " +
                                                          std::to_string(FontAtlasFile::kVersion))) {
        return false;
    }
    // Read as a full word and narrowed only at the end: cast straight away, 256 would turn into 0
    // and 300 into 44 before the range check could see them.
    std::uint32_t onEdge = 0;
    FontAtlasSettings& settings = header.settings;
    in.F32("the bake size", settings.bakeSize);
    in.I32("the padding", settings.padding);
    in.U32("the edge value", onEdge);
    in.I32("the width", settings.width);
    in.F32("the scale", header.scale);
    in.F32("the ascent", header.ascent);
    in.F32("the descent", header.descent);
    in.F32("the line gap", header.lineGap);
    in.I32("the height", header.height);
    in.U32("the glyph count", header.glyphCount);
    in.U32("the kerning pair count", header.pairCount);
    in.Check(settings.bakeSize > 0.0f, "the bake size is not positive");
    // The lower bound matters because FontAtlas describes its distance scale as the edge value
    // divided by the padding.
    in.Check(settings.padding >= 1 && settings.padding <= 255, "the padding is out of range");
    in.Check(onEdge >= 1 && onEdge <= 255, "the edge value is out of range");
    in.Check(settings.width >= 16 && static_cast<std::uint32_t>(settings.width) <= kMaxSide,
             "the width " + std::to_string(settings.width) + " is out of range");
    // A height of 0 is allowed: such an atlas has no pixels, and Inside then accepts only boxes of
    // height 0.
    in.Check(header.height >= 0 && static_cast<std::uint32_t>(header.height) <= kMaxSide,
             "the height " + std::to_string(header.height) + " is out of range");
    in.Check(header.glyphCount >= 1 && header.glyphCount <= kMaxGlyphs,
             "the glyph count " + std::to_string(header.glyphCount) + " is out of range");
    in.Check(header.pairCount <= kMaxKerningPairs,
             "the kerning pair count " + std::to_string(header.pairCount) + " is out of range");
    settings.onEdge = static_cast<unsigned char>(onEdge);
    return in.Fault().empty();
}

// Checked before anything is allocated, so counts and sizes never ask for more than the file holds.
bool FitsFile(ByteReader& in, const Header& header, std::size_t fileSize) {
    // The size must match exactly, so trailing bytes are refused as well as missing ones. A
    // 1024x256 atlas with 95 glyphs and 10 pairs needs 56 + 3040 + 120 + 262144 = 265360 bytes.
    // The 64-bit constants keep the products from overflowing.
    const std::uint64_t expected =
        kHeaderBytes + header.glyphCount * kGlyphBytes + header.pairCount * kPairBytes + header.PixelCount();
    return in.Check(fileSize == expected, "the file is " + std::to_string(fileSize) +
                                              " bytes, its counts and size need " + std::to_string(expected));
}

// A box may touch the right and bottom edges: in an image 1024 wide, a glyph 20 wide may start at
// 1004 but not at 1005. Empty boxes pass too, as glyphs without ink have them.
bool Inside(const AtlasGlyph& glyph, const Header& header) {
    const int width = header.settings.width;
    // Each side is checked alone first, so the differences below cannot overflow.
    return glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0 && glyph.width <= width &&
           glyph.height <= header.height && glyph.x <= width - glyph.width &&
           glyph.y <= header.height - glyph.height;
}

// Fills `glyphs` row by row and stops at the first bad one. On failure the map may hold the rows
// before it, so the caller must drop the atlas.
bool ReadGlyphs(ByteReader& in, const Header& header, std::unordered_map<char32_t, AtlasGlyph>& glyphs) {
    for (std::uint32_t i = 0; i < header.glyphCount && in.Fault().empty(); ++i) {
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
        in.Check(character <= kMaxCharacter, name + " is not a Unicode character");
        in.Check(Inside(glyph, header),
                 name + "'s box " + std::to_string(glyph.x) + "," + std::to_string(glyph.y) + " " +
                     std::to_string(glyph.width) + "x" + std::to_string(glyph.height) + " lies outside the " +
                     std::to_string(header.settings.width) + "x" + std::to_string(header.height) + " image");
        // The fault is tested first so that a row already found bad is not inserted. After that,
        // emplace reports a repeated character by refusing to insert it.
        in.Check(!in.Fault().empty() || glyphs.emplace(character, glyph).second,
                 name + " is in the glyph table twice");
    }
    return in.Check(glyphs.contains(CharacterSet::kFallback),
                    "the glyph table has no '?' to draw missing characters with");
}

// Needs the finished glyph table, since both characters of a pair must be in it. Pairs are handed
// back as plain values because PairKey is private to FontAtlas and only FontAtlasFile is its
// friend; FontAtlasFile::Read builds the keys and finds duplicates.
bool ReadKerning(ByteReader& in, const Header& header, const std::unordered_map<char32_t, AtlasGlyph>& glyphs,
                 std::vector<KerningPair>& pairs) {
    for (std::uint32_t i = 0; i < header.pairCount && in.Fault().empty(); ++i) {
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        float amount = 0.0f;
        in.U32("the kerning pairs", left);
        in.U32("the kerning pairs", right);
        in.F32("a kerning amount", amount);
        in.Check(glyphs.contains(left) && glyphs.contains(right),
                 "the kerning pair " + Hex(left) + " " + Hex(right) + " names a glyph not baked");
        pairs.push_back({.left = left, .right = right, .amount = amount});
    }
    return in.Fault().empty();
}

} // namespace

bool FontAtlasFile::Write(const FontAtlas& atlas, const std::string& path, std::string& error) {
    std::vector<std::pair<char32_t, AtlasGlyph>> glyphs(atlas.glyphs_.begin(), atlas.glyphs_.end());
    // Hash maps have no fixed order. Sorting makes equal atlases give identical bytes, whatever
    // order their glyphs were inserted in.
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
        // The upper half of the key is written as the left character and the lower half as the
        // right: 0x0000004100000056 gives 0x41 ('A'), then 0x56 ('V'). PairKey must pack them the
        // same way, or pairs come back under other keys.
        out.U32(static_cast<std::uint32_t>(key >> 32U));
        out.U32(static_cast<std::uint32_t>(key));
        out.F32(amount);
    }
    // Read expects exactly width times height bytes here, and nothing after them.
    out.Raw(atlas.pixels_.data(), atlas.pixels_.size());

    const std::string partial = path + ".partial";
    {
        // The stream lives in its own block so that it is closed before the rename; some platforms
        // refuse to rename an open file.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data().data()),
                   static_cast<std::streamsize>(out.Data().size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers
        // open, write and flush.
        if (!file.flush()) {
            error = "font atlas " + path + ": cannot be written";
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed) {
        // The error code is passed again only so that a failing removal does not throw; its new
        // value is not looked at.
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
    ByteReader in(bytes);
    Header header;
    FontAtlas atlas;
    std::vector<KerningPair> pairs;
    // The order matters: FitsFile needs the checked header, and the tables may only be read once
    // the counts are known to agree with the file's size. Each step that returns false has left a
    // fault, so the test after this block is enough to catch it.
    if (ReadHeader(in, header) && FitsFile(in, header, bytes.size()) &&
        ReadGlyphs(in, header, atlas.glyphs_) && ReadKerning(in, header, atlas.glyphs_, pairs)) {
        for (const KerningPair& pair : pairs) {
            in.Check(atlas.kerning_.emplace(FontAtlas::PairKey(pair.left, pair.right), pair.amount).second,
                     "the kerning pair " + Hex(pair.left) + " " + Hex(pair.right) + " is there twice");
        }
        // FitsFile has tied this size to the file's real length, so the allocation is never larger
        // than the file itself. A duplicate pair found above makes the read below fail.
        atlas.pixels_.resize(static_cast<std::size_t>(header.PixelCount()));
        in.Raw("the pixels", atlas.pixels_.data(), atlas.pixels_.size());
    }
    if (!in.Fault().empty()) {
        error = "font atlas " + path + ": " + in.Fault();
        return std::nullopt;
    }
    // `settings.onEdge` and the other header values are copied only now, when nothing more can
    // fail.
    atlas.settings_ = header.settings;
    atlas.scale_ = header.scale;
    atlas.ascent_ = header.ascent;
    atlas.descent_ = header.descent;
    atlas.lineGap_ = header.lineGap;
    atlas.height_ = header.height;
    return atlas;
}

} // namespace device
