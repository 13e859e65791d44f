// TouchFinger: the first touch is the finger until it lifts; other touches and the mouse wait their turn.
#include "device/window/TouchFinger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using device::window::TouchFinger;
using Phase = TouchFinger::Phase;

// What the window's listener heard, as "press 10", "move 12", "release 14" (the point's x).
class HeardEvents : public device::window::WindowEvents {
public:
    // Resize, focus and iconify calls leave no entry, so only pointer events are compared.
    void OnResize(glm::ivec2 /*framebuffer*/, glm::ivec2 /*window*/) override {}
    void OnPointerButton(bool pressed, glm::dvec2 cursor) override {
        // The cast drops the fraction, so the cases use whole numbers for x; y is not recorded.
        heard.push_back((pressed ? "press " : "release ") + std::to_string(static_cast<int>(cursor.x)));
    }
    void OnCursorMove(glm::dvec2 cursor) override {
        heard.push_back("move " + std::to_string(static_cast<int>(cursor.x)));
    }
    void OnFocus(bool /*focused*/) override {}
    void OnIconify(bool /*iconified*/) override {}

    // Kept in the order of the calls and compared as a whole, so an extra, missing or misplaced
    // event fails the case.
    std::vector<std::string> heard;
};

// One input to the finger. For a touch, id tells fingers apart; for the mouse it is the button's
// number, 0 being the one that plays. The defaults make a touch going down, and y is 0 throughout.
struct Step {
    bool mouse = false;
    Phase phase = Phase::Down;
    long id = 0;
    double x = 0;
};

struct Case {
    std::string what;
    std::vector<Step> steps;
    std::vector<std::string> heard;
};

TEST(TouchFingerTest, TheFirstTouchIsTheFingerAndEverythingElseWaits) {
    // With a second finger, touch 2 lands while touch 1 holds, so it stays unheard even after 1
    // lifts at 11. Touch 3 lands when no finger is down and is pressed at 70. With the mouse,
    // button 2 is dropped, button 0 takes the turn, and touch 4 at 90 has to wait. In the last
    // case the mouse press falls within touch 1's hold and is dropped, so its later release is
    // dropped too.
    const Case cases[] = {
        {.what = "a tap",
         .steps = {{.phase = Phase::Down, .id = 7, .x = 10}, {.phase = Phase::Up, .id = 7, .x = 10}},
         .heard = {"press 10", "release 10"}},
        {.what = "a drag",
         .steps = {{.phase = Phase::Down, .id = 1, .x = 10},
                   {.phase = Phase::Move, .id = 1, .x = 20},
                   {.phase = Phase::Up, .id = 1, .x = 30}},
         .heard = {"press 10", "move 20", "release 30"}},
        {.what = "a second finger is ignored, even after the first lifts",
         .steps = {{.phase = Phase::Down, .id = 1, .x = 10},
                   {.phase = Phase::Down, .id = 2, .x = 50},
                   {.phase = Phase::Move, .id = 2, .x = 55},
                   {.phase = Phase::Up, .id = 1, .x = 11},
                   {.phase = Phase::Move, .id = 2, .x = 60},
                   {.phase = Phase::Up, .id = 2, .x = 60},
                   {.phase = Phase::Down, .id = 3, .x = 70},
                   {.phase = Phase::Up, .id = 3, .x = 70}},
         .heard = {"press 10", "release 11", "press 70", "release 70"}},
        {.what = "the mouse plays while no finger is down, and not its right button",
         .steps = {{.mouse = true, .phase = Phase::Down, .id = 2, .x = 5},
                   {.mouse = true, .phase = Phase::Down, .id = 0, .x = 10},
                   {.mouse = true, .phase = Phase::Move, .id = 0, .x = 15},
                   {.phase = Phase::Down, .id = 4, .x = 90},
                   {.mouse = true, .phase = Phase::Up, .id = 0, .x = 20},
                   {.mouse = true, .phase = Phase::Move, .id = 0, .x = 25}},
         .heard = {"press 10", "move 15", "release 20"}},
        {.what = "mouse events made up from a touch do not press twice",
         .steps = {{.phase = Phase::Down, .id = 1, .x = 10},
                   {.mouse = true, .phase = Phase::Down, .id = 0, .x = 10},
                   {.phase = Phase::Up, .id = 1, .x = 10},
                   {.mouse = true, .phase = Phase::Up, .id = 0, .x = 10}},
         .heard = {"press 10", "release 10"}},
    };
    for (const Case& c : cases) {
        // A new recorder and finger for each case keep a touch that never lifts, as touch 4 in the
        // mouse case, from blocking the next one. The recorder is declared first, so it outlives
        // the finger built on it.
        HeardEvents events;
        TouchFinger finger(events);
        for (const Step& step : c.steps) {
            if (step.mouse) {
                // The button is an int while id is a long, wide enough for touch ids, hence the
                // cast.
                finger.Mouse(step.phase, static_cast<int>(step.id), {step.x, 0});
            } else {
                finger.Touch(step.phase, step.id, {step.x, 0});
            }
        }
        EXPECT_EQ(events.heard, c.heard) << c.what;
    }
}

} // namespace
