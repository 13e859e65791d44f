// Tests of the UI layout pass: under a screen-space canvas a UI object's Transform is its rectangle, so
// its world position is the pixel of its pivot, and moving the Transform (a tween, game code) moves the
// rectangle. World-space canvases keep the positions their Transforms are given.
//
// Unless a case says otherwise the screen is 1080 x 2400 under a 1080 x 1920 reference that matches the
// height: 1.25 pixels per unit, a canvas of 864 x 1920 units centred on pixel (540, 1200).
#include "platform/core/Screen.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/ExpectNear.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Canvas;
using platform::CanvasRenderMode;
using platform::CanvasScaleMode;
using platform::Engine;
using platform::GameObject;
using platform::RectTransform;
using platform::Screen;
using platform::Tween;
using testing_support::ExpectNear;

namespace {

constexpr float kTolerance = 1e-3f;
constexpr float kFrame = 0.05f;

// The pixel of the rectangle's pivot, as hit testing sees it.
glm::vec2 PivotPixel(const RectTransform& rect) {
    const platform::Rect area = rect.ScreenRect();
    return area.min + rect.Pivot() * area.size;
}

class UiLayoutTest : public ::testing::Test {
protected:
    Engine engine;
    platform::Scene& scene = engine.ActiveScene();

    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }
    void SetUp() override { Screen::SetSize(1080, 2400); }

    Canvas& MakeCanvas(CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize, float match = 1.0f,
                       float constantScale = 1.0f) {
        GameObject& object = scene.CreateObject("Canvas");
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.referenceResolution = {1080.0f, 1920.0f};
        canvas.scaleMode = mode;
        canvas.matchWidthOrHeight = match;
        canvas.scaleFactor = constantScale;
        return canvas;
    }
    RectTransform& MakeRect(GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                            glm::vec2 position, glm::vec2 size = {100.0f, 100.0f}) {
        RectTransform& rect = scene.CreateObject("Rect", parent).AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    void RunFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
        }
    }
};

TEST_F(UiLayoutTest, AWorldPositionIsThePixelOfThePivot) {
    enum class Parent { Canvas, ScaledRect, GroupInRect };
    struct Case {
        const char* name;
        CanvasScaleMode mode;
        float match, constantScale;
        Parent parent;
        glm::vec2 anchorMin, anchorMax, pivot, position;
        glm::vec2 expected;
    };
    const glm::vec2 centre{0.5f, 0.5f};
    const auto scaler = CanvasScaleMode::ScaleWithScreenSize;
    const auto constant = CanvasScaleMode::ConstantPixelSize;
    const std::vector<Case> cases = {
        {.name = "centred",
         .mode = scaler,
         .match = 1,
         .constantScale = 1,
         .parent = Parent::Canvas,
         .anchorMin = centre,
         .anchorMax = centre,
         .pivot = centre,
         .position = {0, 0},
         .expected = {540, 1200}},
        // 10 x 20 units from the bottom left corner.
        {.name = "bottom left",
         .mode = scaler,
         .match = 1,
         .constantScale = 1,
         .parent = Parent::Canvas,
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 20},
         .expected = {12.5f, 25}},
        {.name = "top right",
         .mode = scaler,
         .match = 1,
         .constantScale = 1,
         .parent = Parent::Canvas,
         .anchorMin = {1, 1},
         .anchorMax = {1, 1},
         .pivot = {1, 1},
         .position = {-10, -20},
         .expected = {1067.5f, 2375}},
        // Stretched across the top, pivot on the top edge: unit y 960 - 100 = 860, pixel 1200 + 1075.
        {.name = "top bar",
         .mode = scaler,
         .match = 1,
         .constantScale = 1,
         .parent = Parent::Canvas,
         .anchorMin = {0, 1},
         .anchorMax = {1, 1},
         .pivot = {0.5f, 1},
         .position = {0, -100},
         .expected = {540, 2275}},
        // Two pixels a unit: a 540 x 1200 canvas, so (-270 + 30, -600 + 40) units from the centre.
        {.name = "constant pixel size",
         .mode = constant,
         .match = 1,
         .constantScale = 2,
         .parent = Parent::Canvas,
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = centre,
         .position = {30, 40},
         .expected = {60, 80}},
        // Matching the width, a unit is a pixel.
        {.name = "match width",
         .mode = scaler,
         .match = 0,
         .constantScale = 1,
         .parent = Parent::Canvas,
         .anchorMin = {1, 0},
         .anchorMax = {1, 0},
         .pivot = {0, 0},
         .position = {-100, 50},
         .expected = {980, 50}},
        // The 400-unit parent sits 100 units right of the centre (pivot pixel 665, 1200) at scale 2: the
        // child's point (-190, -190) parent units is 2.5 pixels a unit away.
        {.name = "in a scaled parent",
         .mode = scaler,
         .match = 1,
         .constantScale = 1,
         .parent = Parent::ScaledRect,
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 10},
         .expected = {190, 725}},
        // A plain group between keeps the child where its rectangle is: 665 - 190 * 1.25 = 427.5.
        {.name = "through a group",
         .mode = scaler,
         .match = 1,
         .constantScale = 1,
         .parent = Parent::GroupInRect,
         .anchorMin = {0, 0},
         .anchorMax = {0, 0},
         .pivot = {0, 0},
         .position = {10, 10},
         .expected = {427.5f, 962.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas(c.mode, c.match, c.constantScale);
        GameObject* parent = &canvas.GetGameObject();
        if (c.parent != Parent::Canvas) {
            RectTransform& holder = MakeRect(*parent, centre, centre, centre, {100, 0}, {400, 400});
            parent = &holder.GetGameObject();
            if (c.parent == Parent::ScaledRect) {
                holder.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
            } else {
                parent = &scene.CreateObject("Group", *parent);
                parent->GetTransform().SetLocalPosition({50.0f, -30.0f, 0.0f});
                parent->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
            }
        }
        RectTransform& rect = MakeRect(*parent, c.anchorMin, c.anchorMax, c.pivot, c.position);
        engine.Frame(kFrame);
        ExpectNear(rect.GetTransform().Position(), glm::vec3(c.expected, 0.0f), kTolerance);
        ExpectNear(PivotPixel(rect), c.expected, kTolerance);
        // The canvas itself sits at the screen's centre, scaled by its scaler.
        ExpectNear(canvas.GetTransform().Position(), glm::vec3(540.0f, 1200.0f, 0.0f), kTolerance);
        ExpectNear(canvas.GetTransform().LocalScale(), glm::vec3(canvas.ScaleFactor()), kTolerance);
        ExpectNear(rect.AnchoredPosition(), c.position, kTolerance);
        canvas.GetGameObject().Destroy();
        engine.Frame(kFrame);
    }
}

