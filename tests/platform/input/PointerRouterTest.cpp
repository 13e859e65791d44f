// Tests of pointer routing: presses over colliders reach every live component of the object hit, drags
// follow every frame wherever the pointer goes, UI in front takes the press, buttons click on a release
// over themselves, a press that just misses a small collider still reaches it as a fingertip would, and a
// target that goes away mid-drag hears nothing more.
#include "platform/input/PointerRouter.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "support/SceneText.h"

#include <cmath>
#include <functional>
#include <glm/vec2.hpp>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::PointerEvent;

namespace {

// Writes each pointer callback, with its object's name, position and delta, into one shared list.
class PointerLog : public platform::Component {
public:
    // Shared by the logs of all objects, so the order across objects can be compared. Tests that
    // loop over cases clear it for each case, because SetUp runs only once per test.
    static inline std::vector<std::string> calls;
    // Destroys its own object on its first drag.
    bool destroyOnDrag = false;

    // Called through the bindings of buttons and press areas, not by the pointer directly. The
    // entry carries the name of the object that holds this log, as in "Shop.Click".
    void Ping() { calls.push_back(GetGameObject().Name() + ".Click"); }

    static void Describe(platform::TypeBuilder<PointerLog>& type) {
        // The scenes below use these two names in their "fields" and "method" entries.
        type.Field<&PointerLog::destroyOnDrag>("destroyOnDrag").Method<&PointerLog::Ping>("Ping");
    }

protected:
    void OnPointerDown(const PointerEvent& e) override { Record("down", e); }
    void OnDrag(const PointerEvent& e) override {
        // Recorded before the object destroys itself, so the drag that causes the destruction is
        // still in the list.
        Record("drag", e);
        if (destroyOnDrag) {
            GetGameObject().Destroy();
        }
    }
    void OnPointerUp(const PointerEvent& e) override { Record("up", e); }

private:
    // A release at (544, 960) after a press at (540, 960) gives "Box.up(544,960 d4,0)". The stream
    // prints whole floats without a decimal point, which the expected strings rely on.
    void Record(const char* what, const PointerEvent& e) {
        std::ostringstream line;
        line << GetGameObject().Name() << "." << what << "(" << e.position.x << "," << e.position.y << " d"
             << e.delta.x << "," << e.delta.y << ")";
        calls.push_back(line.str());
    }
};

using Calls = std::vector<std::string>;

// The default camera sits at the origin looking along +z, so the screen centre (540, 960) of the
// 1080 x 1920 screen looks straight at anything on the z axis.
constexpr float kCenterX = 540.0f;
constexpr float kCenterY = 960.0f;

const std::string kCamera = R"({"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})";

// The text in extra is placed right after the position, so it has to begin with a comma, as in `,
// "active": false`. The box stays at height 0, and only x and z can be chosen.
std::string Box(const std::string& name, float z, const std::string& extra = "", float x = 0.0f) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           "]" + extra + R"(, "components": [{"type": "BoxCollider"}, {"type": "PointerRouterTestLog"}]})";
}

// A 100 x 100 UI rectangle at the screen centre of a canvas scaled 1:1 to the default screen.
std::string Panel(const std::string& name, const std::string& graphic, const std::string& extra = "",
                  const std::string& children = "[]") {
    // Here extra follows the name and must begin with a comma, graphic is one whole component, and
    // children is a whole JSON array with its brackets. The log sits beside the graphic, so a
    // press the graphic takes is recorded under this name.
    return R"({"name": ")" + name + R"(")" + extra + R"(, "components": [{"type": "RectTransform"}, )" +
           graphic + R"(, {"type": "PointerRouterTestLog"}], "children": )" + children + "}";
}

std::string CanvasWith(const std::string& name, const std::string& children, int sortingOrder = 0) {
    // Unlike in Panel, children is a bare list and the brackets are added here.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "fields": {"sortingOrder": )" +
           std::to_string(sortingOrder) + R"(}}], "children": [)" + children + "]}";
}

