/*
 * Checks how JSON scene text becomes live objects, and how bad text is refused with one exact
 * message. Text goes in by two ways: from memory through the test class, under the name
 * fixture.json, or from a temporary folder through SceneFile::Read followed by Build, which is
 * what scenes spread over several files need. Tests of good scenes look objects up by path and
 * compare their fields; tests of bad ones compare the complete message, so a change of wording
 * fails them too. The small component types declared first supply the fields, required values and
 * callable methods the scenes use, and they have to be registered by name before a scene mentions
 * them.
 */
#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/physics/PathComponent.h"
#include "support/SceneText.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::Handle;
using platform::SceneFile;

namespace {

// Scene text gives a mood by its registered name, "Angry" and not 1. The names are also listed in
// the message for an unknown mood, so a new value here changes that expected text.
enum class Mood { Calm = 0, Angry = 1 };

// A described struct that is no component: it exists only as an entry of Fixture::notes. Its
// fields are read through its own Describe, and a fault inside it is located through the list, as
// in notes[1].size.
struct Note {
    std::string text;
    float size = 0.0f;
    Handle<GameObject> target;

    static void Describe(platform::TypeBuilder<Note>& type) {
        type.Field<&Note::text>("text").Field<&Note::size>("size").Field<&Note::target>("target");
    }
};

// Serves as the target of component references such as "/Pin#Marker" and of the calls by name. It
// describes methods and no fields, so {"type": "Marker"} is a complete entry for it, which also
// makes it a cheap component to repeat past the component bound.
class Marker : public platform::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // The cast drops the fraction: an amount of 3.0 adds 3, and 2.9 would add 2.
    void HitBy(float amount) { hits += static_cast<int>(amount); }
    static void Describe(platform::TypeBuilder<Marker>& type) {
        type.Method<&Marker::Hit>("Hit").Method<&Marker::HitBy>("HitBy");
    }
};

// Holds one field for each kind of value the reader is tested on: plain values, a vector, an enum,
// references to an object, a transform and a component, and lists of references and of structs.
// The defaults matter, because a field the reader skipped keeps its default and then differs from
// what the test expects.
class Fixture : public platform::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    Mood mood = Mood::Calm;
    Handle<GameObject> door;
    // Set from a plain object path: "/Door/Knob" gives the transform of Knob, with no component
    // named in the text.
    Handle<platform::Transform> pose;
    Handle<Marker> marker;
    std::vector<Handle<GameObject>> walls;
    std::vector<Note> notes;

    // The order of these calls is the order in which the unknown-field message lists the names.
    // Adding, renaming or moving a field means changing that message in the table of faults as
    // well.
    static void Describe(platform::TypeBuilder<Fixture>& type) {
        type.Field<&Fixture::flag>("flag")
            .Field<&Fixture::count>("count")
            .Field<&Fixture::speed>("speed")
            .Field<&Fixture::label>("label")
            .Field<&Fixture::offset>("offset")
            .Field<&Fixture::mood>("mood")
            .Field<&Fixture::door>("door")
            .Field<&Fixture::pose>("pose")
            .Field<&Fixture::marker>("marker")
            .Field<&Fixture::walls>("walls")
            .Field<&Fixture::notes>("notes");
    }
};

// A component that cannot run without its target, three poses and two weights; the note is optional.
class Stage : public platform::Component {
public:
    Handle<GameObject> target;
    std::vector<Handle<platform::Transform>> poses;
    std::vector<float> weights;
    Handle<GameObject> note;

    // The number given to Required is the least count of entries that must be set in a list. A
    // single reference such as target takes no number and only has to be set. note goes through
    // Field, so leaving it out or writing null is accepted.
    static void Describe(platform::TypeBuilder<Stage>& type) {
        type.Required<&Stage::target>("target")
            .Required<&Stage::poses>("poses", 3)
            .Required<&Stage::weights>("weights", 2)
            .Field<&Stage::note>("note");
    }
};

// GoogleTest makes a new object of this class for each test, so every test starts with its own
// engine. Within one test the engine is shared: a loop that calls FaultOf runs all its cases
// against the same one.
class SceneFileTest : public ::testing::Test {
protected:
    Engine engine;

    // Runs once, before the first test of the suite. It is static and so has no engine at hand:
    // the registrations do not belong to one engine, and the fresh Engine objects made inside
    // later tests know these types without registering them again.
    static void SetUpTestSuite() {
        platform::RegisterEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        platform::RegisterType<Note>("Note");
        platform::RegisterType<Marker>("Marker");
        platform::RegisterType<Fixture>("Fixture");
        platform::RegisterType<Stage>("Stage");
    }

    // The name passed here is the one messages begin with, so it must stay the same as in FaultOf
    // and in the expected texts. Use this for text that should build, and FaultOf where the
    // message is the result.
    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "fixture.json", text); }
    // The message of the fault the text holds, or "" when it builds.
    std::string FaultOf(const std::string& text) {
        return testing_support::SceneFaultOf(engine, "fixture.json", text);
    }
};