TEST_F(UiLayoutTest, AFlightToAnotherUiObjectEndsOnItsPixel) {
    Canvas& canvas = MakeCanvas();
    RectTransform& coin = MakeRect(canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 40});
    RectTransform& counter = MakeRect(canvas.GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -20});
    engine.Frame(kFrame);
    const glm::vec3 from = coin.GetTransform().Position();
    const glm::vec3 to = counter.GetTransform().Position();
    ExpectNear(from, {0.0f, 0.0f, 0.0f}, kTolerance);
    ExpectNear(to, {1067.5f, 2375.0f, 0.0f}, kTolerance);

    Tween::MoveTo(coin.GetGameObject(), to, 0.5f);
    RunFor(0.25f);
    // Halfway along a linear flight, on screen as well as in the world.
    ExpectNear(PivotPixel(coin), glm::vec2(from + (to - from) * 0.5f), kTolerance);
    RunFor(0.35f);
    ExpectNear(coin.GetTransform().Position(), counter.GetTransform().Position(), kTolerance);
    ExpectNear(PivotPixel(coin), PivotPixel(counter), kTolerance);
    // The counter's pixel in units from the bottom left: (1067.5, 2375) / 1.25.
    ExpectNear(coin.AnchoredPosition(), {854.0f, 1900.0f}, kTolerance);
    EXPECT_TRUE(coin.ContainsScreenPoint({1067.5f + 49.0f, 2375.0f + 49.0f}));
    ExpectNear(counter.AnchoredPosition(), {-10.0f, -20.0f}, kTolerance);
}

