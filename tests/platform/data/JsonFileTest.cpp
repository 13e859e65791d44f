/*
 * Pins down how JsonFile treats text at and just past its limits on number size, nesting depth and
 * byte count. The table tests go through FaultOf, which turns a thrown SceneFileError into its
 * message, so a refusal is compared word for word and an accepted text compares equal to "". The
 * last test uses real files in a temporary folder to check that Read keeps the same byte limit as
 * Parse.
 */
#include "platform/data/JsonFile.h"
#include "platform/data/SceneFileError.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::JsonFile;

namespace {

// All openings come first and then all closings, so Nested(2, "[", "]") gives "[[]]"; a count of 0
// gives an empty text.
std::string Nested(int levels, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

// The message JsonFile::Parse gives the text, or "" when it parses.
std::string FaultOf(const std::string& text) {
    try {
        JsonFile::Parse("data.json", text);
    } catch (const platform::SceneFileError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonFileTest, TextBeyondTheBoundsIsOneMessageWithItsPlace) {
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    const std::string deep =
        "nested deeper than 100 levels of arrays and objects, the most a data file may nest";
    const std::string large = " is too large (numbers go up to about 1.8e308)";
    // Lines and columns count from 1, and a number's place is its first character, the minus sign
    // included: the 1 of 1e400 is the 23rd character of its text. In the object case each opening
    // is 6 characters long, so the 101st brace stands at column 100 * 6 + 1 = 601.
    const Case cases[] = {
        {.name = "a number past a double",
         .text = R"({"objects": [{"size": 1e400}]})",
         .message = "data.json: line 1, column 23: the number 1e400" + large},
        {.name = "a negative one, on a later line",
         .text = "{\"a\": 1,\n  \"b\": [2, -2.5E+309]}",
         .message = "data.json: line 2, column 12: the number -2.5E+309" + large},
        {.name = "a whole number of 400 digits",
         .text = "[" + std::string(400, '9') + "]",
         .message =
             "data.json: line 1, column 2: the number 9999999999999999999999999999999999999..." + large},
        {.name = "arrays one level too deep",
         .text = Nested(101, "[", "]"),
         .message = "data.json: line 1, column 101: " + deep},
        {.name = "objects one level too deep",
         .text = "{\"a\": " + Nested(100, "{\"b\": ", "}") + "}",
         .message = "data.json: line 1, column 601: " + deep},
        {.name = "a nesting far too deep stops at the first level past the bound",
         .text = std::string(1'000'000, '['),
         .message = "data.json: line 1, column 101: " + deep},
        {.name = "a number the parser can not read is the parser's fault",
         .text = "[1e]",
         .message = "data.json: not valid JSON: line 1, column 4: syntax error while parsing value - invalid "
                    "number; expected '+', '-', or digit after exponent; last read: '1e]'"},
        {.name = "text past the size bound",
         .text = std::string(JsonFile::kMostBytes + 1, ' '),
         .message = "data.json: too large to read (a data file holds at most 8 MiB)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(c.text), c.message) << c.name;
    }
}

TEST(JsonFileTest, TextWithinTheBoundsParsesAsBefore) {
    struct Case {
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {.name = "the deepest nesting allowed", .text = Nested(100, "[", "]")},
        {.name = "the largest double", .text = "[1.7976931348623157e308, -1.7976931348623157e308]"},
        {.name = "a number too small to tell from 0", .text = "[1e-400]"},
        {.name = "numbers and brackets inside texts are text",
         .text = R"(["1e400", "[[[[", "a \"quoted\" [ {", "\\"])"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(c.text), "") << c.name;
    }
    // A number too small for a double becomes 0.0 instead of a fault, while "1e400" in quotes
    // stays text. Comparing with the library's own parse shows that the bound checks leave the
    // values alone.
    EXPECT_EQ(JsonFile::Parse("data.json", R"(["1e400", 1e-400, "\\[", 2])"),
              nlohmann::json::parse(R"(["1e400", 0.0, "\\[", 2])"));
}

// The size is checked before the file is read, so a huge file costs no memory.
TEST(JsonFileTest, AFilePastTheSizeBoundIsRefusedUnread) {
    testing_support::TempFolder folder;
    const std::string path = folder / "huge.json";
    std::filesystem::resize_file(folder.Write("huge.json", "[]"), std::uintmax_t{200} << 20);
    try {
        JsonFile::Read(path);
        FAIL() << "expected a fault";
    } catch (const platform::SceneFileError& e) {
        EXPECT_EQ(e.what(), path + ": too large to read (a data file holds at most 8 MiB)");
    }
    // The 3 characters of "[1]" and kMostBytes - 3 spaces make exactly kMostBytes. White space
    // after the value is valid JSON, so only the size decides here.
    folder.Write("huge.json", "[1]" + std::string(JsonFile::kMostBytes - 3, ' '));
    EXPECT_EQ(JsonFile::Read(path), nlohmann::json::array({1})) << "a file of exactly the bound is read";
}

} // namespace
