/*
 * Plays the part of a window by calling EngineWindowFeed's handlers directly, then reads back what
 * reached the engine. Sizes come first, because cursor positions are converted with them. A frame
 * then takes the pointer events into the input state that the tests read. Focus and iconify
 * changes show in the time scale and the audio pause instead, without a frame.
 */
#include "device/window/EngineWindowFeed.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

using device::window::EngineWindowFeed;

namespace {

TEST(EngineWindowFeedTest, TheLeftButtonPressesDragsAndReleasesThePointerAtScreenPixels) {
    struct Case {
        const char* name;
        glm::ivec2 framebuffer, window;
        glm::dvec2 press, drag;
        glm::vec2 pressedAt, draggedTo;
    };
    // Expected points are x times the framebuffer-to-window ratio, and the window's height less y
    // times the same ratio. In the second case (100, 200) becomes 100 * 2 = 200 and (960 - 200) *
    // 2 = 1520, and the bottom edge, y = 960, becomes 0.
    const Case cases[] = {
        // y runs down in the window and up on the engine's screen.
        {.name = "one pixel per unit",
         .framebuffer = {540, 960},
         .window = {540, 960},
         .press = {100.0, 200.0},
         .drag = {140.0, 900.0},
         .pressedAt = {100.0f, 760.0f},
         .draggedTo = {140.0f, 60.0f}},
        {.name = "a screen that scales by two",
         .framebuffer = {1080, 1920},
         .window = {540, 960},
         .press = {100.0, 200.0},
         .drag = {0.0, 960.0},
         .pressedAt = {200.0f, 1520.0f},
         .draggedTo = {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        EngineWindowFeed feed(engine);
        feed.OnResize(c.framebuffer, c.window);
        EXPECT_EQ(platform::Screen::Size(), glm::vec2(c.framebuffer)) << c.name;

        feed.OnPointerButton(true, c.press);
        // Each event gets a frame of its own, so press, drag and release are seen one at a time.
        engine.Frame(0.01f);
        const platform::Input& input = engine.GetInput();
        EXPECT_TRUE(input.GetMouseButtonDown(0)) << c.name;
        EXPECT_EQ(glm::vec2(input.MousePosition()), c.pressedAt) << c.name;

        feed.OnCursorMove(c.drag);
        engine.Frame(0.01f);
        EXPECT_TRUE(input.GetMouseButton(0)) << c.name;
        EXPECT_EQ(glm::vec2(input.MousePosition()), c.draggedTo) << c.name;

        feed.OnPointerButton(false, c.drag);
        engine.Frame(0.01f);
        EXPECT_TRUE(input.GetMouseButtonUp(0)) << c.name;
        EXPECT_FALSE(input.GetMouseButton(0)) << c.name;
    }
}

TEST(EngineWindowFeedTest, AMouseMovingWithNoButtonHeldTouchesNothing) {
    platform::Engine engine;
    EngineWindowFeed feed(engine);
    feed.OnResize({540, 960}, {540, 960});
    feed.OnCursorMove({300.0, 300.0});
    engine.Frame(0.01f);
    EXPECT_EQ(glm::vec2(engine.GetInput().MousePosition()), glm::vec2(0.0f)) << "no finger on the glass";
    // A second press while held (another window took the release) is not a new press.
    feed.OnPointerButton(true, {10.0, 10.0});
    feed.OnPointerButton(true, {20.0, 20.0});
    // No frame has run since the two presses, so BeginFrame still hands over what they queued: one
    // entry means the second added none.
    EXPECT_EQ(engine.GetInput().BeginFrame().size(), 1u);
}

TEST(EngineWindowFeedTest, AnIconifiedWindowKeepsTheLayoutAndPausesTheGame) {
    platform::Engine engine;
    EngineWindowFeed feed(engine);
    feed.OnResize({540, 960}, {540, 960});
    feed.OnIconify(true);
    // An iconified window may report an empty framebuffer. The feed must drop that size, or the
    // layout would be worked out for a screen of no area.
    feed.OnResize({0, 0}, {0, 0});
    EXPECT_EQ(platform::Screen::Size(), glm::vec2(540.0f, 960.0f)) << "no empty screen to lay out";
    EXPECT_TRUE(feed.Paused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(platform::AudioListener::Paused());
    feed.OnIconify(false);
    // Focus is lost after the restore, so the pause now rests on focus alone; it ends only when
    // neither cause is left.
    feed.OnFocus(false);
    EXPECT_TRUE(feed.Paused()) << "back, but in the background";
    feed.OnFocus(true);
    EXPECT_FALSE(feed.Paused());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(platform::AudioListener::Paused());
}

} // namespace