TEST_F(UiLayoutTest, ALocalYTweenMovesTheRectByThatManyParentUnits) {
    struct Case {
        const char* name;
        float parentScale;
        float pixelsPerUnit;
    };
    for (const Case& c :
         std::vector<Case>{{.name = "in the canvas", .parentScale = 1.0f, .pixelsPerUnit = 1.25f},
                           {.name = "in a parent at scale 2", .parentScale = 2.0f, .pixelsPerUnit = 2.5f}}) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        const glm::vec2 centre{0.5f, 0.5f};
        RectTransform& parent = MakeRect(canvas.GetGameObject(), centre, centre, centre, {0, 0}, {400, 400});
        parent.GetTransform().SetLocalScale({c.parentScale, c.parentScale, 1.0f});
        RectTransform& hand = MakeRect(parent.GetGameObject(), centre, centre, centre, {0, -50});
        engine.Frame(kFrame);
        const float startY = hand.ScreenRect().min.y;
        const float localY = hand.GetTransform().LocalPosition().y;
        EXPECT_NEAR(localY, -50.0f, kTolerance);

        Tween::LocalMoveY(hand.GetGameObject(), localY + 80.0f, 0.5f);
        RunFor(0.6f);
        EXPECT_NEAR(hand.ScreenRect().min.y - startY, 80.0f * c.pixelsPerUnit, kTolerance);
        ExpectNear(hand.AnchoredPosition(), {0.0f, 30.0f}, kTolerance);
        EXPECT_NEAR(hand.GetTransform().Position().y, PivotPixel(hand).y, kTolerance);
        canvas.GetGameObject().Destroy();
        engine.Frame(kFrame);
    }
}

TEST_F(UiLayoutTest, MovingAParentCarriesItsChildren) {
    Canvas& canvas = MakeCanvas();
    const glm::vec2 centre{0.5f, 0.5f};
    RectTransform& panel = MakeRect(canvas.GetGameObject(), centre, centre, centre, {0, 0}, {400, 400});
    RectTransform& button = MakeRect(panel.GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {-20, -20});
    engine.Frame(kFrame);
    // The button's pivot is (180, 180) units from the panel's: 225 pixels.
    ExpectNear(button.GetTransform().Position(), {765.0f, 1425.0f, 0.0f}, kTolerance);

    panel.GetTransform().SetPosition({640.0f, 1000.0f, 0.0f});
    engine.Frame(kFrame);
    // 100 pixels right and 200 down is 80 and -160 units.
    ExpectNear(panel.AnchoredPosition(), {80.0f, -160.0f}, kTolerance);
    ExpectNear(button.AnchoredPosition(), {-20.0f, -20.0f}, kTolerance);
    ExpectNear(button.GetTransform().Position(), {865.0f, 1225.0f, 0.0f}, kTolerance);
    ExpectNear(PivotPixel(button), {865.0f, 1225.0f}, kTolerance);
    EXPECT_TRUE(button.ContainsScreenPoint({860.0f, 1220.0f}));
}

TEST_F(UiLayoutTest, AWorldSpaceCanvasKeepsItsTransforms) {
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.GetComponent<RectTransform>()->SetSizeDelta({4.0f, 2.0f});
    canvas.GetTransform().SetLocalPosition({3.0f, 4.0f, 5.0f});
    canvas.GetTransform().SetLocalScale(glm::vec3(0.01f));
    RectTransform& label = MakeRect(canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {7, 7});
    label.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.5f});
    RunFor(0.2f);
    ExpectNear(canvas.GetTransform().LocalPosition(), {3.0f, 4.0f, 5.0f}, kTolerance);
    ExpectNear(canvas.GetTransform().LocalScale(), glm::vec3(0.01f), kTolerance);
    ExpectNear(label.GetTransform().LocalPosition(), {1.0f, 2.0f, 0.5f}, kTolerance);
    // Measured from the canvas's lower left corner (-2, -1).
    ExpectNear(label.AnchoredPosition(), {3.0f, 3.0f}, kTolerance);

    Screen::SetSize(540, 1200);
    engine.Frame(kFrame);
    ExpectNear(canvas.GetTransform().LocalPosition(), {3.0f, 4.0f, 5.0f}, kTolerance);
    ExpectNear(label.GetTransform().LocalPosition(), {1.0f, 2.0f, 0.5f}, kTolerance);
}

TEST_F(UiLayoutTest, AFrameWithNoUiChangeLeavesTransformsAsTheyAre) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.GetGameObject(), {0, 0}, {1, 1}, {0.3f, 0.7f}, {0, 0}, {-20, -20});
    engine.Frame(kFrame);
    // A value no layout would give: it is where the object is, to the last bit.
    const glm::vec3 put{-123.456f, 78.9012f, 0.25f};
    rect.GetTransform().SetLocalPosition(put);
    RunFor(0.2f);
    EXPECT_EQ(rect.GetTransform().LocalPosition(), put);
}

