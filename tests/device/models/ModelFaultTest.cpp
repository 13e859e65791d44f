// Every fault in a models file stops with one message naming the file, the model, the part and the
// field, what was expected and what was found.
#include "device/models/ModelText.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::ModelFaultOf;

// A file "models.json" of one model "m" with these parts (a JSON list) and more model fields.
std::string OneModel(const std::string& parts, const std::string& more = "") {
    // The second argument lands straight after the parts list, so it must bring its own leading
    // comma; left empty, the model has parts and nothing else. The three closing braces end the
    // model, the models object and the file.
    return R"({"models": {"m": {"parts": )" + parts + more + "}}}";
}

} // namespace

// Each case hands its file texts to ModelFaultOf and compares the whole message, so a new wording,
// or a change to the shapes or fields a message lists, has to be made here as well.
TEST(ModelFaultTest, EachFaultNamesTheFileModelPartAndField) {
    struct Case {
        std::string name;
        // Pairs of file name and text. Only the duplicate model name needs two files: the message
        // is laid on b.json, the later one, and points back to a.json.
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
    };
    // How a message starts when the fault lies in model "m" of models.json; the cases with other
    // file or model names write theirs out in full.
    const std::string m = "models.json: model \"m\"";
    // The third part nests model "n", which OneModel cannot define beside "m", so the cases using
    // these parts write out the whole file with "n" in it. The mouth's three points are the count
    // that the two-point path of "smile" is refused against.
    const std::string faceParts =
        R"([{"name": "mouth", "shape": "tube", "path": [[-0.03, 0, 0], [0, -0.01, 0], [0.03, 0, 0]]},
            {"name": "eye", "shape": "sphere", "size": [0.02, 0.02, 0.02]},
            {"name": "nose", "model": "n"}])";
    // A part is shown by its name in quotes or, when it has none, by its index from 0 in brackets,
    // as in part [0]; a blend shape likewise. In the lathe case the bare sphere ahead of "pot"
    // draws no message, as a sphere can do without other fields. In the nesting cycle, a leads to
    // b and b's part "back" leads to a again, so the message falls on that part, the one that
    // closes the loop.
    const Case cases[] = {
        {.name = "unknown shape",
         .files = {{"models.json", OneModel(R"([{"name": "cup", "shape": "cone"}])")}},
         .message =
             m +
             ", part \"cup\", field \"shape\": expected one of box, sphere, capsule, lathe, tube, extrude, "
             "found the text 'cone'"},
        {.name = "neither shape nor model",
         .files = {{"models.json", OneModel(R"([{"color": "rose"}])")}},
         .message =
             m +
             ", part [0], field \"shape\": expected \"shape\" (box, sphere, capsule, lathe, tube, extrude) "
             "or \"model\", found neither"},
        {.name = "missing field a shape needs",
         .files = {{"models.json", OneModel(R"([{"shape": "sphere"}, {"name": "pot", "shape": "lathe"}])")}},
         .message =
             m + R"(, part "pot", field "profile": expected the field (the shape needs it), found none)"},
        {.name = "wrong type",
         .files = {{"models.json", OneModel(R"([{"name": "lid", "shape": "box", "size": [1, 2]}])")}},
         .message =
             m + R"(, part "lid", field "size": expected an array of 3 numbers, found an array of 2 values)"},
        {.name = "unknown field",
         .files = {{"models.json", OneModel(R"([{"name": "lid", "shape": "box", "rings": 4}])")}},
         .message =
             m +
             ", part \"lid\", field \"rings\": expected a field of a box part (name, shape, color, position, "
             "rotation, scale, mirror, size, radius, segments, normals), found an unknown field"},
        {.name = "unknown palette name",
         .files = {{"models.json", OneModel(R"([{"name": "lid", "shape": "box", "color": "teal"}])")}},
         .message =
             m +
             ", part \"lid\", field \"color\": expected a colour of palette.json (mint, rose, sky, white), "
             "found the text 'teal'"},
        {.name = "too few points",
         .files = {{"models.json", OneModel(R"([{"name": "mouth", "shape": "tube", "path": [[0, 0, 0]]}])")}},
         .message = m + R"(, part "mouth", field "path": expected at least 2 points, found 1)"},
        {.name = "duplicate model name",
         .files = {{"a.json", R"({"models": {"cup": {"parts": [{"shape": "sphere"}]}}})"},
                   {"b.json", R"({"models": {"cup": {"parts": [{"shape": "box"}]}}})"}},
         .message =
             "b.json: model \"cup\": expected a name no other model has, found one a.json defines too"},
        {.name = "unknown nested model",
         .files = {{"models.json", OneModel(R"([{"name": "handle", "model": "knob"}])")}},
         .message =
             m +
             ", part \"handle\", field \"model\": expected a model's name, found the text 'knob' (no such "
             "model)"},
        {.name = "nesting cycle",
         .files = {{"models.json", R"({"models": {"a": {"parts": [{"model": "b"}]},
                                                  "b": {"parts": [{"name": "back", "model": "a"}]}}})"}},
         .message =
             "models.json: model \"b\", part \"back\", field \"model\": expected a model that does not hold "
             "this one, found the text 'a' (a holds b holds a)"},
        {.name = "blend shape changing a field of topology",
         .files = {{"models.json",
                    OneModel(R"([{"name": "eye", "shape": "sphere"}])",
                             R"(, "blendShapes": [{"name": "blink", "parts": {"eye": {"rings": 4}}}])")}},
         .message = m +
                    ", blend shape \"blink\", part \"eye\", field \"rings\": expected a field that keeps the "
                    "part's vertices, found one that changes them"},
        {.name = "blend shape changing a point count",
         .files =
             {{"models.json",
               R"({"models": {"n": {"parts": [{"shape": "sphere"}]}, "m": {"parts": )" + faceParts +
                   R"(, "blendShapes": [{"name": "smile", "parts": {"mouth": {"path": [[0, 0, 0], [1, 0, 0]]}}}]}}})"}},
         .message =
             m +
             ", blend shape \"smile\", part \"mouth\", field \"path\": expected 3 points, as the part has, "
             "found 2"},
        {.name = "blend shape whose change alters the vertices a part is made of",
         .files =
             {{"models.json",
               OneModel(
                   R"([{"name": "pot", "shape": "lathe", "profile": [[0, 0], [0.3, 0], [0.3, 1]]}])",
                   R"(, "blendShapes": [{"name": "shut", "parts": {"pot": {"profile": [[0, 0], [0.3, 0], [0, 1]]}}}])")}},
         .message =
             m +
             ", blend shape \"shut\", part \"pot\": expected the part's 126 vertices, found 100 (a changed "
             "field changes how it is made)"},
        {.name = "blend shape naming no part",
         .files = {{"models.json",
                    OneModel(
                        R"([{"name": "eye", "shape": "sphere"}])",
                        R"(, "blendShapes": [{"name": "blink", "parts": {"lid": {"scale": [1, 0, 1]}}}])")}},
         .message =
             m +
             ", blend shape \"blink\", part \"lid\": expected the name of one of the model's parts, found "
             "none so named"},
        {.name = "blend shape recolouring a nested model",
         .files = {{"models.json",
                    R"({"models": {"n": {"parts": [{"shape": "sphere"}]}, "m": {"parts": )" + faceParts +
                        R"(, "blendShapes": [{"parts": {"nose": {"recolor": {"rose": "sky"}}}}]}}})"}},
         .message =
             m +
             ", blend shape [0], part \"nose\", field \"recolor\": expected position, rotation or scale (a "
             "nested model moves as a whole), found another field"},
        {.name = "two parts of one name",
         .files = {{"models.json",
                    OneModel(R"([{"name": "eye", "shape": "sphere"}, {"name": "eye", "shape": "box"}])")}},
         .message =
             m +
             ", part \"eye\", field \"name\": expected a name no other part of the model has, found a second "
             "\"eye\""},
        {.name = "no parts",
         .files = {{"models.json", OneModel("[]")}},
         .message =
             m + ", field \"parts\": expected a list of at least one part, found an array of 0 values"},
    };
    for (const Case& c : cases) {
        // A mismatch does not end the loop, so one run shows every message that differs.
        EXPECT_EQ(ModelFaultOf(c.files), c.message) << c.name;
    }
}

