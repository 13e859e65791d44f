/*
 * Loads a font file into memory and checks its structure before letting stb_truetype parse it.
 * Load reads the bytes, finds where the first font starts, and has Problem walk the table
 * directory and the tables that give counts and offsets. Only when no problem is found are the
 * bytes moved into the FontFile and stb_truetype initialised on them. The helpers read big-endian
 * numbers without bounds checks of their own, so each range has to be checked before it is read.
 */
#include "device/text/FontFile.h"

#include "platform/data/DataFiles.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <system_error>
#include <utility>

namespace device {
namespace {

using Bytes = std::vector<unsigned char>;

// Offset and length as the directory gives them. The offset counts from the start of the file,
// even for a font inside a collection. 64 bits leave room to add 32-bit values without wrapping.
struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Offsets are checked against the file's size (Fits) before they are read, so they fit a size_t.
std::uint32_t U16(const Bytes& bytes, std::uint64_t at) {
    const auto index = static_cast<std::size_t>(at);
    return (std::uint32_t{bytes[index]} << 8U) | bytes[index + 1];
}

// High half first, as TrueType stores numbers: 00 01 00 02 reads as 65538.
std::uint32_t U32(const Bytes& bytes, std::uint64_t at) {
    return (U16(bytes, at) << 16U) | U16(bytes, at + 2);
}

// Compares the length with what is left after the offset, so no sum can wrap. In a file of 100
// bytes, offset 90 with length 10 fits and length 11 does not.
bool Fits(const Bytes& bytes, std::uint64_t offset, std::uint64_t length) {
    return offset <= bytes.size() && length <= bytes.size() - offset;
}

// The table directory at `start`, every table inside the file; empty when any lies outside.
std::map<std::string, Table> ReadDirectory(const Bytes& bytes, std::uint64_t start) {
    if (!Fits(bytes, start, 12)) {
        return {};
    }
    // Twelve bytes of header come before the records, 16 bytes each: a font with 12 tables needs
    // 12 + 192 = 204 bytes from `start`. All records are known to fit before the loop reads the
    // first.
    const std::uint32_t count = U16(bytes, start + 4);
    if (!Fits(bytes, start + 12, std::uint64_t{count} * 16)) {
        return {};
    }
    std::map<std::string, Table> tables;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t record = start + 12 + std::uint64_t{i} * 16;
        // Within a record the tag takes bytes 0 to 3, the offset starts at 8 and the length at 12.
        const Table table{.offset = U32(bytes, record + 8), .length = U32(bytes, record + 12)};
        if (!Fits(bytes, table.offset, table.length)) {
            return {};
        }
        tables[std::string(reinterpret_cast<const char*>(&bytes[static_cast<std::size_t>(record)]), 4)] =
            table;
    }
    return tables;
}

// A length of 0 asks only that the table exists. Larger values cover the fixed fields read later
// without another check.
bool HasAtLeast(const std::map<std::string, Table>& tables, const std::string& tag, std::uint64_t length) {
    const auto found = tables.find(tag);
    return found != tables.end() && found->second.length >= length;
}

// Every glyph's outline lies inside glyf, in order.
bool LocaFits(const Bytes& bytes, const Table& loca, const Table& glyf, std::uint32_t glyphs,
              bool longOffsets) {
    const std::uint64_t entry = longOffsets ? 4 : 2;
    if (loca.length < (std::uint64_t{glyphs} + 1) * entry) {
        return false;
    }
    std::uint64_t previous = 0;
    for (std::uint64_t i = 0; i <= glyphs; ++i) {
        const std::uint64_t at = loca.offset + i * entry;
        // Short entries store half the offset, so 100 means byte 200. Neighbours may be equal,
        // which marks a glyph without an outline, but an offset may not go backwards. The loop
        // takes one entry more than there are glyphs, because the last one marks where the final
        // outline ends.
        const std::uint64_t offset = longOffsets ? U32(bytes, at) : std::uint64_t{U16(bytes, at)} * 2;
        if (offset < previous || offset > glyf.length) {
            return false;
        }
        previous = offset;
    }
    return true;
}

// Every encoding's subtable starts inside cmap with its declared length inside it too.
bool CmapFits(const Bytes& bytes, const Table& cmap) {
    const std::uint64_t encodings = U16(bytes, cmap.offset + 2);
    if (cmap.length < 4 + encodings * 8) {
        return false;
    }
    for (std::uint64_t i = 0; i < encodings; ++i) {
        const std::uint64_t sub = U32(bytes, cmap.offset + 4 + i * 8 + 4);
        // Eight bytes cover the furthest field read below, and the test also keeps `cmap.length -
        // sub` from wrapping.
        if (sub + 8 > cmap.length) {
            return false;
        }
        const std::uint32_t format = U16(bytes, cmap.offset + sub);
        const std::uint64_t length =
            format >= 8 ? U32(bytes, cmap.offset + sub + 4) : U16(bytes, cmap.offset + sub + 2);
        if (length > cmap.length - sub) {
            return false;
        }
    }
    return true;
}

// The old-style kerning pairs stb_truetype binary-searches, when it would use them.
bool KernFits(const Bytes& bytes, const std::map<std::string, Table>& tables) {
    const auto kern = tables.find("kern");
    if (kern == tables.end() || kern->second.length < 18) {
        return true;
    }
    const std::uint64_t pairs = U16(bytes, kern->second.offset + 10);
    // The first pair follows 18 bytes of headers and each takes 6 bytes, so 100 pairs need 618.
    return kern->second.length >= 18 + pairs * 6;
}

// Why the font at `start` cannot be read safely; empty when it can.
std::string Problem(const Bytes& bytes, std::uint64_t start) {
    const auto tables = ReadDirectory(bytes, start);
    if (tables.empty()) {
        return "its table directory runs past the end of the file (truncated?)";
    }
    // The minimum lengths reach just past the last fixed field used: hhea needs 36 bytes because
    // its metrics count sits at 34. Fonts with CFF outlines have no glyf table and are turned away
    // here. After this test the `at` calls below cannot throw.
    if (!HasAtLeast(tables, "head", 54) || !HasAtLeast(tables, "hhea", 36) ||
        !HasAtLeast(tables, "maxp", 6) || !HasAtLeast(tables, "cmap", 4) || !HasAtLeast(tables, "hmtx", 4) ||
        !HasAtLeast(tables, "loca", 0) || !HasAtLeast(tables, "glyf", 0)) {
        return "it lacks a table a TrueType outline font needs (head, hhea, maxp, cmap, hmtx, loca, glyf)";
    }
    const std::uint32_t glyphs = U16(bytes, tables.at("maxp").offset + 4);
    const std::uint32_t longMetrics = U16(bytes, tables.at("hhea").offset + 34);
    // The first `longMetrics` glyphs have 4 bytes each in hmtx and the others 2. With 200 glyphs
    // and 3 long metrics that is 12 + 394 = 406 bytes. The test against `glyphs` comes first, so
    // the subtraction cannot wrap.
    if (glyphs == 0 || longMetrics == 0 || longMetrics > glyphs ||
        tables.at("hmtx").length < std::uint64_t{longMetrics} * 4 + std::uint64_t{glyphs - longMetrics} * 2) {
        return "its glyph count or horizontal metrics do not match";
    }
    const bool longOffsets = U16(bytes, tables.at("head").offset + 50) != 0;
    if (!LocaFits(bytes, tables.at("loca"), tables.at("glyf"), glyphs, longOffsets)) {
        return "its glyph index (loca) points outside its outlines (glyf)";
    }
    if (!CmapFits(bytes, tables.at("cmap")) || !KernFits(bytes, tables)) {
        return "its character map or kerning table runs past its end";
    }
    return {};
}

// Looks at the kind of path first, so a directory and a missing file get different messages.
std::optional<Bytes> ReadAll(const std::string& path, std::string& error) {
    std::error_code code;
    const platform::DataFiles::Kind kind = platform::DataFiles::KindOf(path, code);
    if (kind != platform::DataFiles::Kind::File) {
        const bool exists = kind != platform::DataFiles::Kind::Missing && !code;
        error = "font " + path + (exists ? ": not a regular file" : ": no such file");
        return std::nullopt;
    }
    std::string text;
    if (platform::DataFiles::Read(path, text) != platform::DataFiles::Fault::None) {
        error = "font " + path + ": cannot be read";
        return std::nullopt;
    }
    return Bytes(text.begin(), text.end());
}

} // namespace