// A fixture scene; `fields` goes into the Fixture component on /Holder.
std::string WithFields(const std::string& fields) {
    // The caller's text lands between the braces of "fields": passing "count": 1.5 gives {"count":
    // 1.5}, and passing nothing gives an empty object. The caller supplies the commas between
    // several fields. The objects before Holder are the targets the tests refer to, so renaming
    // one, or giving Pin another component, breaks expected messages elsewhere.
    return R"({"objects": [
        {"name": "Door", "children": [{"name": "Knob"}]},
        {"name": "Wall"}, {"name": "Wall2"},
        {"name": "Pin", "components": [{"type": "Marker"}]},
        {"name": "Holder", "components": [{"type": "Fixture", "fields": {)" +
           fields + R"(}}]}]})";
}

// Gives the fields values that differ from their defaults, so a value that was not read cannot
// pass by chance. The same holds for the switches: Knob is written as inactive and the Fixture as
// disabled.
TEST_F(SceneFileTest, BuildsObjectsTransformsAndEveryKindOfField) {
    Build(R"({"name": "fixture", "objects": [
        {"name": "Door", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "tag": "Cloth",
         "layer": 8, "children": [{"name": "Knob", "active": false}]},
        {"name": "Wall"}, {"name": "Wall2"},
        {"name": "Pin", "components": [{"type": "Marker"}]},
        {"name": "Holder", "components": [{"type": "Fixture", "enabled": false, "fields": {
            "flag": true, "count": -4, "speed": 2.5, "label": "Perfect", "offset": [0.5, 0, -1], "mood": "Angry",
            "door": "/Door", "pose": "/Door/Knob", "marker": "/Pin#Marker", "walls": ["/Wall", "/Wall2", null],
            "notes": [{"text": "hi", "size": 3, "target": "/Door/Knob"}]}}]}]})");
    platform::Scene& scene = engine.ActiveScene();
    GameObject* door = scene.FindPath("/Door");
    // ASSERT and not EXPECT, because the lines below use the pointer: a failed lookup ends the
    // test here instead of crashing it.
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // Shows that rotations are read in degrees: a quarter turn about y leaves the forward
    // direction along x, with x = 1. Taken as radians, 90 would give about 0.89. The tolerance is
    // there because the rotation is computed in floating point and need not give exactly 1.
    EXPECT_NEAR(door->GetTransform().Forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(door->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(door->Tag(), "Cloth");
    EXPECT_EQ(door->Layer(), 8);
    GameObject* knob = scene.FindPath("/Door/Knob");
    ASSERT_NE(knob, nullptr);
    EXPECT_FALSE(knob->ActiveSelf());

    auto* fixture = scene.FindPath("/Holder")->GetComponent<Fixture>();
    ASSERT_NE(fixture, nullptr);
    EXPECT_FALSE(fixture->Enabled());
    EXPECT_TRUE(fixture->flag);
    EXPECT_EQ(fixture->count, -4);
    EXPECT_FLOAT_EQ(fixture->speed, 2.5f);
    EXPECT_EQ(fixture->label, "Perfect");
    EXPECT_EQ(fixture->offset, glm::vec3(0.5f, 0.0f, -1.0f));
    EXPECT_EQ(fixture->mood, Mood::Angry);
    EXPECT_EQ(fixture->door.Get(), door);
    // The text names an object, the handle wants a Transform, and the result is that object's own
    // transform.
    EXPECT_EQ(fixture->pose.Get(), &knob->GetTransform());
    EXPECT_EQ(fixture->marker.Get(), scene.FindPath("/Pin")->GetComponent<Marker>());
    // The null entry counts towards the size. It stays in the list as an unset handle, so the
    // entries keep the positions they have in the text.
    ASSERT_EQ(fixture->walls.size(), 3u);
    EXPECT_EQ(fixture->walls[1].Get(), scene.FindPath("/Wall2"));
    EXPECT_FALSE(fixture->walls[2]);
    ASSERT_EQ(fixture->notes.size(), 1u);
    EXPECT_EQ(fixture->notes[0].text, "hi");
    EXPECT_EQ(fixture->notes[0].target.Get(), knob);
    EXPECT_EQ(engine.GetSceneManager().ActiveSceneName(), "fixture");
}

// The messages run from the outside in: file, object path, component, field, then what was
// expected and what was found. A fault met before an object or field is known stops at the level
// reached, so a bad top level names only the file.
TEST_F(SceneFileTest, EveryFaultStopsWithOneMessageNamingWhereAndWhat) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string f = "fixture.json: ";
    // Fits the cases that put a bad value into a known field through WithFields. The unknown-field
    // case spells its beginning out, because its message ends the location at the component.
    const std::string holder = f + "object /Holder, component Fixture, field ";
    // Some expected texts need a count to follow. The first text is 13 characters long, so the
    // parser reports column 14, one past its end. "/..." stands for an object whose name could not
    // be read or was refused, since there is no usable name to show. List positions start at 0: in
    // ["/Wall", 7] the bad entry is walls[1]. For references, the part in brackets tells apart an
    // object that does not exist, an object without the component, and a component type that does
    // not exist.
    const Case cases[] = {
        {.text = "{\"objects\": [",
         .message =
             f +
             "not valid JSON: line 1, column 14: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
        {.text = "[]", .message = f + "expected an object with \"objects\", found an array of 0 values"},
        {.text = "{}", .message = f + "expected the key \"objects\", found none"},
        {.text = R"({"objects": [], "extra": 1})",
         .message = f + "unknown key 'extra' (a scene has name, objects and templates)"},
        {.text = R"({"objects": [{"active": true}]})",
         .message = f + "object /...: key name: expected a non-empty text, found none"},
        {.text = R"({"objects": [{"name": "A/B"}]})",
         .message = f + "object /...: key name: expected a name without '/' or '#', found the text 'A/B'"},
        {.text = R"({"objects": [{"name": "A", "activ": true}]})",
         .message =
             f +
             "object /A: unknown key 'activ' (an object has name, active, tag, layer, position, rotation, "
             "scale, "
             "components and children)"},
        {.text = R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         .message =
             f + "object /A: key position: expected an array of 3 numbers, found an array of 2 values"},
        {.text = R"({"objects": [{"name": "A", "layer": 40}]})",
         .message = f + "object /A: key layer: expected a layer from 0 to 31, found the number 40"},
        {.text =
             R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         .message = f + "object /A/B: unknown component type 'Nope'"},
        {.text = R"({"objects": [{"name": "A", "components": [{"type": "Marker", "field": {}}]}]})",
         .message =
             f +
             "object /A, component Marker: unknown key 'field' (a component has type, enabled and fields)"},
        {.text = WithFields(R"("cont": 1)"),
         .message = f + "object /Holder, component Fixture: "
                        "unknown field 'cont' (Fixture has flag, count, speed, label, offset, "
                        "mood, door, pose, marker, walls, notes)"},
        {.text = WithFields(R"("count": 1.5)"),
         .message = holder + "count: expected a whole number, found the number 1.5"},
        {.text = WithFields(R"("flag": "yes")"),
         .message = holder + "flag: expected true or false, found the text 'yes'"},
        {.text = WithFields(R"("speed": "fast")"),
         .message = holder + "speed: expected a number, found the text 'fast'"},
        {.text = WithFields(R"("mood": "Sad")"),
         .message = holder + "mood: expected one of Calm, Angry (a Mood), found the text 'Sad'"},
        {.text = WithFields(R"("door": "/Dor")"),
         .message = holder + "door: expected a path to an object, found the text '/Dor' (no such object)"},
        {.text = WithFields(R"("door": 3)"),
         .message = holder + "door: expected a path to an object, found the number 3"},
        {.text = WithFields(R"("marker": "/Wall")"),
         .message =
             holder + "marker: expected a path to a Marker component, found the text '/Wall' (it has none)"},
        {.text = WithFields(R"("marker": "/Pin#Fixture")"),
         .message =
             holder +
             "marker: expected a path to a Marker component, found the text '/Pin#Fixture' (the object has "
             "no Fixture)"},
        {.text = WithFields(R"("marker": "/Pin#Ghost")"),
         .message =
             holder +
             "marker: expected a path to a Marker component, found the text '/Pin#Ghost' ('Ghost' is no "
             "component type)"},
        {.text = WithFields(R"("walls": ["/Wall", 7])"),
         .message = holder + "walls[1]: expected a path to an object, found the number 7"},
        {.text = WithFields(R"("notes": [{"text": "a"}, {"size": "big"}])"),
         .message = holder + "notes[1].size: expected a number, found the text 'big'"},
        {.text = WithFields(R"("notes": [{"txt": "a"}])"),
         .message = holder + "notes[0]: expected a field of Note (text, size, target), found 'txt'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(c.text), c.message);
    }
}

// A scene with a Stage on /Rig (`fields` its fields) and, after it, the objects it may point at.
std::string StageScene(const std::string& fields, const std::string& templates = "[]") {
    // Rig is written before Poses on purpose, so its references point forward to objects that come
    // later in the text. Poses has four children, one more than Stage needs, which lets a case
    // give more than the least or leave a gap. `templates` is pasted in as a whole JSON list, so
    // it needs its own square brackets.
    return R"({"objects": [
        {"name": "Rig", "components": [{"type": "Stage", "fields": {)" +
           fields + R"(}}]},
        {"name": "Poses", "children": [{"name": "P0"}, {"name": "P1"}, {"name": "P2"}, {"name": "P3"}]}],
        "templates": )" +
           templates + "}";
}

TEST_F(SceneFileTest, FieldsTheGameCannotRunWithoutAreCheckedOnceTheSceneIsBuilt) {
    // Ends in a comma, so another field has to follow it. It fills in target and weights, leaving
    // poses as the only thing that can be wrong in the cases built on it.
    const std::string set = R"("target": "/Poses", "weights": [1, 2], )";
    const std::string stage = "fixture.json: object /Rig, component Stage, field ";
    struct Case {
        std::string fields;
        std::string message;
    };
    // Leaving target out and writing null give the same message, as both leave the handle unset.
    // For lists, entries are counted and not just the length: two poses give "found 2", and no
    // list at all gives "found 0". The list with null in second place gives "found 1" although
    // three of its four entries are set, so entries after a gap do not make up for it.
    const Case cases[] = {
        // References to objects further down resolve: the check comes after the whole scene.
        {.fields = set + R"("poses": ["/Poses/P0", "/Poses/P1", "/Poses/P2"])", .message = ""},
        {.fields = set + R"("poses": ["/Poses/P0", "/Poses/P1", "/Poses/P2", "/Poses/P3"], "note": null)",
         .message = ""},
        {.fields = R"("poses": ["/Poses/P0", "/Poses/P1", "/Poses/P2"], "weights": [1, 2])",
         .message = stage + "target: expected a value the game cannot run without, found none"},
        {.fields = R"("target": null, "poses": ["/Poses/P0", "/Poses/P1", "/Poses/P2"], "weights": [1, 2])",
         .message = stage + "target: expected a value the game cannot run without, found none"},
        {.fields = set + R"("poses": ["/Poses/P0", "/Poses/P1"])",
         .message =
             stage + "poses: expected at least 3 entries set (the game cannot run with fewer), found 2"},
        {.fields = set + R"("poses": ["/Poses/P0", null, "/Poses/P2", "/Poses/P3"])",
         .message =
             stage + "poses: expected at least 3 entries set (the game cannot run with fewer), found 1"},
        {.fields = R"("target": "/Poses", "weights": [1, 2])",
         .message =
             stage + "poses: expected at least 3 entries set (the game cannot run with fewer), found 0"},
        {.fields = R"("target": "/Poses", "weights": [1], "poses": ["/Poses/P0", "/Poses/P1", "/Poses/P2"])",
         .message =
             stage + "weights: expected at least 2 entries set (the game cannot run with fewer), found 1"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same message, so the fields are printed along with a failure to
        // tell which one it was.
        EXPECT_EQ(FaultOf(StageScene(c.fields)), c.message) << c.fields;
    }

    // A component with no fields at all, and one on a template, are checked as well.
    EXPECT_EQ(FaultOf(R"({"objects": [{"name": "Rig", "components": [{"type": "Stage"}]}]})"),
              stage + "target: expected a value the game cannot run without, found none");
    // The Stage on Rig is complete here, so the fault can only come from the one on the template.
    // Its location is written with the template: prefix, the same form that references to
    // templates use.
    EXPECT_EQ(
        FaultOf(StageScene(set + R"("poses": ["/Poses/P0", "/Poses/P1", "/Poses/P2"])",
                           R"([{"name": "Spare", "components": [{"type": "Stage"}]}])")),
        "fixture.json: object template:/Spare, component Stage, field target: expected a value the game "
        "cannot run without, found none");
}

// The scene lists components in the order they were made, which is the order they start and update in.
class Order : public platform::Component {};

TEST_F(SceneFileTest, AnObjectsComponentsAreMadeBeforeItsChildren) {
    // Has to come before Build, because a component type that is not registered is a fault. Only
    // this test uses Order, so it is registered here and not for the whole suite.
    platform::RegisterType<Order>("Order");
    // "children" sorts before "components": the order must not come from the keys' order.
    Build(
        R"({"objects": [{"name": "Parent", "children": [{"name": "Child", "components": [{"type": "Order"}]}],
                           "components": [{"type": "Order"}]}]})");
    platform::Scene& scene = engine.ActiveScene();
    const auto all = scene.FindObjectsOfType<Order>();
    // Stops the test when the count is wrong, since the checks below read entries 0 and 1.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->GetGameObject(), scene.FindPath("/Parent"))
        << "creation order puts the parent's first";
    EXPECT_EQ(&all[1]->GetGameObject(), scene.FindPath("/Parent/Child"));
}

// The fault is laid on the reference that cannot be decided, with the number of objects that
// match, and not on the second object named Wall.
TEST_F(SceneFileTest, AmbiguousPathsAreFaults) {
    const std::string text = R"({"objects": [{"name": "Wall"}, {"name": "Wall"},
        {"name": "Holder", "components": [{"type": "Fixture", "fields": {"door": "/Wall"}}]}]})";
    EXPECT_EQ(FaultOf(text),
              "fixture.json: object /Holder, component Fixture, field door: expected a path to an "
              "object, found the text '/Wall' (2 objects have that path)");
}

TEST_F(SceneFileTest, TemplatesAreBuiltApartAndClonedWithTheirReferences) {
    Build(
        R"({"objects": [{"name": "Holder", "components": [{"type": "Fixture", "fields": {"door": "template:/Coin"}}]}],
              "templates": [{"name": "Coin", "children": [{"name": "Face"}],
                             "components": [{"type": "Fixture", "fields": {"door": "template:/Coin/Face"}}]}]})");
    platform::Scene& scene = engine.ActiveScene();
    // A template is not part of the scene's tree: the path "/Coin" finds nothing, while
    // FindTemplate takes the bare name and a reference in the text writes "template:/Coin".
    EXPECT_EQ(scene.FindPath("/Coin"), nullptr);
    GameObject* coin = scene.FindTemplate("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(scene.FindPath("/Holder")->GetComponent<Fixture>()->door.Get(), coin);

    // In the template, door refers to the template's own Face. After cloning it must refer to the
    // Face under the clone, which is child 0, the only child Coin has. If the handle were copied
    // as it stands, the clone would still point into the template.
    GameObject& clone = scene.Instantiate(*coin);
    EXPECT_EQ(clone.GetComponent<Fixture>()->door.Get(), &clone.GetTransform().GetChild(0).GetGameObject())
        << "registered reference fields follow the clone without any code in the component";
}

TEST_F(SceneFileTest, RegisteredMethodsAreCalledByName) {
    Build(WithFields(""));
    GameObject* pin = engine.ActiveScene().FindPath("/Pin");
    auto* marker = pin->GetComponent<Marker>();
    // Called on the object, the name is found on a component it carries; the next call passes the
    // component itself. An unknown name gives false and does not throw. The two calls that succeed
    // add 1 and 3, which makes the 4 checked at the end.
    EXPECT_TRUE(platform::TypeRegistry::Invoke(*pin, "Hit", std::nullopt));
    EXPECT_TRUE(platform::TypeRegistry::Invoke(*marker, "HitBy", 3.0));
    EXPECT_FALSE(platform::TypeRegistry::Invoke(*pin, "Missing", std::nullopt));
    EXPECT_EQ(marker->hits, 4);
}

TEST_F(SceneFileTest, AMissingFileIsOneMessage) {
    try {
        // Read alone raises the fault: the scene's own file is opened here, before there is
        // anything to build.
        SceneFile::Read("/nonexistent/shop.json");
        FAIL() << "expected a fault";
    } catch (const platform::SceneFileError& e) {
        // Compares the characters. Both sides are C strings, and EXPECT_EQ would compare their
        // addresses.
        EXPECT_STREQ(e.what(), "/nonexistent/shop.json: can not be read (missing, or no permission)");
    }
}

// A scene kept as several files: an included object is built in place, with references across files.
TEST_F(SceneFileTest, IncludedFilesBuildTheirObjectsInPlace) {
    testing_support::TempFolder folder;
    // The inner include says "pin.json" and means parts/pin.json: a name is taken from the folder
    // of the file that holds it, not from the folder of the scene.
    folder.Write("parts/door.json", R"({"name": "Door", "position": [1, 0, 0],
        "children": [{"name": "Knob"}, {"include": "pin.json"}]})");
    folder.Write("parts/pin.json", R"({"name": "Pin", "components": [{"type": "Marker"}]})");
    // Door has no parent in its own file, but is built under Room, so its path becomes /Room/Door.
    // The references use these final paths, and reach an object from one included file and a
    // component from another, which that file includes in turn.
    const std::string path = folder.Write("shop.json", R"({"objects": [
        {"name": "Room", "children": [{"include": "parts/door.json"}]},
        {"name": "Holder", "components": [{"type": "Fixture",
            "fields": {"door": "/Room/Door/Knob", "marker": "/Room/Door/Pin#Marker"}}]}]})");

    SceneFile::Read(path).Build(engine.ActiveScene());

    GameObject* door = engine.ActiveScene().FindPath("/Room/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->GetTransform().LocalPosition().x, 1.0f);
    const auto* fixture = engine.ActiveScene().FindPath("/Holder")->GetComponent<Fixture>();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->door.Get(), engine.ActiveScene().FindPath("/Room/Door/Knob"));
    EXPECT_NE(fixture->marker.Get(), nullptr);
}

