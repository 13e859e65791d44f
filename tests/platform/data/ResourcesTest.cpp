/*
 * Checks how typed assets are loaded from a folder of JSON files, each naming a registered type
 * and the fields to set. LoadAll searches the root folder and returns shared pointers to the
 * assets of one type; later calls hand out the same objects until Unload or a new root. The root
 * is shared by the whole program, so the fixture points it at a temporary folder before each test
 * and puts the old one back afterwards. Types are registered once, before the fixture's first
 * test, because loading an unregistered type throws.
 */
#include "platform/data/Resources.h"
#include "platform/core/Component.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/TypeBuilder.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Resources;
using platform::SceneFileError;
using testing::StartsWith;
using testing_support::TempFolder;

namespace {

enum class Shade { Light = 0, Dark = 1 };

// The default of 1.5 is not 0, so a nested record that leaves length out can be told from one that
// was merely zeroed.
struct Stitch {
    float length = 1.5f;
    static void Describe(platform::TypeBuilder<Stitch>& type) { type.Field<&Stitch::length>("length"); }
};

struct Swatch {
    std::string label;
    int count = 0;
    Shade shade = Shade::Light;
    std::vector<Stitch> stitches;

    // The order given here is the order in which the unknown-field message lists the names: label,
    // count, shade, stitches.
    static void Describe(platform::TypeBuilder<Swatch>& type) {
        type.Field<&Swatch::label>("label")
            .Field<&Swatch::count>("count")
            .Field<&Swatch::shade>("shade")
            .Field<&Swatch::stitches>("stitches");
    }
};

struct Pattern {
    std::string name;
    static void Describe(platform::TypeBuilder<Pattern>& type) { type.Field<&Pattern::name>("name"); }
};

// Registered like the others but as a component, so it serves as a known name that is no resource
// type.
class Pin : public platform::Component {};

// Has no Describe and is left out of SetUpTestSuite, so loading it meets a type the program never
// registered.
struct NeverRegistered {
    int value = 0;
};

std::string SwatchFile(const std::string& fields) {
    return R"({"type": "Res.Swatch", "fields": )" + fields + "}";
}

class ResourcesTest : public ::testing::Test {
protected:
    // The names registered here, not the C++ names, are what a file's type key and the fault
    // messages use: Res.Swatch, not Swatch.
    static void SetUpTestSuite() {
        platform::RegisterEnum<Shade>("Res.Shade", {{"Light", Shade::Light}, {"Dark", Shade::Dark}});
        platform::RegisterType<Stitch>("Res.Stitch");
        platform::RegisterType<Swatch>("Res.Swatch");
        platform::RegisterType<Pattern>("Res.Pattern");
        platform::RegisterType<Pin>("Res.Pin");
    }
    void SetUp() override { Resources::SetRoot(folder.Path()); }
    void TearDown() override { Resources::SetRoot(previousRoot); }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& swatch : Resources::LoadAll<Swatch>()) {
            labels.push_back(swatch->label);
        }
        return labels;
    }

    // Filled while the fixture is constructed, before SetUp changes the root, so TearDown restores
    // the root the test began with even when the test body has set others.
    std::string previousRoot = Resources::Root();
    TempFolder folder;
};

// Uses no fixture, since SetUp would already have replaced the root. It can run after the other
// tests because TearDown puts the root back.
TEST(ResourcesRootTest, DefaultsToTheShippedResourceFolder) {
    EXPECT_EQ(Resources::Root(), "assets/resources");
}

TEST_F(ResourcesTest, MissingRootFolderHoldsNoResources) {
    Resources::SetRoot(folder / "absent");
    EXPECT_TRUE(Resources::LoadAll<Swatch>().empty());
}

TEST_F(ResourcesTest, RootThatIsAFileIsAFault) {
    const std::string file = folder.Write("plain.json", SwatchFile("{}"));
    Resources::SetRoot(file);
    try {
        Resources::LoadAll<Swatch>();
        FAIL() << "a file as the resource root was accepted";
    } catch (const SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": expected a folder of resources, found a file");
    }
}

