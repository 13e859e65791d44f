// The atlas file: what is written reads back as the same atlas, the build's file is the atlas the game
// would bake, and a damaged file gives one error naming it and the field, never a crash.
#include "device/text/FontAtlasFile.h"
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using device::CharacterSet;
using device::FontAtlas;
using device::FontAtlasSettings;
using testing::HasSubstr;

namespace {

using Bytes = std::vector<unsigned char>;

// Where the fields lie in the file: the header's words, then 32-byte glyph rows and 12-byte kerning pairs.
constexpr std::size_t kVersionAt = 8;
// These offsets are kept by hand, so a change to the header's layout has to be repeated here.
// Width and height are not neighbours: the words at 28 to 43 lie between them, and cutting the
// file to 30 bytes ends it inside the first of those.
constexpr std::size_t kWidthAt = 24;
constexpr std::size_t kHeightAt = 44;
constexpr std::size_t kGlyphCountAt = 48;
constexpr std::size_t kPairCountAt = 52;
// The table starts right after the last header word: 52 + 4 = 56.
constexpr std::size_t kGlyphsAt = 56;
constexpr std::size_t kGlyphBytes = 32;

// Reads raw bytes through stream buffer iterators, which skip no whitespace. A file that can't be
// opened gives an empty vector, not an error.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight afterwards. Opening it truncates, so a shorter file leaves nothing of a longer one
// behind.
void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Puts a little-endian word together byte by byte, whatever the machine's own order: 01 02 00 00
// gives 0x0201, which is 513. An offset past the end throws from at() instead of reading outside
// the buffer.
std::uint32_t Word(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes.at(at)} | std::uint32_t{bytes.at(at + 1)} << 8U |
           std::uint32_t{bytes.at(at + 2)} << 16U | std::uint32_t{bytes.at(at + 3)} << 24U;
}

// The inverse of Word: the cast keeps the low byte of each shift, so 0x110000 is stored as 00 00
// 11 00. It overwrites in place and never grows the buffer.
void SetWord(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<unsigned char>(value >> (8U * i));
    }
}

// The offset of `character`'s row in the glyph table.
std::size_t GlyphRow(const Bytes& bytes, char32_t character) {
    // The count comes from the bytes themselves, so look a row up before damaging the count.
    const std::uint32_t count = Word(bytes, kGlyphCountAt);
    for (std::size_t i = 0; i < count; ++i) {
        if (Word(bytes, kGlyphsAt + i * kGlyphBytes) == character) {
            return kGlyphsAt + i * kGlyphBytes;
        }
    }
    // The failure is recorded without stopping the test, and the first row is returned so that the
    // caller still has an offset inside the table to write to.
    ADD_FAILURE() << "no glyph U+" << std::hex << static_cast<unsigned>(character);
    return kGlyphsAt;
}

// The kerning pairs follow the last glyph row, so their place depends on the glyph count: 100
// glyphs would put them at 56 + 100 * 32 = 3256.
std::size_t PairsAt(const Bytes& bytes) {
    return kGlyphsAt + Word(bytes, kGlyphCountAt) * kGlyphBytes;
}

class FontAtlasFileTest : public testing::Test {
protected:
    // One bake for the suite: the distance fields take a while under the sanitizers.
    static void SetUpTestSuite() {
        baked_ = FontAtlas::Bake(HEMLINE_UI_FONT, CharacterSet::Ui(), FontAtlasSettings{}, error_);
    }
    // Frees the atlas when the suite ends instead of leaving it to static destruction at exit.
    static void TearDownTestSuite() { baked_.reset(); }

    // A fatal failure here makes GoogleTest skip the test's body, which is what lets Baked()
    // dereference the optional unchecked.
    void SetUp() override { ASSERT_TRUE(baked_.has_value()) << error_; }

    // Tests are subclasses of the fixture and can't reach its private statics, so they share the
    // one bake read-only and can't alter it for each other.
    static const FontAtlas& Baked() { return *baked_; }