// A reload builds from the included files parsed at the load, unless a file has changed since: a designer
// sees an edit at the next reload, whether it changes the file's size or only its time.
TEST_F(SceneFileTest, ReloadsParseOnlyTheIncludedFilesThatChanged) {
    testing_support::TempFolder folder;
    const std::string door = folder.Write("door.json", R"({"name": "Door", "position": [1, 0, 0]})");
    folder.Write("pin.json", R"({"name": "Pin"})");
    // pin.json is included in two places and door.json in one. The first build still parses two
    // files and not three, because the second use of pin.json shares what the first one parsed.
    const std::string path =
        folder.Write("shop.json", R"({"objects": [{"include": "door.json"}, {"include": "pin.json"},
            {"name": "Room", "children": [{"include": "pin.json"}]}]})");
    const SceneFile file = SceneFile::Read(path);
    // The scene manager keeps a copy of the file to build at every load; the copy shares the parsed includes.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested.
    const SceneFile copy = file;
    // Gives -1 when there is no door. No step expects that value, so a lost object shows up as a
    // failed comparison and not as a crash.
    const auto doorX = [](Engine& engine) {
        const GameObject* object = engine.ActiveScene().FindPath("/Door");
        return object != nullptr ? object->GetTransform().LocalPosition().x : -1.0f;
    };

    struct Step {
        std::string name;
        std::string doorText{}; // written before the build; empty: left as it is
        bool touch = false;     // the door file's time moved on, its size kept
        float x;
        int parses; // included files parsed by all the builds so far
    };
    // The parse counts are running totals. The first build parses both included files, which gives
    // 2, and an unchanged reload adds nothing. Going from 1 to 22 makes the text one character
    // longer, so door.json is parsed again and the total is 3. Going from 22 to 33 keeps the
    // length, so only the file's time can give the change away, and the total is 4. pin.json never
    // changes and is never parsed a second time.
    const Step steps[] = {
        {.name = "the load", .x = 1.0f, .parses = 2},
        {.name = "a reload", .x = 1.0f, .parses = 2},
        {.name = "an edit that changes the size",
         .doorText = R"({"name": "Door", "position": [22, 0, 0]})",
         .x = 22.0f,
         .parses = 3},
        {.name = "a reload after it", .x = 22.0f, .parses = 3},
        {.name = "an edit that keeps the size",
         .doorText = R"({"name": "Door", "position": [33, 0, 0]})",
         .touch = true,
         .x = 33.0f,
         .parses = 4},
    };
    for (const Step& step : steps) {
        if (!step.doorText.empty()) {
            // Read before the write, because writing the file gives it a new time.
            const auto before = std::filesystem::last_write_time(door);
            folder.Write("door.json", step.doorText);
            if (step.touch) {
                // A quick rewrite may get the same time as the earlier one where the file system's
                // clock is coarse. Setting the time to one second past the old one makes sure it
                // differs, so the step does not depend on how fast the test runs.
                std::filesystem::last_write_time(door, before + std::chrono::seconds(1));
            }
        }
        // A new engine for each step, so the door found can only come from this build and not from
        // the one before.
        Engine fresh;
        copy.Build(fresh.ActiveScene());
        EXPECT_EQ(doorX(fresh), step.x) << step.name;
        // Asked of `file` although `copy` did the building: the count agrees only if the two share
        // their parsed includes.
        EXPECT_EQ(file.IncludeParses(), step.parses) << step.name;
        EXPECT_NE(fresh.ActiveScene().FindPath("/Room/Pin"), nullptr) << step.name;
    }
}