TEST_F(UiLayoutTest, AStretchedParentsNewRectangleKeepsItsChildrensAnchoredPositions) {
    // The panel stretches over the canvas less 64 x 120 units: 800 x 1800 about the centre. Corner hangs
    // from its top right corner; Bar stretches along its top, and Dot sits at Bar's right end.
    struct Case {
        const char* name;
        void (*change)(RectTransform& panel);
        glm::vec2 cornerPixel, dotPixel;
    };
    const std::vector<Case> cases = {
        // 600 x 1400: Corner at units (290, 680), Bar at (0, 650), Dot 275 units right of Bar.
        {.name = "size",
         .change =
             [](RectTransform& panel) {
                 panel.SetSizeDelta({-264, -520});
             },
         .cornerPixel = {902.5f, 2050},
         .dotPixel = {883.75f, 1950}},
        // The left edge a quarter in: 584 units wide, its pivot 108 units right of the centre.
        {.name = "anchors",
         .change =
             [](RectTransform& panel) {
                 panel.SetAnchorMin({0.25f, 0});
             },
         .cornerPixel = {1027.5f, 2300},
         .dotPixel = {1008.75f, 2200}},
        // The pivot on the lower left corner, which keeps the canvas's corner: the panel ends at pixel 1000.
        {.name = "pivot",
         .change =
             [](RectTransform& panel) {
                 panel.SetPivot({0, 0});
             },
         .cornerPixel = {987.5f, 2225},
         .dotPixel = {968.75f, 2125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        const glm::vec2 centre{0.5f, 0.5f};
        RectTransform& panel = MakeRect(canvas.GetGameObject(), {0, 0}, {1, 1}, centre, {0, 0}, {-64, -120});
        RectTransform& corner = MakeRect(panel.GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -20});
        RectTransform& bar = MakeRect(panel.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 100});
        RectTransform& dot = MakeRect(bar.GetGameObject(), {1, 0.5f}, {1, 0.5f}, centre, {-25, 0});
        engine.Frame(kFrame);
        ExpectNear(PivotPixel(corner), {1027.5f, 2300}, kTolerance);
        ExpectNear(PivotPixel(dot), {1008.75f, 2200}, kTolerance);

        c.change(panel);
        // Until the layout pass the children stay where they were, and read so.
        ExpectNear(corner.AnchoredPosition(), {-10, -20}, kTolerance);
        ExpectNear(dot.AnchoredPosition(), {-25, 0}, kTolerance);
        engine.Frame(kFrame);
        ExpectNear(corner.AnchoredPosition(), {-10, -20}, kTolerance);
        ExpectNear(bar.AnchoredPosition(), {0, -50}, kTolerance);
        ExpectNear(dot.AnchoredPosition(), {-25, 0}, kTolerance);
        ExpectNear(PivotPixel(corner), c.cornerPixel, kTolerance);
        ExpectNear(glm::vec2(corner.GetTransform().Position()), c.cornerPixel, kTolerance);
        ExpectNear(PivotPixel(dot), c.dotPixel, kTolerance);
        ExpectNear(glm::vec2(dot.GetTransform().Position()), c.dotPixel, kTolerance);
        canvas.GetGameObject().Destroy();
        engine.Frame(kFrame);
    }
}