std::string SceneOf(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

const std::string kImage = R"({"type": "Image"})";

// The members are public because the goAway functions below call Find through a plain
// PointerRouterTest&. A test class derived from this one could not reach protected members that
// way.
class PointerRouterTest : public ::testing::Test {
public:
    Engine engine;

    // Scene text refers to component types by name, so the registration has to precede the first
    // Build.
    static void SetUpTestSuite() {
        platform::RegisterEngineTypes();
        platform::RegisterType<PointerLog>("PointerRouterTestLog");
    }
    void SetUp() override { PointerLog::calls.clear(); }

    // Takes a whole scene, as SceneOf makes it. Looping tests load one scene after another into
    // the same engine and count on the objects of the previous case no longer answering presses.
    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "fixture.json", text); }
    GameObject& Find(const std::string& path) {
        GameObject* object = engine.ActiveScene().FindPath(path);
        if (object == nullptr) {
            // Reports a wrong path in the fixture by name instead of passing on a null pointer.
            throw std::logic_error("the fixture has no " + path);
        }
        return *object;
    }
    platform::Input& Input() { return engine.GetInput(); }
    // A press and release in two frames at one point: the names that heard the press.
    Calls Tap(float x, float y) {
        Input().Press({x, y});
        engine.Frame();
        // The release is applied in the frame right after the press. A drag is sent only in frames
        // where the pointer is still held, so a tap leaves no drag entries.
        Input().Release({x, y});
        engine.Frame();
        // This is a copy of the whole list and not just of this tap's entries, so the list must be
        // empty before the call.
        return PointerLog::calls;
    }
};

TEST_F(PointerRouterTest, APressOnAColliderGivesDownThenADragEveryFrameWhereverThePointerIsThenUp) {
    // The second box is off the centre line, where the pointer later drags: it never hears this press.
    Build(SceneOf(kCamera + "," + Box("Scissors", 5) + "," + Box("Elsewhere", 5, "", -3.0f)));

    Input().Press({kCenterX, kCenterY});
    engine.Frame();
    EXPECT_EQ(PointerLog::calls, (Calls{"Scissors.down(540,960 d0,0)"})) << "no drag in the press frame";

    // One move followed by two frames: the first drag carries the step from 540 to 600, the second
    // has a delta of 0 because deltas are taken from frame to frame and not from the press.
    Input().MoveTo({600.0f, 960.0f});
    engine.Frame();
    engine.Frame();
    // From (600, 960) to (100, 100) the delta is (-500, -860). The pointer is now far from the
    // box, which goes on hearing the drag all the same.
    Input().MoveTo({100.0f, 100.0f});
    engine.Frame();
    // The move made by the release is reported in the up callback, as (90, 80) minus (100, 100),
    // and not in a drag of its own.
    Input().Release({90.0f, 80.0f});
    engine.Frame();
    // One frame more than needed, to show that nothing follows the release.
    engine.Frame();
    EXPECT_EQ(PointerLog::calls, (Calls{"Scissors.down(540,960 d0,0)", "Scissors.drag(600,960 d60,0)",
                                        "Scissors.drag(600,960 d0,0)", "Scissors.drag(100,100 d-500,-860)",
                                        "Scissors.up(90,80 d-10,-20)"}))
        << "drags also off the collider, one a frame even without movement; nothing after the release";
}

TEST_F(PointerRouterTest, EveryLiveComponentOfTheObjectHitHearsThePressButNotADisabledOne) {
    // Three logs sit on one object and the middle one is disabled, so two entries are expected for
    // the press and two for the release.
    Build(SceneOf(kCamera + R"(, {"name": "Pedal", "position": [0, 0, 4], "components": [
        {"type": "SphereCollider"}, {"type": "PointerRouterTestLog"},
        {"type": "PointerRouterTestLog", "enabled": false}, {"type": "PointerRouterTestLog"}]})"));
    EXPECT_EQ(Tap(kCenterX, kCenterY), (Calls{"Pedal.down(540,960 d0,0)", "Pedal.down(540,960 d0,0)",
                                              "Pedal.up(540,960 d0,0)", "Pedal.up(540,960 d0,0)"}));
}