TEST_F(SceneFileTest, IncludeFaultsNameTheFileTheyAreIn) {
    testing_support::TempFolder folder;
    folder.Write("bad-field.json", R"({"name": "Holder", "components": [{"type": "Fixture",
        "fields": {"count": "many"}}]})");
    // The file names itself, the shortest possible circle. Without a check, reading it would have
    // no end.
    folder.Write("loop.json", R"({"name": "Loop", "children": [{"include": "loop.json"}]})");
    folder.Write("unset.json", R"({"name": "Unset", "components": [{"type": "Stage"}]})");
    struct Case {
        std::string include;
        std::string message;
    };
    const std::string shop = folder / "shop.json";
    // Which file a message names depends on where the mistake is. A bad value or a circle is
    // reported in the included file that holds it, a file that cannot be read under its own name,
    // and a refused file name in shop.json, where the include key stands. The object path still
    // starts at the root of the whole scene, so it begins with /Room even when the fault is in
    // another file. In these expressions `/` binds before `+`, so the path is put together first
    // and the text added after it.
    const Case cases[] = {
        {.include = R"("bad-field.json")",
         .message = folder / "bad-field.json" + ": object /Room/Holder, component Fixture, field "
                                                "count: expected a whole number, found the text 'many'"},
        {.include = R"("unset.json")",
         .message = folder / "unset.json" + ": object /Room/Unset, component Stage, field target: expected a "
                                            "value the game cannot run without, found none"},
        {.include = R"("missing.json")",
         .message = folder / "missing.json" + ": can not be read (missing, or no permission)"},
        {.include = R"("../outside.json")",
         .message = shop + ": object /Room/...: key include: expected a file name inside the "
                           "scene's folder, found the text '../outside.json'"},
        {.include = R"("/etc/passwd")",
         .message = shop + ": object /Room/...: key include: expected a file name inside the "
                           "scene's folder, found the text '/etc/passwd'"},
        {.include = R"("loop.json")",
         .message =
             folder / "loop.json" + ": object /Room/Loop/...: key include: 'loop.json' includes itself"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Write(
            "shop.json", R"({"objects": [{"name": "Room", "children": [{"include": )" + c.include + "}]}]}");
        Engine fresh;
        try {
            // Reading and building both stand inside the try, so the case holds whichever of the
            // two raises the fault.
            SceneFile::Read(path).Build(fresh.ActiveScene());
            // Records the failure and lets the loop go on to the remaining cases, which FAIL would
            // not, as it returns from the test.
            ADD_FAILURE() << c.include << ": expected a fault";
        } catch (const platform::SceneFileError& e) {
            EXPECT_EQ(e.what(), c.message) << c.include;
        }
    }
}

