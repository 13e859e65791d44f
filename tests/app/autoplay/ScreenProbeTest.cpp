/*
 * Checks when a panel counts as fully grown, with the panel inside a group under a canvas that
 * scales with the screen. The answer has to take in the scales of the panel and its group but
 * leave out the canvas's own, which follows the window size. Each case builds a new engine and
 * hierarchy, runs one frame, then sets the two scales by hand and asks.
 */
#include "app/autoplay/ScreenProbe.h"

#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using app::ScreenProbe;

namespace {

TEST(ScreenProbeTest, APanelIsGrownAtAnyScreenSizeAndNotWhileItOrAParentPops) {
    platform::RegisterEngineTypes();
    struct Case {
        const char* name;
        glm::ivec2 screen;
        // At 1 or above a scale counts as grown, so the 1.1 overshoot passes, while 0.6 on either
        // object is enough to fail.
        float panelScale, groupScale;
        bool grown;
    };
    const Case cases[] = {
        {.name = "the design size",
         .screen = {1080, 1920},
         .panelScale = 1.0f,
         .groupScale = 1.0f,
         .grown = true},
        // The canvas scaler halves the root canvas's scale: a fit to the screen, not a pop.
        {.name = "a window of half the size",
         .screen = {540, 960},
         .panelScale = 1.0f,
         .groupScale = 1.0f,
         .grown = true},
        {.name = "a landscape window",
         .screen = {800, 600},
         .panelScale = 1.0f,
         .groupScale = 1.0f,
         .grown = true},
        {.name = "the panel popping",
         .screen = {540, 960},
         .panelScale = 0.6f,
         .groupScale = 1.0f,
         .grown = false},
        {.name = "its group popping",
         .screen = {540, 960},
         .panelScale = 1.0f,
         .groupScale = 0.6f,
         .grown = false},
        {.name = "an overshoot", .screen = {540, 960}, .panelScale = 1.1f, .groupScale = 1.0f, .grown = true},
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        // The size is set through a static call and not on the engine, so each case sets its own
        // instead of relying on what the one before left.
        platform::Screen::SetSize(c.screen.x, c.screen.y);
        platform::Scene& scene = engine.ActiveScene();
        platform::GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<platform::RectTransform>();
        platform::Canvas& canvas = root.AddComponent<platform::Canvas>();
        // Against this reference 540 by 960 is half in both directions, while 800 by 600 also has
        // another shape: about 0.74 of the width and 0.31 of the height.
        canvas.referenceResolution = {1080.0f, 1920.0f};
        canvas.scaleMode = platform::CanvasScaleMode::ScaleWithScreenSize;
        platform::GameObject& group = scene.CreateObject("Group", root);
        group.AddComponent<platform::RectTransform>();
        platform::GameObject& panel = scene.CreateObject("Panel", group);
        panel.AddComponent<platform::RectTransform>();
        // Gives the canvas a frame to take up its scale for this screen before the panel is
        // judged.
        engine.Frame(0.02f);
        // Set after the frame and read straight away, so nothing that runs in a frame comes
        // between these scales and the answer.
        group.GetTransform().SetLocalScale(glm::vec3(c.groupScale));
        panel.GetTransform().SetLocalScale(glm::vec3(c.panelScale));
        EXPECT_EQ(ScreenProbe::FullyGrown(panel), c.grown) << c.name;
    }
}

} // namespace
