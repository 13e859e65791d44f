// The shipped pictures paint to exactly these bytes, so making the painter faster moves no pixel. A
// picture changed on purpose fails here with its new sum, to be written into the table.
#include "device/images/ImageLibrary.h"
#include "device/images/ImagePainter.h"
#include "device/images/SpriteSheet.h"
#include "support/ShippedImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using device::RgbaImage;
using device::images::ImagePainter;
using testing_support::ShippedImages;

// FNV-1a over the size and every byte: one changed channel anywhere changes it.
std::uint64_t Sum(const RgbaImage& image) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&](std::uint8_t byte) {
        // The byte goes in before the multiply: that order makes this FNV-1a, and swapping the two
        // lines gives other sums than the table holds. The multiply is unsigned, so it wraps
        // modulo 2^64 by rule.
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    // The size goes in ahead of the pixels, so two pictures with equal bytes but other shapes,
    // such as 2 by 8 and 4 by 4, feed the hash different input.
    for (const int side : {image.width, image.height}) {
        // Each side goes in as four bytes, lowest first, whatever the machine's own byte order: a
        // side of 300 (0x012c) adds 0x2c, 0x01, 0x00, 0x00.
        for (int shift = 0; shift < 32; shift += 8) {
            add(static_cast<std::uint8_t>(static_cast<unsigned>(side) >> shift));
        }
    }
    for (const std::uint8_t byte : image.pixels) {
        add(byte);
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    char text[24];
    // The prefix, sixteen zero-padded digits and the terminator take 19 of the 24 bytes. The cast
    // gives %llx the exact type it expects, as uint64_t is unsigned long on some platforms.
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

struct Picture {
    const char* name;
    std::uint64_t sum;
};

// Rows are looked up by name, so their order carries no meaning. Two rows may hold one sum:
// button_next, button_retry and button_tap do.
const std::vector<Picture> kPictures = {
    {.name = "cloth_offcut", .sum = 0x9bcfe98828112d06},
    {.name = "cloth_print", .sum = 0x25d59a5a07535e15},
    {.name = "cutting_dashes", .sum = 0x0d2b7df0be5b18a3},
    {.name = "dotted_guide", .sum = 0xa3ad67700c7a0435},
    {.name = "dress_outline", .sum = 0xbac55eaa247f6261},
    {.name = "dress_pattern", .sum = 0x1e7328ae7b429a18},
    {.name = "dress_piece", .sum = 0xbda021dd1db90be3},
    {.name = "tape_inches", .sum = 0x385a95f595550c05},
    {.name = "turn_arrow", .sum = 0x64157240a410a4a5},
    {.name = "button_close", .sum = 0x6fa70b3811be6589},
    {.name = "button_link", .sum = 0x3a4dc2c2dfee8e79},
    {.name = "button_next", .sum = 0xec6dd85372480835},
    {.name = "button_retry", .sum = 0xec6dd85372480835},
    {.name = "button_settings", .sum = 0x1993e2a86ef338f9},
    {.name = "button_switch", .sum = 0xc05bcdfff1b655c1},
    {.name = "button_tap", .sum = 0xec6dd85372480835},
    {.name = "coin", .sum = 0xaa0b44357e6bd40e},
    {.name = "customer_portrait", .sum = 0x1b1cba82fbf071d1},
    {.name = "input_field", .sum = 0xc2bd3d1018c114f5},
    {.name = "measure_panel", .sum = 0xa03eb57354402b35},
    {.name = "money_panel", .sum = 0xd58b087a735b0e57},
    {.name = "note_page", .sum = 0xd2643db8ff0993ed},
    {.name = "outfit_conference_skirt", .sum = 0x26817196a6926089},
    {.name = "outfit_conference_trousers", .sum = 0x81291ecfd0d6a325},
    {.name = "outfit_party_dress", .sum = 0x9d51e879a0e3b42d},
    {.name = "outfit_vacation", .sum = 0xdd71a05f06384429},
    {.name = "outfit_wedding_dress", .sum = 0xfee167eee6f251f9},
    {.name = "panel", .sum = 0xc53c29363fdb7f81},
    {.name = "size_note_bust", .sum = 0x874c6f492975f2cf},
    {.name = "size_note_length", .sum = 0xe6ad20268b3ac157},
    {.name = "size_note_wrist", .sum = 0x24c07b81f1d85278},
    {.name = "speech_bubble", .sum = 0xfa80eb6a825e47f8},
    {.name = "tick", .sum = 0xa5aed6d3fd95051b},
    {.name = "touch_icon", .sum = 0xd7ef5be2bd4d81f5},
    {.name = "touch_pad_knob", .sum = 0x1113839c3d10d55d},
    {.name = "touch_pad_strip", .sum = 0x5daab4cef1267b5f},
    {.name = "tutorial_hand", .sum = 0x271a1955b7f4780b},
    {.name = "unlock_scissors", .sum = 0x8333ce3f29ecbcad},
    {.name = "unlock_sewing_machine", .sum = 0x3c348eab2703872b},
};

// The whole sheet: where each sprite lands and the gaps round it.
constexpr std::uint64_t kSheet = 0x6894cba45eecf222;

// Checks both ways: each row must name a shipped picture that paints to its sum, then each shipped
// texture and sprite must have a row, so neither a removed nor an added picture goes unnoticed.
TEST(ShippedPixelsTest, EveryShippedPicturePaintsToTheSameBytes) {
    std::set<std::string> listed;
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        listed.insert(picture.name);
        const auto* recipe = ShippedImages().Find(picture.name);
        // Ends the test here, since the next line dereferences the pointer; the rows after a
        // missing picture and the search for unlisted ones then do not run.
        ASSERT_NE(recipe, nullptr) << "no longer shipped";
        EXPECT_EQ(Hex(Sum(ImagePainter::Paint(*recipe))), Hex(picture.sum));
    }
    std::vector<const device::images::ImageRecipe*> all = ShippedImages().Textures();
    for (const auto* recipe : ShippedImages().Sprites()) {
        all.push_back(recipe);
    }
    for (const auto* recipe : all) {
        // The streamed text is evaluated only when the check fails, so the painting here is done
        // just for pictures with no row. It prints a row ready to paste into kPictures.
        EXPECT_TRUE(listed.contains(recipe->name))
            << "{.name = \"" << recipe->name << "\", .sum = " << Hex(Sum(ImagePainter::Paint(*recipe)))
            << "},";
    }
}

TEST(ShippedPixelsTest, TheSpriteSheetPacksToTheSameBytesOnOneThreadOrMany) {
    // Both runs are held to the one constant, so a placement or pixel that depended on the thread
    // count would fail one of them.
    for (const unsigned threads : {1U, device::images::SpriteSheet::kThreads}) {
        SCOPED_TRACE(threads);
        const auto sheet = device::images::SpriteSheet::Pack(ShippedImages().Sprites(), threads);
        EXPECT_EQ(Hex(Sum(sheet.Image())), Hex(kSheet));
    }
}

} // namespace