// A reference names one path exactly: every name from the root, each after one '/'.
TEST_F(SceneFileTest, ReferencesFollowThePathNameByName) {
    struct Case {
        std::string door;
        std::string found; // the path of the object the reference finds; empty: none
    };
    // The near misses matter most here. Knob lies under Door, so "/Knob" finds nothing: there is
    // no search by name further down. A slash left out, doubled or added at the end is not
    // forgiven either. "template:/Door" fails although the scene has a Door, because that one is
    // an ordinary object and this scene has no templates.
    const Case cases[] = {
        {.door = "/Door", .found = "/Door"},
        {.door = "/Door/Knob", .found = "/Door/Knob"},
        {.door = "/Knob", .found = ""},
        {.door = "Door", .found = ""},
        {.door = "/Door/", .found = ""},
        {.door = "//Door", .found = ""},
        {.door = "/Door//Knob", .found = ""},
        {.door = "/", .found = ""},
        {.door = "", .found = ""},
        {.door = "template:", .found = ""},
        {.door = "template:/Door", .found = ""},
    };
    for (const Case& c : cases) {
        const std::string fault = FaultOf(WithFields(R"("door": ")" + c.door + "\""));
        if (c.found.empty()) {
            EXPECT_EQ(fault,
                      "fixture.json: object /Holder, component Fixture, field door: expected a path to "
                      "an object, found the text '" +
                          c.door + "' (no such object)")
                << c.door;
            // The text is known not to build, so it must not go on to the load below.
            continue;
        }
        EXPECT_EQ(fault, "") << c.door;
        // FaultOf only tells that the text builds. To see which object the reference found, the
        // scene is loaded again into its own engine, and both sides of the comparison are looked
        // up there.
        Engine fresh;
        testing_support::LoadSceneText(fresh, "fixture.json", WithFields(R"("door": ")" + c.door + "\""));
        EXPECT_EQ(fresh.ActiveScene().FindPath("/Holder")->GetComponent<Fixture>()->door.Get(),
                  fresh.ActiveScene().FindPath(c.found))
            << c.door;
    }
}