std::optional<FontFile> FontFile::Load(const std::string& path, std::string& error) {
    std::optional<Bytes> bytes = ReadAll(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    // A TrueType file or collection starts with a 12-byte header; stb_truetype reads it unchecked.
    if (bytes->size() < 16 || stbtt_GetNumberOfFonts(bytes->data()) <= 0) {
        error = "font " + path + ": not a TrueType font";
        return std::nullopt;
    }
    // A plain font gives 0. For a collection this reads the first font's offset from bytes 12 to
    // 15, which is why at least 16 bytes are required above.
    const int start = stbtt_GetFontOffsetForIndex(bytes->data(), 0);
    std::string problem =
        start < 0 ? "its collection header is broken" : Problem(*bytes, std::uint64_t(start));
    if (!problem.empty()) {
        error = "font " + path + ": " + problem;
        return std::nullopt;
    }
    FontFile file;
    // The bytes move in before stb_truetype is initialised, because `info_` keeps a pointer to
    // them. Moving the FontFile afterwards hands over the vector's buffer without relocating it,
    // so the pointer stays valid.
    file.bytes_ = std::move(*bytes);
    if (stbtt_InitFont(&file.info_, file.bytes_.data(), start) == 0) {
        error = "font " + path + ": stb_truetype cannot read it";
        return std::nullopt;
    }
    return file;
}

} // namespace device
