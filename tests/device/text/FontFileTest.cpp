/*
 * Feeds FontFile::Load the shipped font, damaged copies of it, missing paths and random bytes, and
 * expects either a font or an error that names the path. The helpers read the font into memory,
 * find a table through its directory and patch single fields, and the tests write the result to a
 * temporary folder and load it from there. Numbers in the font are big-endian, so the helpers
 * build and store them byte by byte, whatever the machine's own order.
 */
#include "device/text/FontFile.h"
#include "device/text/FontAtlas.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using device::FontAtlas;
using device::FontAtlasSettings;
using device::FontFile;
using testing::HasSubstr;
using testing_support::TempFolder;

namespace {

using Bytes = std::vector<unsigned char>;

// Reads the whole file unformatted. A file that can not be opened gives an empty vector, not an
// exception.
Bytes ShippedFont() {
    std::ifstream in(HEMLINE_UI_FONT, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the file is complete before a test loads it.
void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// High byte first: 0x01 0x02 reads as 258. There is no bounds check, so the caller must keep at +
// 1 inside the bytes.
std::uint32_t U16(const Bytes& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8U) | bytes[at + 1];
}
std::uint32_t U32(const Bytes& bytes, std::size_t at) {
    return (U16(bytes, at) << 16U) | U16(bytes, at + 2);
}

// The first byte takes the top 8 bits, by a shift of 24, and the last takes the lowest. It
// overwrites four bytes and does not grow the vector.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8U * (3 - i)));
    }
}

// The directory record of the table tagged `tag` in a single font.
std::size_t RecordOf(const Bytes& bytes, const std::string& tag) {
    // The header is 12 bytes with the table count at byte 4, and each record is 16 bytes, starting
    // with its four-letter tag.
    for (std::size_t record = 12; record < 12 + 16 * U16(bytes, 4); record += 16) {
        if (std::string(reinterpret_cast<const char*>(&bytes[record]), 4) == tag) {
            return record;
        }
    }
    // The exception fails the test at once, where a made-up offset would patch the wrong bytes.
    throw std::runtime_error("no table " + tag);
}

// A record holds tag, checksum, offset and length, four bytes each, so the offset is at byte 8. It
// counts from the start of the file.
std::size_t TableOffset(const Bytes& bytes, const std::string& tag) {
    return U32(bytes, RecordOf(bytes, tag) + 8);
}

// Cuts only when size is below the font's own; a larger size would add zeros at the end.
Bytes Truncated(std::size_t size) {
    Bytes bytes = ShippedFont();
    bytes.resize(size);
    return bytes;
}

// The bytes come from a function, so each case starts from a fresh copy of the font and no patch
// carries over to the next.
struct BadFont {
    const char* name = "";
    std::function<Bytes()> bytes;
    const char* error = "";
};

TEST(FontFileTest, ShippedFontLoads) {
    std::string error;
    EXPECT_TRUE(FontFile::Load(HEMLINE_UI_FONT, error).has_value()) << error;
    // Success leaves the error string untouched.
    EXPECT_EQ(error, "");
}