    testing_support::TempFolder folder_{"hemline-atlas"};

private:
    static inline std::optional<FontAtlas> baked_;
    static inline std::string error_;
};

TEST_F(FontAtlasFileTest, AnAtlasWrittenReadsBackTheSame) {
    const std::string path = folder_ / "ui.atlas";
    std::string error;
    ASSERT_TRUE(Baked().Write(path, error)) << error;
    const std::optional<FontAtlas> read = FontAtlas::Read(path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_TRUE(*read == Baked());
    // The parts the renderer and the layout use, each on its own so a difference says where it is.
    EXPECT_EQ(read->Pixels(), Baked().Pixels());
    EXPECT_EQ(read->Height(), Baked().Height());
    EXPECT_EQ(read->LineHeight(), Baked().LineHeight());
    EXPECT_EQ(read->DistanceScale(), Baked().DistanceScale());
    for (const char32_t character : CharacterSet::Ui()) {
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(read->Find(character), nullptr);
        EXPECT_TRUE(*read->Find(character) == *Baked().Find(character));
    }
    // Were this kerning zero, the comparison below would also pass for a reader that dropped the
    // pairs.
    EXPECT_LT(Baked().Kerning(U'A', U'V'), 0.0f) << "the font kerns A and V, so kerning is compared";
    EXPECT_EQ(read->Kerning(U'A', U'V'), Baked().Kerning(U'A', U'V'));
    EXPECT_EQ(ReadAll(path).size(), std::filesystem::file_size(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".partial")) << "the file is renamed into place";
}

TEST_F(FontAtlasFileTest, TheBuildsAtlasIsTheOneTheGameWouldBake) {
    std::string error;
    const std::optional<FontAtlas> built = FontAtlas::Read(HEMLINE_UI_ATLAS, error);
    ASSERT_TRUE(built.has_value()) << error;
    EXPECT_TRUE(*built == Baked());
    // Written twice, the same bytes: the build's file does not depend on the order of a hash map.
    const std::string path = folder_ / "again.atlas";
    ASSERT_TRUE(built->Write(path, error)) << error;
    EXPECT_EQ(ReadAll(path), ReadAll(HEMLINE_UI_ATLAS));
}

// One way to spoil a good file: `damage` edits a copy of its bytes in place, and `error` is a part
// of the message that reading it must then give.
struct DamagedFile {
    const char* name = "";
    std::function<void(Bytes&)> damage;
    const char* error = "";
};

TEST_F(FontAtlasFileTest, ADamagedFileGivesAnErrorNamingItAndTheField) {
    const Bytes good = ReadAll(HEMLINE_UI_ATLAS);
    // The kerning case overwrites the first pair's first word, so the file must really hold a
    // pair.
    ASSERT_GT(good.size(), PairsAt(good));
    ASSERT_GT(Word(good, kPairCountAt), 0U);
    // Many values sit on an edge. 0xFFFFFFFF is -1 as the signed height but 4294967295 as the
    // glyph count; 0xFFFFFFF0 is -16; 0x7F800000 is a float's infinity; 0x110000 is one past the
    // last Unicode code point. A width of 0x7FFFFFFF added to a positive left edge passes the
    // signed 32-bit range, so a plain sum could wrap and look inside the image. Renaming W's row
    // to A makes A appear twice, and one glyph more in the count claims 32 bytes the file lacks.
    const std::vector<DamagedFile> cases = {
        {.name = "empty", .damage = [](Bytes& b) { b.clear(); }, .error = "ends inside the magic"},
        {.name = "cut in the header",
         .damage = [](Bytes& b) { b.resize(30); },
         .error = "ends inside the scale"},
        {.name = "cut in the pixels",
         .damage = [](Bytes& b) { b.pop_back(); },
         .error = "its counts and size need"},
        {.name = "a byte too many",
         .damage = [](Bytes& b) { b.push_back(0); },
         .error = "its counts and size need"},
        {.name = "bad magic", .damage = [](Bytes& b) { b[0] = 'X'; }, .error = "magic is not HMLATLAS"},
        {.name = "a later version",
         .damage = [](Bytes& b) { SetWord(b, kVersionAt, 2); },
         .error = "version 2, this build reads version 1"},
        {.name = "no width", .damage = [](Bytes& b) { SetWord(b, kWidthAt, 0); }, .error = "the width 0"},
        {.name = "a negative height",
         .damage = [](Bytes& b) { SetWord(b, kHeightAt, 0xFFFFFFFFU); },
         .error = "the height -1 is out of range"},
        {.name = "a huge glyph count",
         .damage = [](Bytes& b) { SetWord(b, kGlyphCountAt, 0xFFFFFFFFU); },
         .error = "the glyph count 4294967295 is out of range"},
        {.name = "a huge kerning count",
         .damage = [](Bytes& b) { SetWord(b, kPairCountAt, 0x7FFFFFFFU); },
         .error = "the kerning pair count 2147483647 is out of range"},
        {.name = "a glyph count the file does not hold",
         .damage = [](Bytes& b) { SetWord(b, kGlyphCountAt, Word(b, kGlyphCountAt) + 1); },
         .error = "its counts and size need"},
        {.name = "a glyph right of the image",
         .damage = [](Bytes& b) { SetWord(b, GlyphRow(b, U'W') + 4, 1020); },
         .error = "glyph U+0057's box 1020,"},
        {.name = "a glyph so wide its edge overflows",
         .damage = [](Bytes& b) { SetWord(b, GlyphRow(b, U'W') + 12, 0x7FFFFFFFU); },
         .error = "lies outside the 1024x"},
        {.name = "a glyph above the image",
         .damage = [](Bytes& b) { SetWord(b, GlyphRow(b, U'W') + 8, 0xFFFFFFF0U); },
         .error = "glyph U+0057's box"},
        {.name = "an endless advance",
         .damage = [](Bytes& b) { SetWord(b, GlyphRow(b, U'W') + 28, 0x7F800000U); },
         .error = "a glyph's advance is not a finite number"},
        {.name = "a glyph twice",
         .damage = [](Bytes& b) { SetWord(b, GlyphRow(b, U'W'), U'A'); },
         .error = "glyph U+0041 is in the glyph table twice"},
        {.name = "no fallback glyph",
         .damage = [](Bytes& b) { SetWord(b, GlyphRow(b, U'?'), 0xE000); },
         .error = "no '?'"},
        {.name = "not a character",
         .damage = [](Bytes& b) { SetWord(b, GlyphRow(b, U'W'), 0x110000); },
         .error = "not a Unicode character"},
        {.name = "kerning for a glyph not baked",
         .damage = [](Bytes& b) { SetWord(b, PairsAt(b), 0xE000); },
         .error = "names a glyph not baked"},
    };
    for (const DamagedFile& c : cases) {
        // Each case starts from the undamaged bytes, so damage never adds up.
        Bytes bytes = good;
        c.damage(bytes);
        const std::string path = folder_ / "damaged.atlas";
        WriteAll(path, bytes);
        std::string error;
        // The checks don't stop the loop, so one run reports every failing case by name.
        EXPECT_FALSE(FontAtlas::Read(path, error).has_value()) << c.name;
        EXPECT_THAT(error, HasSubstr("font atlas " + path + ": ")) << c.name;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.name;
    }
}

TEST_F(FontAtlasFileTest, MissingFilesGiveAnErrorNamingThem) {
    std::string error;
    EXPECT_FALSE(FontAtlas::Read(folder_ / "none.atlas", error).has_value());
    EXPECT_THAT(error, HasSubstr(folder_ / "none.atlas"));
    EXPECT_THAT(error, HasSubstr("cannot be read"));
    // Write doesn't create missing folders; it returns false, and its message must name the path
    // asked for.
    EXPECT_FALSE(Baked().Write(folder_ / "no/such/folder/ui.atlas", error));
    EXPECT_THAT(error, HasSubstr("no/such/folder/ui.atlas: cannot be written"));
}

} // namespace
