// Tests of the canvas scaler and of RectTransform layout: scale factors at screen sizes other than the
// reference, screen rectangles for anchors, pivots, parents and scales, and the layout read from a file.
//
// Most cases use a 1080 x 2400 screen under a 1080 x 1920 reference that matches the height: the scale
// is 2400 / 1920 = 1.25 pixels per unit, and the canvas is 864 x 1920 units.
#include "platform/ui/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/ui/Canvas.h"
#include "support/ExpectNear.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Canvas;
using platform::CanvasRenderMode;
using platform::CanvasScaleMode;
using platform::Engine;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Screen;

namespace {

// In pixels or canvas units, wide enough for float rounding in values in the thousands and far
// below the differences the tests look for.
constexpr float kTolerance = 1e-3f;

// Compares the lower left corner and the size: y grows upwards here, so min is the bottom edge and
// min.y + size.y the top.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
    testing_support::ExpectNear(actual.min, min, kTolerance, "the rectangle's corner");
    testing_support::ExpectNear(actual.size, size, kTolerance, "the rectangle's size");
}

class RectTransformTest : public ::testing::Test {
protected:
    Engine engine;
    // Refers to the scene that is active when the fixture is built. A test that loads another
    // scene has to ask the engine again instead of using this.
    platform::Scene& scene = engine.ActiveScene();

    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }
    // The screen size is static and outlives a test, and some tests change it. Setting it each
    // time keeps the numbers below independent of the order in which tests run.
    void SetUp() override { Screen::SetSize(1080, 2400); }

    // With the default match of 1 the height decides: 2400 / 1920 = 1.25. The scale mode is left
    // at its default, which the tests using this helper expect to follow the screen size.
    Canvas& MakeCanvas(float match = 1.0f) {
        GameObject& object = scene.CreateObject("Canvas");
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.referenceResolution = {1080.0f, 1920.0f};
        canvas.matchWidthOrHeight = match;
        return canvas;
    }
    // Position and size are in canvas units, the anchors and the pivot are fractions of the
    // parent's and of the rect's own size. Each call adds another object named "Rect", so callers
    // keep the reference rather than find it by path.
    RectTransform& MakeRect(GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                            glm::vec2 position, glm::vec2 size) {
        RectTransform& rect = scene.CreateObject("Rect", parent).AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
};

TEST_F(RectTransformTest, TheScalerMatchesWidthHeightOrABlendOfThem) {
    struct Case {
        const char* name;
        int width, height;
        CanvasScaleMode mode;
        float match;
        float expected;
    };
    // Between width and height the scaler blends the logarithms of the two ratios, not the ratios.
    // For the wide screen these are 2160 / 1080 = 2 and 960 / 1920 = 0.5; a plain average would
    // give 1.25 where 1 is expected.
    const std::vector<Case> cases = {
        {.name = "half the reference",
         .width = 540,
         .height = 960,
         .mode = CanvasScaleMode::ScaleWithScreenSize,
         .match = 0.0f,
         .expected = 0.5f},
        {.name = "taller, match width",
         .width = 1080,
         .height = 2400,
         .mode = CanvasScaleMode::ScaleWithScreenSize,
         .match = 0.0f,
         .expected = 1.0f},
        {.name = "taller, match height",
         .width = 1080,
         .height = 2400,
         .mode = CanvasScaleMode::ScaleWithScreenSize,
         .match = 1.0f,
         .expected = 1.25f},
        // 2^(0.5 * log2(1.25)) = sqrt(1.25)
        {.name = "taller, halfway",
         .width = 1080,
         .height = 2400,
         .mode = CanvasScaleMode::ScaleWithScreenSize,
         .match = 0.5f,
         .expected = 1.1180340f},
        // Twice as wide and half as high: the logs -1 and +1 cancel.
        {.name = "wide and low, halfway",
         .width = 2160,
         .height = 960,
         .mode = CanvasScaleMode::ScaleWithScreenSize,
         .match = 0.5f,
         .expected = 1.0f},
        {.name = "match above 1 counts as 1",
         .width = 1080,
         .height = 2400,
         .mode = CanvasScaleMode::ScaleWithScreenSize,
         .match = 1.5f,
         .expected = 1.25f},
        {.name = "match below 0 counts as 0",
         .width = 1080,
         .height = 2400,
         .mode = CanvasScaleMode::ScaleWithScreenSize,
         .match = -1.0f,
         .expected = 1.0f},
        {.name = "constant pixel size",
         .width = 1080,
         .height = 2400,
         .mode = CanvasScaleMode::ConstantPixelSize,
         .match = 1.0f,
         .expected = 2.0f},
    };
    Canvas& canvas = MakeCanvas();
    // Counts only in the constant pixel size case, which expects exactly this 2. The other rows
    // leave it set and expect other values, so they also show that it is ignored while the canvas
    // scales with the screen.
    canvas.scaleFactor = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs between the change and the reads below, so the scale has to follow the
        // current screen and canvas fields at once.
        Screen::SetSize(c.width, c.height);
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f);
        // The canvas measures the screen divided by the scale: for half the reference, 540 / 0.5 =
        // 1080 by 960 / 0.5 = 1920 units, the reference itself.
        EXPECT_NEAR(canvas.CanvasSize().x, static_cast<float>(c.width) / c.expected, kTolerance);
        EXPECT_NEAR(canvas.CanvasSize().y, static_cast<float>(c.height) / c.expected, kTolerance);
    }
}