TEST_F(ResourcesTest, FindsEveryFileOfTheTypeInSortedPathOrder) {
    // The files are written out of order, so the expected order can come only from sorting. Paths
    // compare part by part: a/deeper/m.json comes before a/z.json because "deeper" sorts before
    // "z.json". The text file is skipped without a fault, and the Pattern stays out of the Swatch
    // list.
    folder.Write("b.json", SwatchFile(R"({"label": "b"})"));
    folder.Write("a/z.json", SwatchFile(R"({"label": "a/z"})"));
    folder.Write("a.json", SwatchFile(R"({"label": "a"})"));
    folder.Write("a/deeper/m.json", SwatchFile(R"({"label": "a/deeper/m"})"));
    folder.Write("c.json", R"({"type": "Res.Pattern", "fields": {"name": "hem"}})");
    folder.Write("notes.txt", "not a resource, not even JSON");

    // Folder by folder: "a" sorts before "a.json", so the folder's files come first.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a/deeper/m", "a/z", "a", "b"}));
    const auto patterns = Resources::LoadAll<Pattern>();
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0]->name, "hem");
}

struct ReadCase {
    const char* name;
    std::string file;
    std::string label{};
    int count;
    Shade shade;
    std::vector<float> stitchLengths = {};
};

TEST_F(ResourcesTest, FieldsInTheFileOverrideTheDefaults) {
    const std::vector<ReadCase> cases = {
        {.name = "no fields key", .file = R"({"type": "Res.Swatch"})", .count = 0, .shade = Shade::Light},
        {.name = "empty fields", .file = SwatchFile("{}"), .count = 0, .shade = Shade::Light},
        {.name = "some fields",
         .file = SwatchFile(R"({"label": "silk", "count": 4})"),
         .label = "silk",
         .count = 4,
         .shade = Shade::Light},
        {.name = "enum by name",
         .file = SwatchFile(R"({"shade": "Dark"})"),
         .count = 0,
         .shade = Shade::Dark},
        {.name = "enum by number", .file = SwatchFile(R"({"shade": 1})"), .count = 0, .shade = Shade::Dark},
        {.name = "nested records keep their own defaults",
         .file = SwatchFile(R"({"stitches": [{"length": 2.5}, {}]})"),
         .count = 0,
         .shade = Shade::Light,
         .stitchLengths = {2.5f, 1.5f}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, and setting the new root drops what the previous case
        // loaded. The previous folder belongs to an earlier pass of the loop, but nothing is
        // loaded before the root moves on.
        TempFolder root;
        root.Write("swatch.json", c.file);
        Resources::SetRoot(root.Path());
        const auto swatches = Resources::LoadAll<Swatch>();
        ASSERT_EQ(swatches.size(), 1u);
        EXPECT_EQ(swatches[0]->label, c.label);
        EXPECT_EQ(swatches[0]->count, c.count);
        EXPECT_EQ(swatches[0]->shade, c.shade);
        std::vector<float> lengths;
        for (const Stitch& stitch : swatches[0]->stitches) {
            lengths.push_back(stitch.length);
        }
        EXPECT_EQ(lengths, c.stitchLengths);
    }
}

// Places are named from the outside in: stitches[1].length is the length of the second stitch, as
// elements count from 0. A fault inside the fields starts with the type's name, while a wrong
// value under type or fields names that key instead.
struct FaultCase {
    const char* name;
    std::string text;
    std::string problem; // the message after "<file>: "
};

TEST_F(ResourcesTest, AFaultyFileGivesOneMessageNamingFileAndField) {
    const std::vector<FaultCase> cases = {
        {.name = "unknown field",
         .text = SwatchFile(R"({"colour": "red"})"),
         .problem = "Res.Swatch: unknown field 'colour' (Res.Swatch has label, count, shade, stitches)"},
        {.name = "text for a number",
         .text = SwatchFile(R"({"count": "three"})"),
         .problem = "Res.Swatch, field count: expected a whole number, found the text 'three'"},
        {.name = "fraction for a whole number",
         .text = SwatchFile(R"({"count": 2.5})"),
         .problem = "Res.Swatch, field count: expected a whole number, found the number 2.5"},
        {.name = "unknown enum value",
         .text = SwatchFile(R"({"shade": "Purple"})"),
         .problem =
             "Res.Swatch, field shade: expected one of Light, Dark (a Res.Shade), found the text 'Purple'"},
        {.name = "number for an array",
         .text = SwatchFile(R"({"stitches": 3})"),
         .problem = "Res.Swatch, field stitches: expected an array, found the number 3"},
        {.name = "bad value in a nested record",
         .text = SwatchFile(R"({"stitches": [{"length": 1}, {"length": true}]})"),
         .problem = "Res.Swatch, field stitches[1].length: expected a number, found true"},
        {.name = "unknown field in a nested record",
         .text = SwatchFile(R"({"stitches": [{"width": 1}]})"),
         .problem = "Res.Swatch, field stitches[0]: expected a field of Res.Stitch (length), found 'width'"},
        {.name = "not an object",
         .text = "[1, 2]",
         .problem = R"(expected an object with "type" and "fields", found an array of 2 values)"},
        {.name = "unknown key",
         .text = R"({"type": "Res.Swatch", "field": {}})",
         .problem = "unknown key 'field' (a resource has type and fields)"},
        {.name = "no type", .text = R"({"fields": {}})", .problem = R"(expected the key "type", found none)"},
        {.name = "type not a text",
         .text = R"({"type": 7})",
         .problem = "key type: expected a text, found the number 7"},
        {.name = "misspelt type",
         .text = R"({"type": "Res.Swach"})",
         .problem = "key type: unknown resource type 'Res.Swach'"},
        {.name = "component type",
         .text = R"({"type": "Res.Pin"})",
         .problem = "key type: expected a resource type, found the component type 'Res.Pin'"},
        {.name = "fields not an object",
         .text = R"({"type": "Res.Swatch", "fields": []})",
         .problem = "key fields: expected an object, found an array of 0 values"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        // A good file that sorts first shows that the message picks out the faulty file, and that
        // one bad file fails the whole load instead of being passed over.
        root.Write("a-good.json", SwatchFile(R"({"label": "fine"})"));
        const std::string bad = root.Write("b-bad.json", c.text);
        Resources::SetRoot(root.Path());
        try {
            Resources::LoadAll<Swatch>();
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would end the
            // test.
            ADD_FAILURE() << "the faulty file was accepted";
        } catch (const SceneFileError& e) {
            EXPECT_EQ(std::string(e.what()), bad + ": " + c.problem);
        }
    }
}

TEST_F(ResourcesTest, FileThatIsNotJsonIsNamed) {
    const std::string bad = folder.Write("broken.json", R"({"type": "Res.Swatch", )");
    // Only the start is compared, because what follows the line number is the parser's own
    // wording.
    EXPECT_THAT([] { Resources::LoadAll<Swatch>(); },
                testing::ThrowsMessage<SceneFileError>(StartsWith(bad + ": not valid JSON: line 1")));
}

TEST_F(ResourcesTest, FieldsOfOtherTypesAreNotRead) {
    // This count is wrong for a Swatch, yet loading Pattern succeeds: the type key is enough to
    // pass the file over, and the fault appears only when Swatch is asked for.
    folder.Write("swatch.json", SwatchFile(R"({"count": "three"})"));
    folder.Write("pattern.json", R"({"type": "Res.Pattern", "fields": {"name": "hem"}})");
    EXPECT_EQ(Resources::LoadAll<Pattern>().size(), 1u);
    EXPECT_THROW(Resources::LoadAll<Swatch>(), SceneFileError);
}

TEST_F(ResourcesTest, UnregisteredTypeIsAProgramFault) {
    folder.Write("swatch.json", SwatchFile("{}"));
    // Asking for a type that is not registered, or is registered as a component, gives a
    // logic_error, unlike the SceneFileError for bad data. The file in the folder is valid, so it
    // is not the cause.
    EXPECT_THROW(Resources::LoadAll<NeverRegistered>(), std::logic_error);
    EXPECT_THROW(Resources::LoadAll<Pin>(), std::logic_error);
}

TEST_F(ResourcesTest, AnAssetIsLoadedOnceAndHandedOutAgain) {
    folder.Write("b.json", SwatchFile(R"({"label": "b"})"));
    const auto first = Resources::LoadAll<Swatch>();
    ASSERT_EQ(first.size(), 1u);
    first[0]->count = 9; // a change made while the game runs stays with the loaded asset

    folder.Write("a.json", SwatchFile(R"({"label": "a"})"));
    const auto second = Resources::LoadAll<Swatch>();
    // The second call finds the new a.json, which sorts first, so b moves from place 0 to place 1.
    // It is still the same object, and its count of 9 is not overwritten from the file.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->label, "a");
    EXPECT_EQ(second[1], first[0]);
    EXPECT_EQ(second[1]->count, 9);
}

TEST_F(ResourcesTest, UnloadedAssetReadsAsNotLiveAndItsFileIsReadAfresh) {
    folder.Write("a.json", SwatchFile(R"({"label": "a"})"));
    folder.Write("b.json", SwatchFile(R"({"label": "b"})"));
    const auto loaded = Resources::LoadAll<Swatch>();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(Resources::IsLive(loaded[0]));
    EXPECT_TRUE(Resources::IsLive(loaded[1]));

    Resources::Unload(loaded[0]);
    // The test still holds this pointer, so liveness follows Unload and not the lifetime of the
    // memory. Holding it also keeps the address from being reused, so a different pointer below
    // proves a new object.
    EXPECT_FALSE(Resources::IsLive(loaded[0]));
    EXPECT_TRUE(Resources::IsLive(loaded[1]));

    const auto again = Resources::LoadAll<Swatch>();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NE(again[0], loaded[0]);
    EXPECT_EQ(again[0]->label, "a");
    EXPECT_TRUE(Resources::IsLive(again[0]));
    EXPECT_EQ(again[1], loaded[1]);
}

TEST_F(ResourcesTest, LivenessOfAssetsMadeInMemory) {
    const auto made = std::make_shared<Swatch>();
    // An asset that never came from a file is live until it is unloaded. An empty pointer is not
    // live, and unloading one does not throw.
    EXPECT_TRUE(Resources::IsLive(made));
    EXPECT_FALSE(Resources::IsLive(std::shared_ptr<Swatch>()));
    EXPECT_NO_THROW(Resources::Unload(std::shared_ptr<Swatch>()));

    const auto other = std::make_shared<Swatch>();
    Resources::Unload(made);
    EXPECT_FALSE(Resources::IsLive(made));
    EXPECT_TRUE(Resources::IsLive(other));
}

TEST_F(ResourcesTest, ChangingTheRootForgetsWhatWasLoaded) {
    folder.Write("a.json", SwatchFile(R"({"label": "a"})"));
    const auto before = Resources::LoadAll<Swatch>();
    ASSERT_EQ(before.size(), 1u);

    TempFolder elsewhere;
    elsewhere.Write("x.json", SwatchFile(R"({"label": "x"})"));
    Resources::SetRoot(elsewhere.Path());
    EXPECT_EQ(Labels(), std::vector<std::string>{"x"});

    Resources::SetRoot(folder.Path());
    const auto after = Resources::LoadAll<Swatch>();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0], before[0]);
    // Changing the root forgets the loaded assets but does not unload them: the old object stays
    // live, although returning to the same folder gives a new one.
    EXPECT_TRUE(Resources::IsLive(before[0]));
}

} // namespace