TEST(FontFileTest, BrokenFilesGiveAnErrorNamingTheFile) {
    const std::vector<BadFont> cases = {
        {.name = "empty", .bytes = [] { return Bytes{}; }, .error = "not a TrueType font"},
        {.name = "text",
         .bytes =
             [] {
                 return Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n',
                              't', ' ', 'a', 't', ' ', 'a', 'l', 'l'};
             },
         .error = "not a TrueType font"},
        {.name = "header only", .bytes = [] { return Truncated(12); }, .error = "not a TrueType font"},
        {.name = "cut in the directory", .bytes = [] { return Truncated(100); }, .error = "table directory"},
        {.name = "cut in the outlines", .bytes = [] { return Truncated(60000); }, .error = "table directory"},
        {.name = "last byte missing",
         .bytes = [] { return Truncated(ShippedFont().size() - 1); },
         .error = "table directory"},
        {.name = "table far past the end",
         .bytes =
             [] {
                 Bytes bytes = ShippedFont();
                 // Near the top of the 32-bit range, a 32-bit sum of offset and length would wrap:
                 // 0xFFFFFF00 + 0x100 is 0. The range check must not be fooled by that.
                 PutU32(bytes, RecordOf(bytes, "glyf") + 8, 0xFFFFFF00U);
                 return bytes;
             },
         .error = "table directory"},
        {.name = "no outlines",
         .bytes =
             [] {
                 Bytes bytes = ShippedFont();
                 // Only the tag changes, to "xlyf". The directory's ranges stay valid, so the load
                 // gets as far as looking for the table.
                 bytes[RecordOf(bytes, "glyf")] = 'x';
                 return bytes;
             },
         .error = "lacks a table"},
        {.name = "no glyphs",
         .bytes =
             [] {
                 Bytes bytes = ShippedFont();
                 const std::size_t maxp = TableOffset(bytes, "maxp");
                 // Bytes 4 and 5 of maxp hold the number of glyphs.
                 bytes[maxp + 4] = 0;
                 bytes[maxp + 5] = 0;
                 return bytes;
             },
         .error = "glyph count"},
        {.name = "glyph index past the outlines",
         .bytes =
             [] {
                 Bytes bytes = ShippedFont();
                 const std::size_t loca = TableOffset(bytes, "loca");
                 // With 2-byte entries these bytes are entry 4, with 4-byte entries the top half
                 // of entry 2. Either way the entry becomes far too large.
                 bytes[loca + 8] = 0xFF;
                 bytes[loca + 9] = 0xFF;
                 return bytes;
             },
         .error = "loca"},
        {.name = "character map past its table",
         .bytes =
             [] {
                 Bytes bytes = ShippedFont();
                 const std::size_t cmap = TableOffset(bytes, "cmap");
                 // The first encoding record starts at byte 4 of cmap, and its offset to the map
                 // sits 4 bytes into it.
                 PutU32(bytes, cmap + 8, 0x00FFFFFFU);
                 return bytes;
             },
         .error = "character map"},
    };
    const TempFolder folder;
    for (const BadFont& c : cases) {
        const std::string path = folder / (std::string(c.name) + ".ttf");
        Write(path, c.bytes());
        // Fresh for each case, so an earlier message can not satisfy the checks.
        std::string error;
        EXPECT_FALSE(FontFile::Load(path, error).has_value()) << c.name;
        EXPECT_THAT(error, HasSubstr(path)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.name;
    }
}

TEST(FontFileTest, MissingFileAndFolderAreNamed) {
    const TempFolder folder;
    std::string error;
    EXPECT_FALSE(FontFile::Load(folder / "absent.ttf", error).has_value());
    EXPECT_THAT(error, HasSubstr(folder / "absent.ttf"));
    EXPECT_THAT(error, HasSubstr("no such file"));
    EXPECT_FALSE(FontFile::Load(folder.Path(), error).has_value());
    // The folder's path also begins the earlier message about absent.ttf, so the text after it is
    // what shows that this error is the new one.
    EXPECT_THAT(error, HasSubstr(folder.Path() + ": not a regular file"));
}

// Random bytes, and the shipped font with random bytes of its header and directory changed, either load
// and bake or give an error; the sanitizer build turns any stray read into a failure.
TEST(FontFileTest, GarbageNeverCrashes) {
    const TempFolder folder;
    const std::string path = folder / "garbage.ttf";
    // A fixed seed repeats the same bytes on each run, so a failing round can be reproduced.
    std::mt19937 random(20261225U);
    std::uniform_int_distribution<int> byte(0, 255);
    const Bytes font = ShippedFont();
    // The length of header and directory, the part where the flips below land. The distribution
    // includes both ends, hence header - 1.
    const std::size_t header = 12 + 16 * std::size_t{U16(font, 4)};
    std::uniform_int_distribution<std::size_t> where(0, header - 1);
    int failed = 0;
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = font;
        if (round < 20) {
            // Sizes run from 12 bytes in round 0 to 1855 in round 19, so even the shortest has
            // room for the four bytes set below.
            bytes.assign(static_cast<std::size_t>(round) * 97 + 12, 0);
            for (unsigned char& b : bytes) {
                b = static_cast<unsigned char>(byte(random));
            }
            // TrueType's version tag, so that a refusal has to come from what follows it.
            bytes[0] = 0;
            bytes[1] = 1;
            bytes[2] = 0;
            bytes[3] = 0;
        } else {
            // A flip may hit the same byte twice or write the value already there, so these rounds
            // may still bake and are not required to fail.
            for (int flip = 0; flip < 3; ++flip) {
                bytes[where(random)] = static_cast<unsigned char>(byte(random));
            }
        }
        Write(path, bytes);
        std::string error;
        const auto atlas =
            FontAtlas::Bake(path, {U'A', U'?'}, FontAtlasSettings{.bakeSize = 12.0f, .padding = 2}, error);
        if (!atlas) {
            ++failed;
            EXPECT_THAT(error, HasSubstr(path));
        }
    }
    // Random bytes after a font's tag are never a font.
    EXPECT_GE(failed, 20);
}

} // namespace
