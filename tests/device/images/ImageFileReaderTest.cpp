// Image files read into recipes, and every way a file can be wrong giving one message that names the
// file, the image, the shape and the field.
#include "device/images/ImageFileReader.h"
#include "device/images/ImageLibrary.h"
#include "platform/data/JsonFile.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using device::images::ImageFileReader;
using device::images::ShapeKind;

// The message for an unknown colour lists every name in the palette, so a colour added here
// changes the text that the "colour not in the palette" case expects.
platform::Palette TestPalette() {
    return platform::Palette::Parse(
        "palette.json", R"({"colors": {"cream": "#FFF5E6", "ink": "#3B3049", "rose": "#E8758A"}})");
}

// Gives the message as a value, so a table of cases can compare it. Text that is wrongly accepted
// comes back as "no error" and fails the comparison with the expected message. An exception of
// another type is not caught here and fails the test that called.
std::string ErrorOf(const std::string& text) {
    try {
        // Parsing happens inside the try as well, so a SceneFileError from either step is caught.
        // Both steps get the same file name, the one each expected message begins with.
        ImageFileReader::Read("images/ui.json", platform::JsonFile::Parse("images/ui.json", text),
                              TestPalette());
    } catch (const platform::SceneFileError& e) {
        return e.what();
    }
    return "no error";
}

// One sprite and one texture between them use fields of three shape kinds, both groups and the
// sprite-only edges. The checks take a sample of what was read, with a value for each that differs
// from its neighbours where a mix-up could hide.
TEST(ImageFileReaderTest, ReadsEveryFieldOfAShapeAndTheSpritesEdges) {
    const auto recipes =
        ImageFileReader::Read("images/ui.json", platform::JsonFile::Parse("images/ui.json", R"({
      "sprites": {"button": {"size": [288, 248], "slice": 124, "margin": 24, "draw": [
        {"shape": "rect", "at": [24, 24], "size": [240, 200], "radius": 100, "color": "rose", "shade": 0.5,
         "border": 4, "borderColor": "ink", "shadow": {"blur": 16, "offset": [0, 8], "color": "ink", "alpha": 0.2}}
      ]}},
      "textures": {"tape": {"size": [128, 64], "draw": [
        {"shape": "ticks", "spacing": 32, "width": 3, "length": 14, "edge": "bottom", "color": "ink", "alpha": 0.5},
        {"shape": "line", "points": [[0, 0], [10, 0], [10, 10]], "dash": [4, 2], "closed": true, "smooth": true, "color": "cream"}
      ]}}
    })"),
                              TestPalette());
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(recipes.size(), 2u);
    // The recipes are picked by name, so the test does not depend on which group the reader puts
    // first.
    const auto& button = recipes[0].name == "button" ? recipes[0] : recipes[1];
    const auto& tape = recipes[0].name == "tape" ? recipes[0] : recipes[1];
    EXPECT_TRUE(button.sprite);
    EXPECT_EQ(button.width, 288);
    // 124 is exactly half of the smaller side, 248, and so the largest slice the reader allows for
    // this size.
    EXPECT_EQ(button.slice, 124);
    EXPECT_EQ(button.margin, 24);
    ASSERT_EQ(button.shapes.size(), 1u);
    const auto& pill = button.shapes[0];
    EXPECT_EQ(pill.kind, ShapeKind::Rect);
    // Channels are kept from 0 to 1 and shade multiplies them: E8 is 232, 232 / 255 is about 0.91,
    // and half of that about 0.455.
    EXPECT_FLOAT_EQ(pill.colour.r, (232.0f / 255.0f) * 0.5f) << "rose (#E8758A), shaded";
    EXPECT_FLOAT_EQ(pill.radius, 100.0f);
    EXPECT_FLOAT_EQ(pill.border, 4.0f);
    // Fatal, since the optional is dereferenced right after.
    ASSERT_TRUE(pill.shadow.has_value());
    // The shadow's alpha is its own: the shape gives none, and the 0.2 stands inside the shadow
    // object.
    EXPECT_FLOAT_EQ(pill.shadow->colour.a, 0.2f);
    EXPECT_FLOAT_EQ(pill.shadow->offset.y, 8.0f);
    EXPECT_FALSE(tape.sprite);
    ASSERT_EQ(tape.shapes.size(), 2u);
    EXPECT_TRUE(tape.shapes[0].fromBottom);
    EXPECT_FLOAT_EQ(tape.shapes[0].colour.a, 0.5f);
    // The file gives ticks no size of their own; the 64 comes from the texture's "size": [128,
    // 64]. Ticks on the bottom edge cannot be placed without it.
    EXPECT_FLOAT_EQ(tape.shapes[0].size.y, 64.0f) << "ticks know the picture's height";
    EXPECT_TRUE(tape.shapes[1].closed);
    EXPECT_TRUE(tape.shapes[1].smooth);
    // The second number of the dash, the gap; the first is the length drawn.
    EXPECT_FLOAT_EQ(tape.shapes[1].dash.y, 2.0f);
}