TEST_F(RectTransformTest, TheRootCanvasCoversTheScreen) {
    Canvas& canvas = MakeCanvas();
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // This size and position have to be without effect: a root canvas on the screen takes its
    // rectangle from the screen, whatever its RectTransform was given.
    root.SetSizeDelta({10.0f, 10.0f});
    root.SetAnchoredPosition({300.0f, 300.0f});
    ExpectRect(root.ScreenRect(), {0.0f, 0.0f}, {1080.0f, 2400.0f});
    // The local rectangle is in canvas units around the pivot in the middle: 1080 / 1.25 = 864
    // wide, so it starts at -432, and 2400 / 1.25 = 1920 high, so it starts at -960.
    ExpectRect(root.LocalRect(), {-432.0f, -960.0f}, {864.0f, 1920.0f});
    EXPECT_EQ(root.RootCanvas(), &canvas);
    EXPECT_TRUE(canvas.IsRootCanvas());
}

TEST_F(RectTransformTest, AnchorsPivotsPositionsSizesAndScalesGiveHandComputedScreenRects) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec3 scale;
        glm::vec2 expectedMin, expectedSize;
    };
    const glm::vec2 centre{0.5f, 0.5f};
    const glm::vec3 one{1.0f};
    // In the rows without a note the pivot's pixel comes first. "bottom left" puts it at (10, 20)
    // * 1.25 = (12.5, 25), and scaling about that corner doubles the size but leaves it there.
    // "pivot top left" hangs 125 pixels down from (540, 1200), to y 1075. "scaled about a centre
    // pivot" grows evenly to both sides: 540 - 250 = 290. "mirrored" runs left from 12.5 to
    // -112.5, yet its size stays positive.
    const std::vector<Case> cases = {
        // 200 x 100 units is 250 x 125 pixels about the screen's centre (540, 1200).
        {.name = "centred",
         .anchorMin = centre,
         .anchorMax = centre,
         .pivot = centre,
         .position = {0, 0},
         .size = {200, 100},
         .scale = one,
         .expectedMin = {415, 1137.5f},
         .expectedSize = {250, 125}},
        {.name = "bottom left",
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 20},
         .size = {100, 50},
         .scale = one,
         .expectedMin = {12.5f, 25},
         .expectedSize = {125, 62.5f}},
        // Pivot at (1080 - 12.5, 2400 - 25); the rect hangs down and left from it.
        {.name = "top right",
         .anchorMin = {1, 1},
         .anchorMax = {1, 1},
         .pivot = {1, 1},
         .position = {-10, -20},
         .size = {100, 50},
         .scale = one,
         .expectedMin = {942.5f, 2312.5f},
         .expectedSize = {125, 62.5f}},
        // (864 - 40) x (1920 - 80) units = 1030 x 2300 pixels, centred.
        {.name = "stretched with margins",
         .anchorMin = {0, 0},
         .anchorMax = {1, 1},
         .pivot = centre,
         .position = {0, 0},
         .size = {-40, -80},
         .scale = one,
         .expectedMin = {25, 50},
         .expectedSize = {1030, 2300}},
        // Pivot at unit (0, 960 - 100) from the centre: pixel y 1200 + 860 * 1.25 = 2275.
        {.name = "top bar",
         .anchorMin = {0, 1},
         .anchorMax = {1, 1},
         .pivot = {0.5f, 1},
         .position = {0, -100},
         .size = {0, 200},
         .scale = one,
         .expectedMin = {0, 2025},
         .expectedSize = {1080, 250}},
        {.name = "pivot top left",
         .anchorMin = centre,
         .anchorMax = centre,
         .pivot = {0, 1},
         .position = {0, 0},
         .size = {100, 100},
         .scale = one,
         .expectedMin = {540, 1075},
         .expectedSize = {125, 125}},
        {.name = "scaled about a centre pivot",
         .anchorMin = centre,
         .anchorMax = centre,
         .pivot = centre,
         .position = {0, 0},
         .size = {200, 100},
         .scale = {2, 2, 1},
         .expectedMin = {290, 1075},
         .expectedSize = {500, 250}},
        {.name = "scaled about a corner pivot",
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 20},
         .size = {100, 50},
         .scale = {2, 2, 1},
         .expectedMin = {12.5f, 25},
         .expectedSize = {250, 125}},
        {.name = "mirrored",
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 20},
         .size = {100, 50},
         .scale = {-1, 1, 1},
         .expectedMin = {-112.5f, 25},
         .expectedSize = {125, 62.5f}},
    };
    // One canvas serves all the cases. The rects pile up beside each other without harm, since a
    // rect is laid out in its parent's rectangle and not around its siblings.
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect =
            MakeRect(canvas.GetGameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        // The scale is set on the Transform after the layout values, and the rectangle is read
        // without a frame between, so it has to take in the new scale at once.
        rect.GetTransform().SetLocalScale(c.scale);
        ExpectRect(rect.ScreenRect(), c.expectedMin, c.expectedSize);
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRectAndScale) {
    struct Case {
        const char* name;
        // Set on the parent, so it has to act on the child's offset from the parent's pivot as
        // well as on the child's size.
        glm::vec3 parentScale;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 expectedMin, expectedSize;
    };
    // The parent is 400 x 400 units, 100 units right of the centre: pixels (415, 950) to (915, 1450), its
    // pivot at (665, 1200). At scale 2 it spans (165, 700) to (1165, 1700).
    const std::vector<Case> cases = {
        // Child pivot at parent units (-190, -190): 665 - 190 * 1.25 = 427.5.
        {.name = "corner child",
         .parentScale = {1, 1, 1},
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 10},
         .size = {50, 50},
         .expectedMin = {427.5f, 962.5f},
         .expectedSize = {62.5f, 62.5f}},
        // At parent scale 2 a unit is 2.5 pixels: 665 - 190 * 2.5 = 190.
        {.name = "corner child, parent scaled",
         .parentScale = {2, 2, 1},
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 10},
         .size = {50, 50},
         .expectedMin = {190, 725},
         .expectedSize = {125, 125}},
        // The lower half of the parent: 400 x 200 units.
        {.name = "lower half",
         .parentScale = {1, 1, 1},
         .anchorMin = {0, 0},
         .anchorMax = {1, 0.5f},
         .pivot = {0.5f, 0.5f},
         .position = {0, 0},
         .size = {0, 0},
         .expectedMin = {415, 950},
         .expectedSize = {500, 250}},
        {.name = "lower half, parent scaled",
         .parentScale = {2, 2, 1},
         .anchorMin = {0, 0},
         .anchorMax = {1, 0.5f},
         .pivot = {0.5f, 0.5f},
         .position = {0, 0},
         .size = {0, 0},
         .expectedMin = {165, 700},
         .expectedSize = {1000, 500}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 centre{0.5f, 0.5f};
        // A new parent for each case, so the scale of one does not carry over to the next. Its
        // pivot lies at 540 + 100 * 1.25 = 665, the x that the expected values start from.
        RectTransform& parent =
            MakeRect(canvas.GetGameObject(), centre, centre, centre, {100, 0}, {400, 400});
        parent.GetTransform().SetLocalScale(c.parentScale);
        RectTransform& child =
            MakeRect(parent.GetGameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(child.ScreenRect(), c.expectedMin, c.expectedSize);
        // The root canvas is found through the parent rect, not only from a direct child of the
        // canvas.
        EXPECT_EQ(child.RootCanvas(), &canvas);
    }
}

