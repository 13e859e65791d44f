/*
 * Checks named colours from parsing to use: a palette's JSON becomes colours looked up by exact
 * name, and a scene's colour field accepts such a name, a hex text or four numbers. The plain
 * tests work on Palette alone. The fixture wraps a colour in a one-object scene, builds it in an
 * engine and reads the value back from the Tinted component, so palette, scene file and type
 * description are tried together.
 */
#include "platform/data/Palette.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using platform::Palette;

namespace {

constexpr const char* kPalette = R"({"colors": {"walnut": "#8D6E63", "white": "#ffffff"}})";

class Tinted : public platform::Component {
public:
    platform::Color color{0.0f};

    static void Describe(platform::TypeBuilder<Tinted>& type) { type.Field<&Tinted::color>("color"); }
};

std::string FaultOf(const std::string& text) {
    try {
        Palette::Parse("palette.json", text);
    } catch (const platform::SceneFileError& e) {
        return e.what();
    }
    return "";
}

// The tolerance covers float rounding only: one step of an 8-bit channel is 1/255, about 0.0039,
// so a hex digit read wrongly still fails.
void ExpectColour(const platform::Color& actual, const platform::Color& expected) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 1e-6f) << "channel " << c;
    }
}

} // namespace

TEST(PaletteTest, AnswersEachNamedColourAsTheScreenShowsIt) {
    const Palette palette = Palette::Parse("palette.json", kPalette);
    // Each pair of hex digits is divided by 255, so 8D is 141 / 255, about 0.553. The hex form
    // carries no alpha, which reads as 1.
    ExpectColour(*palette.Find("walnut"), {0x8D / 255.0f, 0x6E / 255.0f, 0x63 / 255.0f, 1.0f});
    ExpectColour(*palette.Find("white"), {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(palette.Find("Walnut")) << "names are exact";
    EXPECT_EQ(palette.Names(), "walnut, white");
}

TEST(PaletteTest, ABadEntryNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Five digits and a final G show that both the length and the digits are checked. A bad entry
    // is named by its colour name, a wrong container by the key "colors".
    const Case cases[] = {
        {.text = R"({"colors": {"rose": "#E8758"}})",
         .message = R"(palette.json: field "rose": expected a colour "#RRGGBB", found the text '#E8758')"},
        {.text = R"({"colors": {"rose": "#E8758G"}})",
         .message = R"(palette.json: field "rose": expected a colour "#RRGGBB", found the text '#E8758G')"},
        {.text = R"({"colors": {"rose": [1, 0, 0]}})",
         .message = R"(palette.json: field "rose": expected a colour "#RRGGBB", found an array of 3 values)"},
        {.text = R"({"colors": ["rose"]})",
         .message = "palette.json: field \"colors\": expected an object of names and \"#RRGGBB\" colours, "
                    "found an array of 1 value"},
        {.text = R"({"colours": {}})",
         .message = "palette.json: expected an object with \"colors\", found an object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(c.text), c.message) << c.text;
    }
}

class PaletteSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::RegisterType<Tinted>("Tinted"); }

    // The colour a scene file of `colour` gives the Tinted component, read with `palette` when given.
    platform::Color Read(const std::string& colour, const char* palette = kPalette) {
        // The colour is pasted in as raw JSON, so a name or hex text must arrive with its own
        // quotes, while an array such as [0.1, 0.2, 0.3, 0.4] goes in bare.
        platform::SceneFile file = platform::SceneFile::Parse(
            "scene.json",
            R"({"objects": [{"name": "Cup", "components": [{"type": "Tinted", "fields": {"color": )" +
                colour + "}}]}]}");
        // The palette has to be set before Build, which gives the component its colour; a null
        // palette leaves the scene file without one.
        if (palette != nullptr) {
            file.SetPalette(std::make_shared<const Palette>(Palette::Parse("palette.json", palette)));
        }
        // An engine for each read lets a test read several colours without a second /Cup in the
        // same scene. The colour is returned by value, so it outlives this engine.
        platform::Engine fresh;
        file.Build(fresh.ActiveScene());
        return fresh.ActiveScene().FindPath("/Cup")->GetComponent<Tinted>()->color;
    }

    std::string SceneFaultOf(const std::string& colour, const char* palette = kPalette) {
        try {
            Read(colour, palette);
        } catch (const platform::SceneFileError& e) {
            return e.what();
        }
        return "";
    }

    platform::Engine engine;
};

TEST_F(PaletteSceneTest, AColourFieldTakesAPaletteNameHexOrNumbers) {
    ExpectColour(Read("\"walnut\""), *Palette::Parse("palette.json", kPalette).Find("walnut"));
    ExpectColour(Read("\"#FF8000\""), {1.0f, 128 / 255.0f, 0.0f, 1.0f});
    // Hex text needs no palette, and lower-case digits read like upper-case ones.
    ExpectColour(Read("\"#ff8000\"", nullptr), {1.0f, 128 / 255.0f, 0.0f, 1.0f});
    // Numbers are read exactly as ever, alpha and all.
    const platform::Color numbers = Read("[0.1, 0.2, 0.3, 0.4]");
    EXPECT_EQ(numbers, platform::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(PaletteSceneTest, AColourThePaletteLacksIsAFaultListingTheNames) {
    EXPECT_EQ(
        SceneFaultOf("\"walnutt\""),
        "scene.json: object /Cup, component Tinted, field color: expected an array of 4 numbers, \"#RRGGBB\" "
        "or a colour of palette.json (walnut, white), found the text 'walnutt'");
    // Without a palette the message says that none is loaded instead of listing names, even for a
    // name that kPalette has.
    EXPECT_EQ(SceneFaultOf("\"walnut\"", nullptr),
              "scene.json: object /Cup, component Tinted, field color: expected an array of 4 numbers or "
              "\"#RRGGBB\" (no palette is loaded), found the text 'walnut'");
}

// The shipped layout: assets/scenes/shop.json finds assets/palette.json on its own.
TEST_F(PaletteSceneTest, AScenesFileFindsThePaletteBesideItsFolder) {
    testing_support::TempFolder assets;
    assets.Write("palette.json", kPalette);
    const std::string scene = assets.Write(
        "scenes/shop.json",
        R"({"objects": [{"name": "Cup", "components": [{"type": "Tinted", "fields": {"color": "walnut"}}]}]})");
    // SetPalette is not called here: the palette is found from the scene's own path, one folder
    // above scenes/.
    platform::SceneFile::Read(scene).Build(engine.ActiveScene());
    ExpectColour(engine.ActiveScene().FindPath("/Cup")->GetComponent<Tinted>()->color,
                 *Palette::Parse("palette.json", kPalette).Find("walnut"));
}
