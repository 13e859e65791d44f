/*
 * Decodes short byte strings with Utf8::Decode and compares the code points, with one replacement
 * character expected for each malformed sequence.
 */
#include "device/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using device::Utf8;

namespace {

constexpr char32_t kBad = Utf8::kReplacement;

struct Case {
    const char* name = "";
    std::string bytes;
    std::u32string points;
};

TEST(Utf8Test, DecodesWellFormedAndReplacesEachMalformedSequence) {
    // A sequence cut short gives one replacement and keeps the byte that ended it, so E2 80 before
    // 'A' yields the replacement and 'A'. C0 AF would be '/' in two bytes, ED A0 80 is U+D800 and
    // F4 90 80 80 is U+110000. Some literals are split because a hex escape would swallow a
    // following 'A' or 'b'.
    const std::vector<Case> cases = {
        {.name = "ascii", .bytes = "Hi!\n", .points = U"Hi!\n"},
        {.name = "two bytes", .bytes = "caf\xC3\xA9", .points = U"caf\u00E9"},
        {.name = "three bytes", .bytes = "\xE2\x80\xA6", .points = U"\u2026"},
        {.name = "four bytes", .bytes = "\xF0\x9F\x98\x80", .points = U"\U0001F600"},
        {.name = "invalid lead",
         .bytes = "a\xFF"
                  "b",
         .points = {U'a', kBad, U'b'}},
        {.name = "cut short at the end", .bytes = "a\xC3", .points = {U'a', kBad}},
        {.name = "cut short before ascii",
         .bytes = "\xE2\x80"
                  "A",
         .points = {kBad, U'A'}},
        {.name = "overlong slash", .bytes = "\xC0\xAF", .points = {kBad}},
        {.name = "surrogate", .bytes = "\xED\xA0\x80", .points = {kBad}},
        {.name = "beyond unicode", .bytes = "\xF4\x90\x80\x80", .points = {kBad}},
        {.name = "stray continuation",
         .bytes = "\x80"
                  "A",
         .points = {kBad, U'A'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.points) << c.name;
    }
}

} // namespace