TEST_F(PointerRouterTest, ThePressGoesToTheFrontMostThingUnderThePointer) {
    // A case that leaves out receiver expects an empty list.
    struct Case {
        std::string description;
        std::string objects;
        float x;
        float y;
        std::string receiver{}; // empty: nobody hears it
    };
    // Used behind the UI cases: when the UI does not take the press, the entry of this box proves
    // that the press went through and was not just lost.
    const std::string box = kCamera + "," + Box("Box", 6);
    // The panel is 100 pixels square around (540, 960), so it covers 490 to 590 across and 910 to
    // 1010 up. The point (590, 1010) is its very corner and still counts, while (589, 1011) is one
    // pixel above the top edge and reaches the box behind.
    const std::vector<Case> cases = {
        {.description = "the nearer of two colliders on the ray",
         .objects = kCamera + "," + Box("Far", 8) + "," + Box("Near", 3),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Near"},
        {.description = "a point beside every collider", .objects = box, .x = 100, .y = 100},
        {.description = "a collider on an inactive object",
         .objects = kCamera + "," + Box("Box", 6, R"(, "active": false)"),
         .x = kCenterX,
         .y = kCenterY},
        {.description = "a collider with no camera to look through",
         .objects = Box("Box", 6),
         .x = kCenterX,
         .y = kCenterY},
        {.description = "a UI image in front of a collider",
         .objects = box + "," + CanvasWith("Canvas", Panel("Panel", kImage)),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Panel"},
        {.description = "beside the UI rectangle the collider is hit",
         .objects = box + "," + CanvasWith("Canvas", Panel("Panel", kImage)),
         .x = 589,
         .y = 1011,
         .receiver = "Box"},
        {.description = "on the UI rectangle's corner (edges count)",
         .objects = box + "," + CanvasWith("Canvas", Panel("Panel", kImage)),
         .x = 590,
         .y = 1010,
         .receiver = "Panel"},
        {.description = "an image that is not a raycast target lets the press through",
         .objects =
             box + "," +
             CanvasWith("Canvas", Panel("Panel", R"({"type": "Image", "fields": {"raycastTarget": false}})")),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Box"},
        {.description = "a disabled image lets it through",
         .objects =
             box + "," + CanvasWith("Canvas", Panel("Panel", R"({"type": "Image", "enabled": false})")),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Box"},
        {.description = "a label lets it through by default",
         .objects = box + "," + CanvasWith("Canvas", Panel("Label", R"({"type": "Text"})")),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Box"},
        {.description = "a label that is a raycast target takes it",
         .objects =
             box + "," +
             CanvasWith("Canvas", Panel("Label", R"({"type": "Text", "fields": {"raycastTarget": true}})")),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Label"},
        {.description = "an inactive panel lets it through",
         .objects = box + "," + CanvasWith("Canvas", Panel("Panel", kImage, R"(, "active": false)")),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Box"},
        {.description = "the later sibling is drawn on top",
         .objects = box + "," + CanvasWith("Canvas", Panel("First", kImage) + "," + Panel("Second", kImage)),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Second"},
        {.description = "a child is drawn over its parent",
         .objects = box + "," +
                    CanvasWith("Canvas", Panel("Parent", kImage, "", "[" + Panel("Child", kImage) + "]")),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "Child"},
        {.description = "the canvas with the higher sorting order, though made first",
         .objects = box + "," + CanvasWith("Top", Panel("OnTop", kImage), 5) + "," +
                    CanvasWith("Bottom", Panel("Below", kImage), 1),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "OnTop"},
        {.description = "of equal sorting orders the later canvas",
         .objects =
             box + "," + CanvasWith("A", Panel("InA", kImage)) + "," + CanvasWith("B", Panel("InB", kImage)),
         .x = kCenterX,
         .y = kCenterY,
         .receiver = "InB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PointerLog::calls.clear();
        Build(SceneOf(c.objects));
        // Cast to int to match the log, which prints 540 and not 540.000000 as std::to_string
        // would for a float.
        const std::string at =
            std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y));
        // Press and release happen at one point, so both deltas are 0 whatever the receiver is.
        const Calls expected = c.receiver.empty() ? Calls{}
                                                  : Calls{c.receiver + ".down(" + at + " d0,0)",
                                                          c.receiver + ".up(" + at + " d0,0)"};
        EXPECT_EQ(Tap(c.x, c.y), expected);
    }
}

TEST_F(PointerRouterTest, APressThatJustMissesGoesToTheColliderNearestTheFingertip) {
    // Spheres on a plane 5 units in front of the camera, placed and sized in pixels of the case's screen;
    // the press is always at the screen's centre. A fingertip's radius is 24 px at 540 x 960.
    struct Sphere {
        const char* name;
        float x;      // pixels right of the press
        float radius; // pixels
        float depth = 5.0f;
    };
    // The screen size is part of the case because the fingertip is measured against the screen: 24
    // pixels at 540 x 960 become 48 at twice that size.
    struct Case {
        std::string description;
        glm::vec2 screen{540.0f, 960.0f};
        std::vector<Sphere> spheres;
        std::string ui{};       // a canvas over the spheres, if any
        std::string receiver{}; // empty: nobody hears it
    };
    // A 40 x 50 px panel over the left of the press, from 5 to 45 px left of it, at 540 x 960.
    const std::string leftPanel =
        CanvasWith("Canvas", R"({"name": "Cover", "components": [{"type": "RectTransform",
        "fields": {"anchoredPosition": [-50, 0], "sizeDelta": [80, 100]}}, {"type": "Image"}]})");
    // The distance that counts runs from the press to the sphere's edge. Left at -18 with radius
    // 10 is 8 pixels away and Right at 30 is 20, so both are within 24 and Left wins. At -36 with
    // radius 8 the gap is 28: too far on the small screen, but within 48 on the large one. Large
    // covers the press itself (28 is less than 30), and such a direct hit beats Small, whose edge
    // is 3 pixels off.
    const std::vector<Case> cases = {
        {.description = "20 px beside a small sphere",
         .spheres = {{.name = "Handle", .x = -20, .radius = 10}},
         .receiver = "Handle"},
        {.description = "on the edge of a large sphere, though a small one in front is nearer the centre",
         .spheres = {{.name = "Large", .x = -28, .radius = 30},
                     {.name = "Small", .x = 9, .radius = 6, .depth = 4}},
         .receiver = "Large"},
        {.description = "two within the fingertip: the nearer on the left",
         .spheres = {{.name = "Left", .x = -18, .radius = 10}, {.name = "Right", .x = 30, .radius = 10}},
         .receiver = "Left"},
        {.description = "two within the fingertip: the nearer on the right",
         .spheres = {{.name = "Left", .x = -30, .radius = 10}, {.name = "Right", .x = 18, .radius = 10}},
         .receiver = "Right"},
        {.description = "beyond the fingertip's edge",
         .spheres = {{.name = "Handle", .x = -36, .radius = 8}}},
        {.description = "the same sphere 28 px away on a screen twice as large is within the fingertip",
         .screen = {1080.0f, 1920.0f},
         .spheres = {{.name = "Handle", .x = -36, .radius = 8}},
         .receiver = "Handle"},
        {.description = "under UI the fingertip presses nothing behind it",
         .spheres = {{.name = "Handle", .x = -20, .radius = 10}},
         .ui = leftPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PointerLog::calls.clear();
        // Set before the scene is loaded, and again in each case, since the case before may have
        // used another size.
        platform::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        // The vertical angle in radians. kCamera sets no field of view of its own, so this has to
        // agree with the camera's default or the spheres end up at the wrong pixels.
        const float fieldOfView = 60.0f * std::numbers::pi_v<float> / 180.0f;
        std::string objects = kCamera;
        for (const Sphere& sphere : c.spheres) {
            // On a plane facing the camera, pixels map to units linearly from the screen's centre.
            const float unitsPerPixel = 2.0f * sphere.depth * std::tan(fieldOfView / 2.0f) / c.screen.y;
            // At depth 5 on a screen 960 pixels high, a pixel is 2 * 5 * tan(30°) / 960, or about
            // 0.00601 units. A sphere 20 pixels to the left with a radius of 10 is thus placed at
            // x = -0.120 with a radius of 0.060.
            objects += R"(, {"name": ")" + std::string(sphere.name) + R"(", "position": [)" +
                       std::to_string(sphere.x * unitsPerPixel) + ", 0, " + std::to_string(sphere.depth) +
                       R"(], "components": [{"type": "SphereCollider", "fields": {"radius": )" +
                       std::to_string(sphere.radius * unitsPerPixel) +
                       R"(}}, {"type": "PointerRouterTestLog"}]})";
        }
        // The cover ends 5 pixels left of the press, so the press itself is not on any UI. The
        // handle's nearest edge, 10 pixels to the left, lies behind the cover, and it must
        // therefore stay silent although it is within 24 pixels.
        if (!c.ui.empty()) {
            objects += "," + c.ui;
        }
        Build(SceneOf(objects));
        const glm::vec2 press = c.screen / 2.0f;
        const std::string at =
            std::to_string(static_cast<int>(press.x)) + "," + std::to_string(static_cast<int>(press.y));
        const Calls expected = c.receiver.empty() ? Calls{}
                                                  : Calls{c.receiver + ".down(" + at + " d0,0)",
                                                          c.receiver + ".up(" + at + " d0,0)"};
        EXPECT_EQ(Tap(press.x, press.y), expected);
    }
}

TEST_F(PointerRouterTest, AButtonClicksOnAReleaseOverItselfOnly) {
    struct Case {
        std::string description;
        std::vector<glm::vec2> movesBeforeRelease = {};
        glm::vec2 release;
        bool clicks = false;
    };
    // The button covers 490 to 590 by 910 to 1010, so (500, 920) and (550, 970) are on it. (540,
    // 1300) is the centre of Other, 340 above the press. Only the place of the release decides;
    // leaving the button in between does not cancel the click.
    const std::vector<Case> cases = {
        {.description = "released where pressed", .release = {kCenterX, kCenterY}, .clicks = true},
        {.description = "released elsewhere on the button", .release = {500, 920}, .clicks = true},
        {.description = "released beside it", .release = {100, 100}},
        {.description = "dragged off and back on",
         .movesBeforeRelease = {{100, 100}, {100, 200}},
         .release = {550, 970},
         .clicks = true},
        {.description = "released over the other button", .release = {kCenterX, 1300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PointerLog::calls.clear();
        // The Next button's image is its child, so the press bubbles up to the button; Other sits 340 px up.
        Build(SceneOf(R"({"name": "Shop", "components": [{"type": "PointerRouterTestLog"}]},)" +
                      CanvasWith("Canvas", R"({"name": "Next", "components": [{"type": "RectTransform"},
                          {"type": "Button", "fields": {"onClick": [{"target": "/Shop#PointerRouterTestLog",
                              "method": "Ping"}]}}],
                          "children": [{"name": "Face", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
                      {"name": "Other", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 340]}},
                          {"type": "Image"}, {"type": "Button"}]})")));
        Input().Press({kCenterX, kCenterY});
        engine.Frame();
        // Each move gets a frame of its own. Queued together with the release they would fall into
        // one frame, where only the last position counts, and the pointer would not be seen off
        // the button.
        for (glm::vec2 move : c.movesBeforeRelease) {
            Input().MoveTo(move);
            engine.Frame();
        }
        Input().Release(c.release);
        engine.Frame();
        // Neither button carries a log, and Shop has nothing a pointer could hit, so the only
        // entry possible is the one Ping makes through the onClick binding.
        EXPECT_EQ(PointerLog::calls, c.clicks ? Calls{"Shop.Click"} : Calls{});
    }
}

TEST_F(PointerRouterTest, ATapWithinOneFrameStillClicksAndGivesDownAndUp) {
    Build(SceneOf(kCamera + "," + Box("Box", 5)));
    // All three actions are queued before the frame. The press is reported where it happened, at
    // 540, and the release at 544 with a delta of 4; the move between them gives no drag of its
    // own.
    Input().Press({kCenterX, kCenterY});
    Input().MoveTo({kCenterX + 4, kCenterY});
    Input().Release({kCenterX + 4, kCenterY});
    engine.Frame();
    // A second frame shows that the tap is not reported again once it has been handled.
    engine.Frame();
    EXPECT_EQ(PointerLog::calls, (Calls{"Box.down(540,960 d0,0)", "Box.up(544,960 d4,0)"}));
}

TEST_F(PointerRouterTest, ATargetThatGoesAwayMidDragHearsNothingMore) {
    struct Case {
        std::string description;
        // Takes the fixture as an argument, so the table can be written without capturing the
        // running test.
        std::function<void(PointerRouterTest&)> goAway; // run between the first drag frame and the next
        bool destroyOnDrag = false;
        Calls expected;
    };
    // The pointer stays where it was pressed, so the one drag has a delta of 0. All three cases
    // end with the same list, since the box goes away only after that drag has been recorded.
    const Calls downAndOneDrag = {"Box.down(540,960 d0,0)", "Box.drag(540,960 d0,0)"};
    const std::vector<Case> cases = {
        {.description = "destroyed by the test",
         .goAway = [](PointerRouterTest& t) { t.Find("/Box").Destroy(); },
         .expected = downAndOneDrag},
        {.description = "destroyed by its own drag",
         .goAway = [](PointerRouterTest&) {},
         .destroyOnDrag = true,
         .expected = downAndOneDrag},
        {.description = "deactivated",
         .goAway = [](PointerRouterTest& t) { t.Find("/Box").SetActive(false); },
         .expected = downAndOneDrag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PointerLog::calls.clear();
        Build(SceneOf(kCamera +
                      R"(, {"name": "Box", "position": [0, 0, 5], "components": [{"type": "BoxCollider"},
            {"type": "PointerRouterTestLog", "fields": {"destroyOnDrag": )" +
                      (c.destroyOnDrag ? std::string("true") : std::string("false")) + "}}]}"));
        Input().Press({kCenterX, kCenterY});
        // The press frame gives only the down entry; the frame after it gives the first drag, in
        // which a box with destroyOnDrag set removes itself.
        engine.Frame();
        engine.Frame();
        c.goAway(*this);
        // A second drag would arrive in this frame if the router still held on to the box.
        engine.Frame();
        // The release is sent although its target is gone, to show that no up entry follows.
        Input().Release({kCenterX, kCenterY});
        engine.Frame();
        EXPECT_EQ(PointerLog::calls, c.expected);
        // The button state belongs to the input and not to the target, so it must return to up
        // even when nobody was left to hear the release.
        EXPECT_FALSE(Input().GetMouseButton(0));
    }
}

TEST_F(PointerRouterTest, APressOnThePictureOfAPressAreaBelongsToTheArea) {
    struct Case {
        std::string description;
        // Placed into the scene text as it stands, so it has to be the JSON word true or false.
        std::string areaEnabled;
        Calls expected;
    };
    // The spot's picture is its child; the area (listed before the log) runs its bindings, then the log.
    const Calls toTheArea = {"Shop.Click", "Spot.down(540,960 d0,0)", "Shop.Click", "Spot.up(540,960 d0,0)"};
    // With the area enabled the picture's own log stays silent. With it disabled the press stays
    // with Face, and the log on Spot hears nothing either, although Spot is the parent and that
    // log is still enabled.
    const std::vector<Case> cases = {
        {.description = "an enabled area takes the press from its picture",
         .areaEnabled = "true",
         .expected = toTheArea},
        {.description = "a disabled area leaves it with the picture",
         .areaEnabled = "false",
         .expected = {"Face.down(540,960 d0,0)", "Face.up(540,960 d0,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        PointerLog::calls.clear();
        // Both bindings call the same Ping, so the order of the entries tells them apart: one
        // "Shop.Click" stands before the down entry and one before the up entry. Listing the log
        // ahead of the area would change the expected order.
        Build(SceneOf(R"({"name": "Shop", "components": [{"type": "PointerRouterTestLog"}]},)" +
                      CanvasWith("Canvas", R"({"name": "Spot", "components": [{"type": "RectTransform"},
                          {"type": "PressArea", "enabled": )" +
                                               c.areaEnabled + R"(, "fields": {
                              "onPress": [{"target": "/Shop#PointerRouterTestLog", "method": "Ping"}],
                              "onRelease": [{"target": "/Shop#PointerRouterTestLog", "method": "Ping"}]}},
                          {"type": "PointerRouterTestLog"}],
                          "children": [)" + Panel("Face", kImage) +
                                               "]}")));
        EXPECT_EQ(Tap(kCenterX, kCenterY), c.expected);
    }
}

} // namespace