TEST_F(UiLayoutTest, ANewScreenSizeOrScaleKeepsAnchoredPositionsAndLaysOutAgain) {
    // Corner hangs from the canvas's top right corner; Panel stretches over the canvas less 80 x 100
    // units, and Tag sits 5 units in from its lower left corner.
    struct Case {
        const char* name;
        CanvasScaleMode mode;
        int width, height;
        float constantScale;
        glm::vec2 cornerPixel, tagPixel;
        glm::vec2 centre;
        float scale;
    };
    const auto width = CanvasScaleMode::ScaleWithScreenSize;
    const auto constant = CanvasScaleMode::ConstantPixelSize;
    const std::vector<Case> cases = {
        // Matching the width at one pixel a unit: a canvas of 1080 x 1920 units.
        {.name = "shorter screen",
         .mode = width,
         .width = 1080,
         .height = 1920,
         .constantScale = 1,
         .cornerPixel = {1070, 1900},
         .tagPixel = {45, 55},
         .centre = {540, 960},
         .scale = 1},
        // Two pixels a unit: 1080 x 1200 units.
        {.name = "wider screen",
         .mode = width,
         .width = 2160,
         .height = 2400,
         .constantScale = 1,
         .cornerPixel = {2140, 2360},
         .tagPixel = {90, 110},
         .centre = {1080, 1200},
         .scale = 2},
        // The same screen at two pixels a unit: 540 x 1200 units.
        {.name = "scale factor",
         .mode = constant,
         .width = 1080,
         .height = 2400,
         .constantScale = 2,
         .cornerPixel = {1060, 2360},
         .tagPixel = {90, 110},
         .centre = {540, 1200},
         .scale = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(1080, 2400);
        Canvas& canvas = MakeCanvas(c.mode, 0.0f, 1.0f);
        RectTransform& corner = MakeRect(canvas.GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -20});
        RectTransform& panel =
            MakeRect(canvas.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -100});
        RectTransform& tag = MakeRect(panel.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {5, 5});
        engine.Frame(kFrame);
        ExpectNear(PivotPixel(corner), {1070, 2380}, kTolerance);
        ExpectNear(PivotPixel(tag), {45, 55}, kTolerance);

        Screen::SetSize(c.width, c.height);
        canvas.scaleFactor = c.constantScale;
        engine.Frame(kFrame);
        ExpectNear(canvas.GetTransform().Position(), glm::vec3(c.centre, 0.0f), kTolerance);
        ExpectNear(canvas.GetTransform().LocalScale(), glm::vec3(c.scale), kTolerance);
        ExpectNear(corner.AnchoredPosition(), {-10, -20}, kTolerance);
        ExpectNear(tag.AnchoredPosition(), {5, 5}, kTolerance);
        ExpectNear(PivotPixel(corner), c.cornerPixel, kTolerance);
        ExpectNear(glm::vec2(corner.GetTransform().Position()), c.cornerPixel, kTolerance);
        ExpectNear(PivotPixel(tag), c.tagPixel, kTolerance);
        ExpectNear(glm::vec2(tag.GetTransform().Position()), c.tagPixel, kTolerance);
        canvas.GetGameObject().Destroy();
        engine.Frame(kFrame);
    }
}

TEST_F(UiLayoutTest, ACanvasSwitchedOnIsLaidOutForTheScreenAtOnce) {
    Canvas& canvas = MakeCanvas();
    RectTransform& corner = MakeRect(canvas.GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -20});
    engine.Frame(kFrame);
    canvas.GetGameObject().SetActive(false);
    // Half the size: 0.625 pixels a unit, the same 864 x 1920 units.
    Screen::SetSize(540, 1200);
    engine.Frame(kFrame);

    canvas.GetGameObject().SetActive(true);
    ExpectNear(canvas.GetTransform().Position(), {270.0f, 600.0f, 0.0f}, kTolerance);
    ExpectNear(canvas.GetTransform().LocalScale(), glm::vec3(0.625f), kTolerance);
    ExpectNear(corner.GetTransform().Position(), {540.0f - 6.25f, 1200.0f - 12.5f, 0.0f}, kTolerance);
    ExpectNear(PivotPixel(corner), {533.75f, 1187.5f}, kTolerance);
    ExpectNear(corner.AnchoredPosition(), {-10.0f, -20.0f}, kTolerance);
}

TEST_F(UiLayoutTest, ALoadedSceneIsLaidOutFromItsAnchorsBeforeTheFirstFrame) {
    const platform::SceneFile file = platform::SceneFile::Parse("fixture.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {
            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}}],
         "children": [{"name": "Badge", "position": [999, -999, 3], "components": [{"type": "RectTransform",
            "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 20]}}],
            "children": [{"name": "Star", "active": false, "position": [5, 5, 0], "components": [
                {"type": "RectTransform", "fields": {"anchoredPosition": [4, 0]}}]}]}]}]})");
    engine.GetSceneManager().Register("fixture", [file](platform::Scene& s) { file.Build(s); });
    ASSERT_TRUE(engine.GetSceneManager().Load("fixture"));
    GameObject* badge = engine.ActiveScene().FindPath("/Canvas/Badge");
    GameObject* star = engine.ActiveScene().FindPath("/Canvas/Badge/Star");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(star, nullptr);
    // The authored position gives way to the anchors; only its depth stays.
    ExpectNear(badge->GetTransform().LocalPosition(), {10.0f - 432.0f, 20.0f - 960.0f, 3.0f}, kTolerance);
    EXPECT_NEAR(badge->GetTransform().Position().x, 12.5f, kTolerance);
    EXPECT_NEAR(badge->GetTransform().Position().y, 25.0f, kTolerance);
    // Inactive objects are laid out too: the 100-unit badge's centre plus 4 units, 5 pixels.
    EXPECT_NEAR(star->GetTransform().Position().x, 12.5f + 62.5f + 5.0f, kTolerance);
    EXPECT_NEAR(star->GetTransform().Position().y, 25.0f + 62.5f, kTolerance);
}

} // namespace
