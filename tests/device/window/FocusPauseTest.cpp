/*
 * Checks that FocusPause stops the clock and the sound while the window is unfocused or iconified,
 * and afterwards gives back the state it found. Each test takes the Time of its own engine, sends
 * focus and iconify changes, and reads the time scale and the audio pause. The two causes are
 * tracked apart, so either one alone keeps the game paused. What the game set must be in place
 * before the window goes away, since that is what returns.
 */
#include "device/window/FocusPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using device::window::FocusPause;

namespace {

enum class Event { LoseFocus, Focus, Iconify, Restore };

// Each pair of events is one setter's two values: LoseFocus calls SetFocused(false), and Restore
// calls SetIconified(false).
void Send(FocusPause& pause, Event event) {
    switch (event) {
    case Event::LoseFocus:
    case Event::Focus:
        pause.SetFocused(event == Event::Focus);
        break;
    case Event::Iconify:
    case Event::Restore:
        pause.SetIconified(event == Event::Iconify);
        break;
    }
}

TEST(FocusPauseTest, AWindowAwayStopsTheClockAndTheSoundAndItsReturnRestoresThem) {
    struct Case {
        std::string name;
        std::vector<Event> events;
        bool paused;
    };
    // A repeated loss must not save the scale again: it would save the 0 already in force, and the
    // return would leave the clock stopped instead of at 0.75.
    const Case cases[] = {
        {.name = "focus lost", .events = {Event::LoseFocus}, .paused = true},
        {.name = "focus back", .events = {Event::LoseFocus, Event::Focus}, .paused = false},
        {.name = "iconified", .events = {Event::Iconify}, .paused = true},
        {.name = "restored", .events = {Event::Iconify, Event::Restore}, .paused = false},
        {.name = "focus lost twice",
         .events = {Event::LoseFocus, Event::LoseFocus, Event::Focus},
         .paused = false},
        {.name = "iconified while unfocused, restored",
         .events = {Event::LoseFocus, Event::Iconify, Event::Restore},
         .paused = true},
        {.name = "both over",
         .events = {Event::LoseFocus, Event::Iconify, Event::Focus, Event::Restore},
         .paused = false},
        {.name = "focused again before the restore",
         .events = {Event::Iconify, Event::LoseFocus, Event::Focus},
         .paused = true},
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        platform::Time& time = engine.GetTime();
        // A scale other than 1 tells a true restore from one that merely sets normal speed.
        time.SetTimeScale(0.75f);
        FocusPause pause(time);
        for (const Event event : c.events) {
            Send(pause, event);
        }
        EXPECT_EQ(pause.Paused(), c.paused) << c.name;
        EXPECT_EQ(time.TimeScale(), c.paused ? 0.0f : 0.75f) << c.name;
        EXPECT_EQ(platform::AudioListener::Paused(), c.paused) << c.name;
    }
}

TEST(FocusPauseTest, TheReturnKeepsWhatTheGameHadPausedItself) {
    platform::Engine engine;
    // The player switched the sound off and the game stopped its own clock, for a panel.
    platform::AudioListener::SetPause(true);
    // Both are set before the window goes away, so the return must bring back a scale of 0 and a
    // paused sound, not start them.
    engine.GetTime().SetTimeScale(0.0f);
    FocusPause pause(engine.GetTime());
    pause.SetFocused(false);
    pause.SetFocused(true);
    EXPECT_TRUE(platform::AudioListener::Paused()) << "the sound stays off";
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
}

TEST(FocusPauseTest, APausedGameDoesNotAdvance) {
    platform::Engine engine;
    FocusPause pause(engine.GetTime());
    engine.Frame(0.1f);
    pause.SetIconified(true);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // Three frames have run, but the two iconified ones add nothing: 0.1 + 0 + 0. The next frame
    // after the restore brings it to 0.2, with no catching up.
    EXPECT_NEAR(engine.GetTime().GameTime(), 0.1, 1e-6);
    pause.SetIconified(false);
    engine.Frame(0.1f);
    EXPECT_NEAR(engine.GetTime().GameTime(), 0.2, 1e-6);
}

} // namespace