// Each case breaks one thing in an otherwise valid file and expects the whole message, so a change
// of wording in the reader has to be made here too. To add a case, put image-level faults through
// `texture` and shape-level faults through `shape`.
TEST(ImageFileReaderTest, ABrokenFileNamesTheFileImageShapeAndField) {
    // The fields of a valid rect without their braces, so that it can be set into a draw list
    // beside other fields.
    const std::string rect = R"("shape": "rect", "at": [0, 0], "size": [4, 4], "color": "rose")";
    const auto texture = [](const std::string& image) { return R"({"textures": {"t": )" + image + "}}"; };
    // The faulty shape goes second, after a good rect. Shapes are counted from 0, so the messages
    // say "draw 1", which also shows that the reader got past the first shape and reports the
    // right index.
    const auto shape = [&](const std::string& fields) {
        return texture(R"({"size": [8, 8], "draw": [{)" + rect + "}, {" + fields + "}]}");
    };
    // Messages run from the widest place to the narrowest: file, image, shape, field. A part is
    // left out when the fault lies above it, so a bad "size" names no draw and an unknown group
    // names no image. Some limits worked out: a slice of 5 in an 8 x 8 sprite is refused because
    // half the smaller side is 4, and a width of 4096 because 2048 is the most. What was found is
    // told by value for a number or a text, but only by its count for an array.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {.what = "not an object",
         .text = "[]",
         .message =
             "images/ui.json: field \"textures\": expected an object of \"textures\" and \"sprites\", found "
             "an array of 0 values"},
        {.what = "unknown group",
         .text = R"({"pictures": {}})",
         .message = R"(images/ui.json: field "pictures": only "textures" and "sprites")"},
        {.what = "no size",
         .text = texture(R"({"draw": [{)" + rect + "}]}"),
         .message =
             "images/ui.json: image \"t\", field \"size\": expected two whole numbers [width, height] from "
             "1 to 2048, found null"},
        {.what = "too large",
         .text = texture(R"({"size": [4096, 8], "draw": [{)" + rect + "}]}"),
         .message =
             "images/ui.json: image \"t\", field \"size\": expected two whole numbers [width, height] from "
             "1 to 2048, found an array of 2 values"},
        {.what = "nothing drawn",
         .text = texture(R"({"size": [8, 8], "draw": []})"),
         .message =
             "images/ui.json: image \"t\", field \"draw\": expected a list of shapes, at least one, found "
             "an array of 0 values"},
        {.what = "a slice on a texture",
         .text = texture(R"({"size": [8, 8], "slice": 2, "draw": [{)" + rect + "}]}"),
         .message = R"(images/ui.json: image "t", field "slice": no such field for a texture (size, draw))"},
        {.what = "a slice past the middle",
         .text = R"({"sprites": {"s": {"size": [8, 8], "slice": 5, "draw": [{)" + rect + "}]}}}",
         .message =
             "images/ui.json: image \"s\", field \"slice\": expected a whole number of pixels, at most "
             "half the image's smaller side, found the number 5"},
        {.what = "unknown kind",
         .text = shape(R"("shape": "star", "color": "rose")"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"shape\": expected one of rect, circle, line, "
             "polygon, stripes, dots, ticks, weave, found the text 'star'"},
        {.what = "colour not in the palette",
         .text = shape(R"("shape": "circle", "center": [4, 4], "radius": 2, "color": "pink")"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"color\": expected a palette colour (cream, ink, "
             "rose), found the text 'pink'"},
        {.what = "negative radius",
         .text = shape(R"("shape": "rect", "at": [0, 0], "size": [4, 4], "radius": -3, "color": "rose")"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"radius\": expected a number of at least 0, found "
             "the number -3"},
        {.what = "alpha above 1",
         .text = shape(R"("shape": "circle", "center": [4, 4], "radius": 2, "color": "rose", "alpha": 2)"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"alpha\": expected a number from 0 to 1, found "
             "the number 2"},
        {.what = "a field of another kind",
         .text =
             shape(R"("shape": "circle", "center": [4, 4], "radius": 2, "dash": [1, 1], "color": "rose")"),
         .message = R"(images/ui.json: image "t", draw 1, field "dash": no such field for a circle)"},
        {.what = "a line of one point",
         .text = shape(R"("shape": "line", "points": [[1, 1]], "color": "ink")"),
         .message = R"(images/ui.json: image "t", draw 1, field "points": at least 2 points, found 1)"},
        {.what = "a point that is no pair",
         .text = shape(R"("shape": "polygon", "points": [[1, 1], [2, 2], [3]], "color": "ink")"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"points\": expected a list of [x, y] points, one "
             "of them, found an array of 1 value"},
        {.what = "a border without its colour",
         .text = shape(R"("shape": "rect", "at": [0, 0], "size": [4, 4], "border": 2, "color": "rose")"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"borderColor\": a palette colour for the border, "
             "found nothing"},
        {.what = "a shadow of no colour",
         .text = shape(
             R"("shape": "rect", "at": [0, 0], "size": [4, 4], "color": "rose", "shadow": {"blur": 4})"),
         .message = R"(images/ui.json: image "t", draw 1, field "shadow": a shadow colour, found nothing)"},
        {.what = "ticks from the side",
         .text = shape(
             R"("shape": "ticks", "spacing": 4, "width": 1, "length": 2, "edge": "left", "color": "ink")"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"edge\": expected \"top\" or \"bottom\", found the "
             "text 'left'"},
        {.what = "a clip of no side",
         .text = shape(R"("shape": "circle", "center": [4, 4], "radius": 2, "clip": "around")"),
         .message =
             "images/ui.json: image \"t\", draw 1, field \"clip\": expected \"inside\" or \"outside\", found "
             "the text 'around'"},
        {.what = "a pattern as a clip",
         .text = shape(R"("shape": "dots", "cell": [4, 4], "radius": 1, "clip": "inside", "color": "ink")"),
         .message = R"(images/ui.json: image "t", draw 1, field "clip": no such field for a dots)"},
        {.what = "stripes with no spacing",
         .text = shape(R"("shape": "stripes", "width": 1, "color": "ink")"),
         .message = R"(images/ui.json: image "t", draw 1, field "spacing": a number, found nothing)"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, as the messages alone can look much alike.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

// The clash shows only when a whole folder is loaded, as each file is valid by itself, so this
// test goes through the library and real files rather than the reader.
TEST(ImageFileReaderTest, ANameDefinedInTwoFilesNamesBoth) {
    const testing_support::TempFolder folder;
    const std::string image = R"({"textures": {"dots": {"size": [4, 4], "draw": [
        {"shape": "circle", "center": [2, 2], "radius": 1, "color": "ink"}]}}})";
    // Both files hold the same valid text, leaving the shared name as the only fault. Each stream
    // is a temporary that closes at the end of its statement, so the text is on disk before the
    // folder is loaded.
    std::ofstream(folder / "a.json") << image;
    std::ofstream(folder / "b.json") << image;
    try {
        device::images::ImageLibrary::Load(folder.Path(), TestPalette());
        // Reached only when the load did not throw; without it a load that accepts both files
        // would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const platform::SceneFileError& e) {
        // The later file is the one at fault and the earlier one is named as the first owner, so
        // the files must be taken in the order of their names. In the expected text / binds
        // tighter than +, so both paths are formed before the pieces are joined.
        EXPECT_EQ(std::string(e.what()),
                  folder / "b.json" + ": image \"dots\": already defined in " + folder / "a.json");
    }
}

} // namespace