// Beyond any of its bounds a scene stops with one message naming the bound, before it takes the memory or
// the stack; up to them it builds.
TEST_F(SceneFileTest, AScenePastItsBoundsIsOneMessageNamingTheBound) {
    testing_support::TempFolder folder;
    // chain/1.json includes chain/2.json, and so on: the scene including chain/1.json makes a chain of `n`.
    const auto chain = [&](int n, const std::string& last) {
        // Files 1 to n-1 each hold an object C that includes the next number, and file n holds
        // `last`. chain(2, last) writes 1.json, which includes 2.json, and 2.json with `last` in
        // it. The names carry no folder because they are read from chain/ itself.
        for (int i = 1; i <= n; ++i) {
            folder.Write("chain/" + std::to_string(i) + ".json",
                         i < n ? R"({"name": "C", "children": [{"include": ")" + std::to_string(i + 1) +
                                     R"(.json"}]})"
                               : last);
        }
    };
    // `n` objects "D", each inside the one before, the last holding `inner` when it is given.
    const auto nested = [](int n, const std::string& inner) {
        // Builds from the inside out, wrapping the text so far in one more object on each pass.
        // With nothing inside, the first pass writes no children key, so nested(2, "") gives a D
        // that holds a plain D.
        std::string text = inner;
        for (int i = 0; i < n; ++i) {
            text = R"({"name": "D")" + (text.empty() ? "" : R"(, "children": [)" + text + "]") + "}";
        }
        return text;
    };
    // The separator goes in front of each item but the first, so a JSON list gets no trailing
    // comma. With an empty separator the same helper makes object paths such as /D/D/D for the
    // messages.
    const auto repeated = [](const std::string& item, std::size_t times, const std::string& between) {
        std::string list;
        for (std::size_t i = 0; i < times; ++i) {
            list += (i == 0 ? "" : between) + item;
        }
        return list;
    };
    struct Case {
        std::string name;
        // Runs just before its case is built. Files stay in the folder from case to case: "one
        // object deeper" rewrites only deep/2.json and relies on the deep/1.json written by the
        // case before it, so those two must keep their order.
        std::function<void()> write; // the files the scene includes
        std::string objects;         // the scene's list of objects
        std::string message;         // empty: the scene builds
    };
    const std::string shop = folder / "shop.json";
    const std::string pin = R"({"include": "pin.json"})";
    // Bounds are tried at the limit and one past it where both are cheap. Chains: 16 included
    // files build, and with 17 the fault lies in 16.json. Depth adds up across files: 32 + 32 = 64
    // objects build, and 32 + 33 do not. Bytes count for every use of a file: big.json is a little
    // over 5 MiB, so six uses fit in 32 MiB and the seventh does not. The numbers in the messages
    // are written out, so changing one of the SceneFile constants means changing its text here
    // too.
    const Case cases[] = {
        {.name = "the longest chain of includes",
         .write = [&] { chain(16, R"({"name": "End"})"); },
         .objects = R"({"include": "chain/1.json"})",
         .message = ""},
        {.name = "one include more",
         .write = [&] { chain(17, R"({"name": "End"})"); },
         .objects = R"({"include": "chain/1.json"})",
         .message = folder / "chain/16.json" + ": object " + repeated("/C", 16, "") +
                    "/...: key include: '17.json' is included through "
                    "more than 16 files, the most a scene may chain"},
        {.name = "an include of itself written with ./",
         .write =
             [&] {
                 // The leading ./ makes the name differ from the one the scene used, though the
                 // file is the same. The circle has to be noticed all the same.
                 folder.Write("loop.json", R"({"name": "Loop", "children": [{"include": "./loop.json"}]})");
             },
         .objects = R"({"include": "loop.json"})",
         .message = folder / "loop.json" + ": object /Loop/...: key include: './loop.json' includes itself"},
        {.name = "an include of the scene's own file from a folder below",
         .write =
             [&] {
                 // From sub/, this name leads back to the scene's own file, which does lie in the
                 // scene's folder. It is still refused for its form, before the question of a
                 // circle comes up.
                 folder.Write("sub/back.json",
                              R"({"name": "Back", "children": [{"include": "../shop.json"}]})");
             },
         .objects = R"({"include": "sub/back.json"})",
         .message = folder / "sub/back.json" +
                    ": object /Back/...: key include: expected a file name inside the "
                    "scene's folder, found the text '../shop.json'"},
        {.name = "the deepest objects, across files",
         .write =
             [&] {
                 folder.Write("deep/1.json", nested(32, R"({"include": "2.json"})"));
                 folder.Write("deep/2.json", nested(32, ""));
             },
         .objects = R"({"include": "deep/1.json"})",
         .message = ""},
        {.name = "one object deeper",
         .write = [&] { folder.Write("deep/2.json", nested(33, "")); },
         .objects = R"({"include": "deep/1.json"})",
         .message = folder / "deep/2.json" + ": object " + repeated("/D", 64, "") +
                    "/...: nested deeper than 64 objects, the most a scene may nest"},
        {.name = "one include more than the most",
         .write = [&] { folder.Write("pin.json", R"({"name": "Pin"})"); },
         .objects = repeated(pin, SceneFile::kMostIncludes + 1, ","),
         .message = shop + ": object /...: key include: more than 1024 includes, the most a scene may have"},
        {.name = "eight files that each include the next ten times",
         .write =
             [&] {
                 // Each file includes the next ten times, so nine small files would unfold into
                 // 10^8 leaves. The chain is only nine files long and stays within the chain
                 // bound, so it is the total number of includes that must stop it. Read depth
                 // first, the 1025th include is one of the leaves, which is why the message names
                 // fan/8.json.
                 for (int i = 1; i <= 8; ++i) {
                     folder.Write(
                         "fan/" + std::to_string(i) + ".json",
                         R"({"name": "F", "children": [)" +
                             repeated(R"({"include": ")" + std::to_string(i + 1) + R"(.json"})", 10, ",") +
                             "]}");
                 }
                 folder.Write("fan/9.json", R"({"name": "Leaf"})");
             },
         .objects = R"({"include": "fan/1.json"})",
         .message = folder / "fan/8.json" + ": object " + repeated("/F", 8, "") +
                    "/...: key include: more than 1024 includes, the most a scene may have"},
        {.name = "one object more than the most",
         .write = [] {},
         .objects = repeated(R"({"name": "A"})", SceneFile::kMostObjects + 1, ","),
         .message = shop + ": object /...: more than 100000 objects, the most a scene may have"},
        {.name = "one component more than the most",
         .write = [] {},
         .objects = R"({"name": "A", "components": [)" +
                    repeated(R"({"type": "Marker"})", SceneFile::kMostComponents + 1, ",") + "]}",
         .message =
             shop + ": object /A, component Marker: more than 100000 components, the most a scene may have"},
        {.name = "files past the most bytes together",
         .write = [&] { folder.Write("big.json", R"({"name": "Big"})" + std::string(5 << 20, ' ')); },
         .objects = repeated(R"({"include": "big.json"})", 7, ","),
         .message = shop +
                    ": object /...: key include: 'big.json' takes the scene past 32 MiB of files, the most a "
                    "scene may read"},
    };
    for (const Case& c : cases) {
        c.write();
        const std::string path = folder.Write("shop.json", R"({"objects": [)" + c.objects + "]}");
        Engine fresh;
        try {
            SceneFile::Read(path).Build(fresh.ActiveScene());
            // Reached only when nothing was thrown, which is right just for the cases with no
            // message. For the others, this comparison reports that the scene was built when it
            // should have stopped.
            EXPECT_EQ(c.message, "") << c.name << ": built";
        } catch (const platform::SceneFileError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
}

// The counts that size memory take a file's value from 0 to their bound, and name the bound otherwise.
TEST_F(SceneFileTest, CountsThatSizeMemoryAreBounded) {
    // The cases use the engine's own component types, which the suite's setup does not register.
    platform::RegisterEngineTypes();
    struct Case {
        std::string type;
        std::string field;
        // Kept as text and pasted into the JSON unquoted, so a case can hold a number that fits no
        // int, or one written with a decimal point. The message must show the number in the same
        // form.
        std::string value;
        std::string expected; // what the message says is expected; empty: the value is read
    };
    // Beside the limit and one past it, the values try ways a number can go wrong on its way into
    // an int. 2147483647 is the largest 32-bit int, and 18446744073709551615 is the largest
    // unsigned 64-bit number, which would turn into -1 if it were simply cut down to an int. Zero
    // is inside the range, and a fraction such as 100.5 is refused even though it lies between the
    // bounds.
    const Case cases[] = {
        {.type = "SkinnedMesh", .field = "blendShapeCount", .value = "1024", .expected = ""},
        {.type = "SkinnedMesh", .field = "blendShapeCount", .value = "1025", .expected = "0 to 1024"},
        {.type = "SkinnedMesh", .field = "blendShapeCount", .value = "2000000000", .expected = "0 to 1024"},
        {.type = "SkinnedMesh", .field = "blendShapeCount", .value = "-1", .expected = "0 to 1024"},
        {.type = "PathComponent", .field = "sampleCount", .value = "0", .expected = ""},
        {.type = "PathComponent", .field = "sampleCount", .value = "10000", .expected = ""},
        {.type = "PathComponent", .field = "sampleCount", .value = "2147483647", .expected = "0 to 10000"},
        {.type = "PathComponent",
         .field = "sampleCount",
         .value = "18446744073709551615",
         .expected = "0 to 10000"},
        {.type = "PathComponent", .field = "sampleCount", .value = "100.5", .expected = "0 to 10000"},
        {.type = "ParticleEffect", .field = "maxParticles", .value = "10000", .expected = ""},
        {.type = "ParticleEffect", .field = "maxParticles", .value = "10001", .expected = "0 to 10000"},
        {.type = "ParticleEffect", .field = "burstCount", .value = "10000", .expected = ""},
        {.type = "ParticleEffect", .field = "burstCount", .value = "1000000000.0", .expected = "0 to 10000"},
    };
    for (const Case& c : cases) {
        const std::string fault = FaultOf(R"({"objects": [{"name": "A", "components": [{"type": ")" + c.type +
                                          R"(", "fields": {")" + c.field + R"(": )" + c.value + "}}]}]}");
        EXPECT_EQ(fault, c.expected.empty() ? ""
                                            : "fixture.json: object /A, component " + c.type + ", field " +
                                                  c.field + ": expected a whole number from " + c.expected +
                                                  ", found the number " + c.value)
            << c.type << "." << c.field << " " << c.value;
    }
    // Goes past reading the value: a path with the highest sample count allowed is built and then
    // used. Its two waypoints lie at x = 0 and x = 1, so halfway along, at 0.5, the position must
    // have x = 0.5.
    const platform::SceneFile file = platform::SceneFile::Parse(
        "fixture.json", R"({"objects": [{"name": "A", "components": [{"type": "PathComponent",
            "fields": {"sampleCount": 10000, "presampled": true, "waypoints": [[0, 0, 0], [1, 0, 0]]}}]}]})");
    Engine fresh;
    file.Build(fresh.ActiveScene());
    const auto* path = fresh.ActiveScene().FindPath("/A")->GetComponent<platform::PathComponent>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->sampleCount, 10000);
    EXPECT_FLOAT_EQ(path->LocalPositionAt(0.5f).x, 0.5f);
}

} // namespace