namespace {

// Joins the copies with a comma and a space and adds no brackets, which the caller supplies; zero
// times gives an empty string. Repeated("x", 3) is "x, x, x".
std::string Repeated(const std::string& item, std::size_t times) {
    std::string list;
    for (std::size_t i = 0; i < times; ++i) {
        // The separator goes before each item but the first, as JSON allows no comma after the
        // last.
        list += (i == 0 ? "" : ", ") + item;
    }
    return list;
}

// `count` points along x, for a path (3 numbers each) or a profile (2).
std::string Points(std::size_t count, int numbers) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        // The index is the first number, so no two points coincide. Points(2, 3) gives [[0, 1, 0],
        // [1, 1, 0]] and Points(2, 2) gives [[0, 1], [1, 1]]; any value of numbers other than 3
        // writes two.
        list += (i == 0 ? "[" : ", [") + std::to_string(i) + (numbers == 3 ? ", 1, 0]" : ", 1]");
    }
    return "[" + list + "]";
}

} // namespace

// What a model may build is bounded, so that no models file can take the memory or the stack; past a bound
// the message names it.
TEST(ModelFaultTest, ModelsPastTheirBoundsAreOneMessageNamingTheBound) {
    struct Case {
        std::string name;
        std::string models; // the object of models of "models.json"
        // Empty when the models are within the bounds and ModelFaultOf must report nothing. Those
        // cases sit right at a limit, each followed by one that passes it by one.
        std::string message;
    };
    // Models m1 .. m`n`, each holding the next, the last a box.
    const auto chain = [](int n) {
        std::string models;
        // Writes the links m1 to m(n - 1), each with a comma after it, since the box still
        // follows. chain(2) is m1 holding m2 and m2 holding a box; chain(1) is the box alone.
        for (int i = 1; i < n; ++i) {
            models += R"("m)" + std::to_string(i) + R"(": {"parts": [{"model": "m)" + std::to_string(i + 1) +
                      R"("}]}, )";
        }
        // The limit counts models, not the links between them: a chain of 16 passes, and with 17
        // the message names m16, whose part leads to the seventeenth.
        return models + R"("m)" + std::to_string(n) + R"(": {"parts": [{"shape": "box"}]})";
    };
    // 256 segments and 256 rings make a grid of 257 by 257 points, the 66049 vertices the messages
    // count. The part has a name because the blend shape case refers to it.
    const std::string ball = R"({"name": "ball", "shape": "sphere", "segments": 256, "rings": 256})";
    // Models s0 .. s`n - 1`, each a ball of 66,049 vertices.
    const auto balls = [&](int n) {
        std::string models;
        for (int i = 0; i < n; ++i) {
            // In text order s9 comes last of s0 to s60, after s8 and s60, which agrees with the
            // message naming s9 as the model that crosses the limit.
            models += (i == 0 ? R"("s)" : R"(, "s)") + std::to_string(i) + R"(": {"parts": [)" + ball + "]}";
        }
        return models;
    };
    // How the large cases pass their limits: the tube asks for 200 × 64 × 64 = 819200. Ten parts
    // on each of five levels make 100000 boxes, past 500000 vertices even at 8 to a box, while a
    // to f nest only 6 deep. Sixteen blend shapes of 66049 vertices make 1056784, where fifteen
    // make 990735. Sixty-one balls make 4028989, where sixty make 3962940.
    const Case cases[] = {
        {.name = "the longest point list",
         .models = R"("m": {"parts": [{"shape": "tube", "path": )" + Points(256, 3) + "}]}",
         .message = ""},
        {.name = "a point more",
         .models = R"("m": {"parts": [{"shape": "tube", "path": )" + Points(257, 3) + "}]}",
         .message =
             R"(models.json: model "m", part [0], field "path": expected at most 256 points, found 257)"},
        {.name = "a tube of too many vertices",
         .models = R"("m": {"parts": [{"shape": "tube", "steps": 64, "segments": 64, "path": )" +
                   Points(200, 3) + "}]}",
         .message =
             R"(models.json: model "m", part [0], field "path": expected path points × steps × segments )"
             "of at most 500000, found 819200"},
        {.name = "models nested as deep as they may", .models = chain(16), .message = ""},
        {.name = "one deeper",
         .models = chain(17),
         .message = R"(models.json: model "m16", part [0], field "model": expected models nested at most 16 )"
                    "deep, found the text 'm17', which makes them 17 deep"},
        {.name = "models holding the next ten times over",
         .models = R"("a": {"parts": [)" + Repeated(R"({"model": "b"})", 10) + R"(]}, "b": {"parts": [)" +
                   Repeated(R"({"model": "c"})", 10) + R"(]}, "c": {"parts": [)" +
                   Repeated(R"({"model": "d"})", 10) + R"(]}, "d": {"parts": [)" +
                   Repeated(R"({"model": "e"})", 10) + R"(]}, "e": {"parts": [)" +
                   Repeated(R"({"model": "f"})", 10) + R"(]}, "f": {"parts": [{"shape": "box"}]})",
         .message = R"(models.json: model "a": more than 500000 vertices, the most a model may have)"},
        {.name = "blend shapes moving too many vertices",
         .models = R"("m": {"parts": [)" + ball + R"(], "blendShapes": [)" +
                   Repeated(R"({"parts": {"ball": {"scale": [2, 2, 2]}}})", 16) + "]}",
         .message =
             R"(models.json: model "m": 16 blend shapes of 66049 vertices each, more than the 1000000 )"
             "blend shape vertices a model may have"},
        {.name = "models past the most vertices together",
         .models = balls(61),
         .message =
             R"(models.json: model "s9": takes the models past 4000000 vertices, the most they may have )"
             "together"},
    };
    for (const Case& c : cases) {
        // The case holds only the inside of the models object, so the braces round it and round
        // the file are added here.
        EXPECT_EQ(ModelFaultOf({{"models.json", R"({"models": {)" + c.models + "}}"}}), c.message) << c.name;
    }
}