TEST_F(RectTransformTest, AnObjectWithoutARectBetweenOnlyGroups) {
    Canvas& canvas = MakeCanvas();
    const glm::vec2 centre{0.5f, 0.5f};
    RectTransform& parent = MakeRect(canvas.GetGameObject(), centre, centre, centre, {100, 0}, {400, 400});
    GameObject& group = scene.CreateObject("Group", parent.GetGameObject());
    // The expected rectangle equals that of "corner child" above, so this scale must not count. If
    // it did, the child would be 187.5 pixels wide instead of 62.5. The anchors likewise refer to
    // the rect above the group, as the group has none to offer.
    group.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    RectTransform& child = MakeRect(group, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    ExpectRect(child.ScreenRect(), {427.5f, 962.5f}, {62.5f, 62.5f});
}

TEST_F(RectTransformTest, ScreenPointsOnTheEdgeAreInsideAndBeyondItOutside) {
    Canvas& canvas = MakeCanvas();
    const glm::vec2 centre{0.5f, 0.5f};
    // Pixels (415, 1137.5) to (665, 1262.5).
    RectTransform& rect = MakeRect(canvas.GetGameObject(), centre, centre, centre, {0, 0}, {200, 100});
    EXPECT_TRUE(rect.ContainsScreenPoint({540.0f, 1200.0f}));
    // The upper left corner lies on two edges at once and has to count as inside, so both the
    // lower and the upper bounds are inclusive.
    EXPECT_TRUE(rect.ContainsScreenPoint({415.0f, 1262.5f}));
    EXPECT_FALSE(rect.ContainsScreenPoint({414.0f, 1200.0f}));
    // Half a pixel above the top edge at 1262.5 is already outside.
    EXPECT_FALSE(rect.ContainsScreenPoint({540.0f, 1263.0f}));

    // A pop-in at scale 0 covers no pixels but its pivot.
    rect.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // The point lies 40 pixels left of the pivot: inside the rect at scale 1, outside once it has
    // shrunk to the pivot at (540, 1200).
    EXPECT_FALSE(rect.ContainsScreenPoint({500.0f, 1200.0f}));
}

TEST_F(RectTransformTest, UnderNoCanvasOneUnitIsOnePixelOfTheScreen) {
    // Without a canvas the screen itself serves as the parent at scale 1, and the untouched
    // anchors and pivot put the rect in its middle: 540 - 100 = 440 and 1200 - 50 = 1150.
    RectTransform& rect = scene.CreateObject("Loose").AddComponent<RectTransform>();
    rect.SetSizeDelta({200.0f, 100.0f});
    ExpectRect(rect.ScreenRect(), {440.0f, 1150.0f}, {200.0f, 100.0f});
    EXPECT_EQ(rect.RootCanvas(), nullptr);
}

TEST_F(RectTransformTest, AWorldSpaceCanvasKeepsItsOwnUnits) {
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    // Unlike a root canvas on the screen, this one keeps the size it is given. The label fills it,
    // and since the canvas sits at the origin with its pivot in the middle, the 4 x 2 rectangle
    // starts at (-2, -1).
    canvas.GetComponent<RectTransform>()->SetSizeDelta({4.0f, 2.0f});
    RectTransform& label = MakeRect(canvas.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    ExpectRect(label.ScreenRect(), {-2.0f, -1.0f}, {4.0f, 2.0f});
}

TEST_F(RectTransformTest, ANestedCanvasIsLaidOutAsARect) {
    Canvas& canvas = MakeCanvas();
    RectTransform& inner = MakeRect(canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    // Adding the canvas must not stretch this rect over the screen as it would at the root: it
    // keeps its anchors, position and size, and the outer canvas still gives the scale of 1.25.
    Canvas& nested = inner.GetGameObject().AddComponent<Canvas>();
    EXPECT_FALSE(nested.IsRootCanvas());
    ExpectRect(inner.ScreenRect(), {12.5f, 25.0f}, {125.0f, 62.5f});
    EXPECT_EQ(inner.RootCanvas(), &canvas);
}

TEST_F(RectTransformTest, AScreenOfNoSizeIsRefused) {
    platform::LogCapture log;
    // One bad side refuses the whole call: the usable height of 800 is not taken either, and the
    // size from SetUp stays.
    Screen::SetSize(0, 800);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2400);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

// A corner-anchored rect with its pivot on the corner: anchored position (a) is pixel 1.25 * a, and the
// Transform's local position is a - (432, 960) canvas units from the canvas's centre.
class RectPositionTest : public RectTransformTest {
protected:
    // The base SetUp comes first because it sets the screen size on which the canvas numbers rest.
    // The frame at the end lets a first layout pass run, so the tests start from a settled rect
    // and not from one just created.
    void SetUp() override {
        RectTransformTest::SetUp();
        canvas = &MakeCanvas();
        rect = &MakeRect(canvas->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
        engine.Frame(0.05f);
    }
    // Both pointers are null until SetUp has run, and the scene owns what they point to.
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
};

enum class Write { LocalPosition, WorldPosition, AnchoredPosition };

// Writes `value` through one side: a local position (canvas units), a world position (pixels), or the
// anchored position.
void WriteThrough(RectTransform& rect, Write side, glm::vec2 value) {
    platform::Transform& transform = rect.GetTransform();
    switch (side) {
    case Write::LocalPosition:
        // A layout value has only x and y, so the z already there is read back and kept; the world
        // position below does the same.
        transform.SetLocalPosition({value, transform.LocalPosition().z});
        break;
    case Write::WorldPosition:
        transform.SetPosition({value, transform.Position().z});
        break;
    case Write::AnchoredPosition:
        rect.SetAnchoredPosition(value);
        break;
    }
}

TEST_F(RectPositionTest, OfTwoWritesInOneFrameTheLaterWinsWhicheverSideEachGoesThrough) {
    struct Case {
        const char* name;
        Write first;
        glm::vec2 firstValue;
        Write second;
        glm::vec2 secondValue;
        glm::vec2 expectedAnchored;
    };
    // Each pair appears in both orders, so neither side can win by rank. A local (-400, -900) is
    // anchored at (-400 + 432, -900 + 960) = (32, 60), and a world (100, 200) at (100 / 1.25, 200
    // / 1.25) = (80, 160).
    const std::vector<Case> cases = {
        {.name = "local, then anchored",
         .first = Write::LocalPosition,
         .firstValue = {-400, -900},
         .second = Write::AnchoredPosition,
         .secondValue = {10, 20},
         .expectedAnchored = {10, 20}},
        {.name = "anchored, then local",
         .first = Write::AnchoredPosition,
         .firstValue = {10, 20},
         .second = Write::LocalPosition,
         .secondValue = {-400, -900},
         .expectedAnchored = {32, 60}},
        {.name = "world, then anchored",
         .first = Write::WorldPosition,
         .firstValue = {100, 200},
         .second = Write::AnchoredPosition,
         .secondValue = {10, 20},
         .expectedAnchored = {10, 20}},
        {.name = "anchored, then world",
         .first = Write::AnchoredPosition,
         .firstValue = {10, 20},
         .second = Write::WorldPosition,
         .secondValue = {100, 200},
         .expectedAnchored = {80, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a place that is neither written nor expected below, with a frame
        // to settle it. A write that got lost would then show as (300, 300) and not pass as left
        // over from the case before.
        rect->SetAnchoredPosition({300, 300});
        engine.Frame(0.05f);
        WriteThrough(*rect, c.first, c.firstValue);
        WriteThrough(*rect, c.second, c.secondValue);
        // The second frame checks that the result holds: a layout pass that restored the losing
        // write later would pass the first check and fail here.
        for (int frame = 0; frame < 2; ++frame) {
            engine.Frame(0.05f);
            const glm::vec2 anchored = rect->AnchoredPosition();
            EXPECT_NEAR(anchored.x, c.expectedAnchored.x, kTolerance);
            EXPECT_NEAR(anchored.y, c.expectedAnchored.y, kTolerance);
            ExpectRect(rect->ScreenRect(), c.expectedAnchored * 1.25f, {125.0f, 125.0f});
            // The pivot is the rect's lower left corner, so the Transform's world position and the
            // rectangle's corner are the same pixel.
            EXPECT_NEAR(rect->GetTransform().Position().x, c.expectedAnchored.x * 1.25f, kTolerance);
            EXPECT_NEAR(rect->GetTransform().Position().y, c.expectedAnchored.y * 1.25f, kTolerance);
        }
    }
}

TEST_F(RectPositionTest, AReadRightAfterAWriteAgreesWithIt) {
    struct Case {
        const char* name;
        Write side;
        glm::vec2 value;
        glm::vec2 expectedAnchored;
    };
    const std::vector<Case> cases = {
        {.name = "local position",
         .side = Write::LocalPosition,
         .value = {-400, -900},
         .expectedAnchored = {32, 60}},
        {.name = "world position",
         .side = Write::WorldPosition,
         .value = {100, 200},
         .expectedAnchored = {80, 160}},
        {.name = "anchored position",
         .side = Write::AnchoredPosition,
         .value = {10, 20},
         .expectedAnchored = {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from where the one before left the rect, with no frame to settle it, so
        // a read has to take in the write by itself.
        WriteThrough(*rect, c.side, c.value);
        // No frame between: both sides already tell the same place.
        const glm::vec2 anchored = rect->AnchoredPosition();
        EXPECT_NEAR(anchored.x, c.expectedAnchored.x, kTolerance);
        EXPECT_NEAR(anchored.y, c.expectedAnchored.y, kTolerance);
        const glm::vec3 local = rect->GetTransform().LocalPosition();
        // Turns the anchored position back into the Transform's frame. For the world case that is
        // 80 - 432 = -352 and 160 - 960 = -800, while the local case has to return the (-400,
        // -900) it wrote.
        EXPECT_NEAR(local.x, c.expectedAnchored.x - 432.0f, kTolerance);
        EXPECT_NEAR(local.y, c.expectedAnchored.y - 960.0f, kTolerance);
        ExpectRect(rect->ScreenRect(), c.expectedAnchored * 1.25f, {125.0f, 125.0f});
    }
}

TEST_F(RectPositionTest, NewAnchorsKeepTheAnchoredPositionAtOnce) {
    rect->SetAnchoredPosition({10, 20});
    // Anchored to the top right corner (432, 960): the pivot is 10 x 20 units beyond it.
    rect->SetAnchorMin({1, 1});
    // Moving the anchors keeps the anchored position and moves the rect, not the other way round.
    // The local position goes from (-422, -940) to (432 + 10, 960 + 20) = (442, 980), without a
    // frame.
    rect->SetAnchorMax({1, 1});
    const glm::vec3 local = rect->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 442.0f, kTolerance);
    EXPECT_NEAR(local.y, 980.0f, kTolerance);
    EXPECT_NEAR(rect->AnchoredPosition().x, 10.0f, kTolerance);
    EXPECT_NEAR(rect->AnchoredPosition().y, 20.0f, kTolerance);
    // The corner lies at 1080 + 12.5 and 2400 + 25, so the rect is wholly off the screen: layout
    // does not clamp to the screen's edges.
    ExpectRect(rect->ScreenRect(), {1092.5f, 2425.0f}, {125.0f, 125.0f});
}

TEST_F(RectPositionTest, AnInstantiatedUiObjectKeepsThePositionItIsGiven) {
    rect->SetAnchoredPosition({10, 20});
    GameObject& original = rect->GetGameObject();
    GameObject& child = scene.CreateObject("Child", original);
    child.AddComponent<RectTransform>().SetAnchoredPosition({5, 0});
    // Settles the original and its child before they are cloned.
    engine.Frame(0.05f);
    struct Case {
        const char* name;
        bool atPosition = false;
        // World position in pixels, with a z of its own that has to survive layout. In the first
        // case it is also the position handed to Instantiate.
        glm::vec3 expectedPixel;
    };
    const std::vector<Case> cases = {
        {.name = "at a position", .atPosition = true, .expectedPixel = {300.0f, 400.0f, 2.0f}},
        // The original's place in the same parent: (10, 20) units from the corner.
        {.name = "where the original is", .expectedPixel = {12.5f, 25.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position is given in world space although the clone gets a parent, so it is not an
        // offset from the canvas. glm::quat takes w first, which makes (1, 0, 0, 0) the identity
        // rotation.
        GameObject& clone = c.atPosition ? scene.Instantiate(original, c.expectedPixel, glm::quat(1, 0, 0, 0),
                                                             &canvas->GetTransform())
                                         : scene.Instantiate(original, &canvas->GetTransform());
        const RectTransform& cloneRect = *clone.GetComponent<RectTransform>();
        // The first pass reads before the clone has seen a frame, the second after one. A layout
        // that put the clone back to the original's anchored position would show up in the second
        // at the latest.
        for (int frame = 0; frame < 2; ++frame) {
            const glm::vec3 at = clone.GetTransform().Position();
            EXPECT_NEAR(at.x, c.expectedPixel.x, kTolerance);
            EXPECT_NEAR(at.y, c.expectedPixel.y, kTolerance);
            EXPECT_NEAR(at.z, c.expectedPixel.z, kTolerance);
            EXPECT_NEAR(cloneRect.ScreenRect().min.x, c.expectedPixel.x, kTolerance);
            // The given pixel has to reach the layout too: 300 / 1.25 = 240 and 400 / 1.25 = 320
            // units, not the (10, 20) copied from the original.
            EXPECT_NEAR(cloneRect.AnchoredPosition().x, c.expectedPixel.x / 1.25f, kTolerance);
            EXPECT_NEAR(cloneRect.AnchoredPosition().y, c.expectedPixel.y / 1.25f, kTolerance);
            // The child comes along at its own anchored position.
            const RectTransform& cloneChild =
                *clone.GetTransform().GetChild(0).GetGameObject().GetComponent<RectTransform>();
            EXPECT_NEAR(cloneChild.AnchoredPosition().x, 5.0f, kTolerance);
            EXPECT_NEAR(cloneChild.AnchoredPosition().y, 0.0f, kTolerance);
            engine.Frame(0.05f);
        }
    }
}

TEST_F(RectTransformTest, CanvasAndRectFieldsAreReadFromTheSceneFile) {
    // Bar's scale is written on the object and not among the RectTransform's fields. It doubles
    // the height of 200 * 1.25 = 250 pixels to 500, and with the pivot on the top edge the rect
    // grows downwards: 2275 - 500 = 1775.
    const platform::SceneFile file = platform::SceneFile::Parse("fixture.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {
            "renderMode": "ScreenSpaceOverlay", "sortingOrder": 3, "scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}}],
         "children": [{"name": "Bar", "scale": [1, 2, 1], "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -100],
            "sizeDelta": [0, 200]}}]}]}]})");
    // The lambda holds its own copy of the parsed file, so building does not depend on the local
    // variable.
    engine.GetSceneManager().Register("fixture", [file](platform::Scene& s) { file.Build(s); });
    ASSERT_TRUE(engine.GetSceneManager().Load("fixture"));
    // Asks the engine for the scene just loaded; the fixture's own reference was bound before the
    // load.
    GameObject* bar = engine.ActiveScene().FindPath("/Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(engine.ActiveScene().FindPath("/Canvas")->GetComponent<Canvas>()->sortingOrder, 3);
    // The top bar of the table above, twice as high about its top-edge pivot (y 2275).
    ExpectRect(bar->GetComponent<RectTransform>()->ScreenRect(), {0.0f, 1775.0f}, {1080.0f, 500.0f});
}

} // namespace
