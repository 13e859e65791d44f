// Tests for the tween engine's timing and lifetime: when tweens start and end, eases, delays, speeds,
// loops, value tweens, handlers, stopping, and what ends a tween early.
#include "platform/motion/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Rotation.h"
#include "platform/engine/Engine.h"
#include "platform/motion/TweenRunner.h"
#include "support/ExpectNear.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Axis;
using platform::Color;
using platform::Ease;
using platform::Engine;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using platform::LoopType;
using platform::Tween;
using testing_support::Events;
using testing_support::ExpectNear;
using testing_support::Probe;

namespace {

// Allowed error for values computed partway through a tween, where summed float frame times round
// slightly. End values are mostly compared with EXPECT_EQ instead, because a finished tween has to
// land on its target exactly.
constexpr float kTolerance = 1e-4f;

// GoogleTest builds a new fixture for each test, so each one starts with its own engine, scene and
// running tweens. Time passes only when a test calls Frame, directly or through RunFor, which
// makes the sampled positions repeatable.
class TweenTest : public ::testing::Test {
protected:
    Engine engine;

    // Sets the world position before any tween is made, so a tween without From starts there. The
    // scene owns the object. Names may repeat, and several tests make a new "Mover" on each pass
    // of a loop.
    GameObject& Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject& object = engine.ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // Whole frames of `step` covering `seconds`.
    void RunFor(double seconds, float step = 0.05f) {
        // Rounds to the nearest frame instead of truncating. The float 0.05f is slightly above
        // 0.05 once widened to double, so 0.25 / 0.05f comes out just under 5, and a plain cast
        // would run four frames instead of five. A remainder of about zero runs no frame.
        const long frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i) {
            engine.Frame(step);
        }
    }
    // Counts the tweens left in the scene that is active at the time of the call, whatever object
    // they move, so it also shows tweens that ended but were not removed.
    int TweenCount() { return platform::TweenRunner::Of(engine.ActiveScene()).Count(); }
};

TEST_F(TweenTest, MovesAlongItsEaseAtGivenTimes) {
    struct Case {
        Ease ease;
        double time;
        float x; // 8 * ease(time / 1 s)
    };
    const std::vector<Case> cases = {
        {.ease = Ease::Linear, .time = 0.25, .x = 2.0f},    // 8 * 0.25
        {.ease = Ease::Linear, .time = 0.5, .x = 4.0f},     // 8 * 0.5
        {.ease = Ease::OutQuad, .time = 0.5, .x = 6.0f},    // 8 * (1 - 0.5^2)
        {.ease = Ease::InQuad, .time = 0.5, .x = 2.0f},     // 8 * 0.5^2
        {.ease = Ease::InCubic, .time = 0.5, .x = 1.0f},    // 8 * 0.5^3
        {.ease = Ease::InOutQuad, .time = 0.25, .x = 1.0f}, // 8 * 2 * 0.25^2
        {.ease = Ease::OutCubic, .time = 0.25, .x = 4.625f} // 8 * (1 - 0.75^3)
    };
    for (const Case& c : cases) {
        // Each case gets its own object at the origin, so the expected x needs no allowance for
        // where the previous case stopped.
        GameObject& object = Make("Mover");
        Tween::MoveTo(object, {8.0f, 0.0f, 0.0f}, 1.0f).Ease(c.ease);
        RunFor(c.time);
        const std::string what =
            std::string(platform::Easing::Name(c.ease)) + " at " + std::to_string(c.time);
        ExpectNear(object.GetTransform().Position(), {c.x, 0.0f, 0.0f}, kTolerance, what);
        // The samples are taken before the 1 s tween ends, so it is stopped here; otherwise it
        // would go on running through the later cases.
        Tween::StopAll(object);
    }
}

// The offsets have different signs, so an axis that was swapped or measured from the origin would
// show. The completion is pinned to one frame: 0.25 + 0.7 = 0.95 s must not complete it, the frame
// that reaches 1.0 s must, and a further second must not do so again.
TEST_F(TweenTest, MovesEveryAxisFromWhereItStandsAndEndsExactly) {
    GameObject& object = Make("Mover", {1.0f, 2.0f, 3.0f});
    int completions = 0;
    Tween::MoveTo(object, {5.0f, -2.0f, 7.0f}, 1.0f).OnComplete([&] { ++completions; });
    RunFor(0.25);
    ExpectNear(object.GetTransform().Position(), {2.0f, 1.0f, 4.0f}, kTolerance,
               "a quarter of (4, -4, 4) on the way");
    RunFor(0.7);
    EXPECT_EQ(completions, 0);
    RunFor(0.05);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(5.0f, -2.0f, 7.0f)) << "the exact end value";
    RunFor(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(TweenTest, DefaultsToOneSecondLinear) {
    GameObject& object = Make("Mover");
    int completions = 0;
    // No duration is passed, so the default applies: 0.3 s of a linear second gives 0.3 * 10 = 3.
    // The handle is kept to show that IsActive turns false in the same frame that runs the
    // completion handler.
    Tween tween = Tween::MoveTo(object, {10.0f, 0.0f, 0.0f}).OnComplete([&] { ++completions; });
    RunFor(0.3);
    EXPECT_NEAR(object.GetTransform().Position().x, 3.0f, kTolerance);
    RunFor(0.65);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    RunFor(0.05);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenMadeInUpdateCountsFromTheEndOfThatFrame) {
    auto events = std::make_shared<Events>();
    GameObject& object = Make("Mover");
    auto& probe = object.AddComponent<Probe>(events, "mover");
    bool made = false;
    // The handler runs on every Update, so the flag limits it to one tween. Without it, each frame
    // would add another MoveX on the same object and the position would no longer measure a single
    // tween.
    probe.onUpdate = [&] {
        if (!made) {
            made = true;
            Tween::MoveX(object, 10.0f, 1.0f);
        }
    };
    engine.Frame(0.05f);
    EXPECT_EQ(object.GetTransform().Position().x, 0.0f) << "the frame that made it does not count";
    engine.Frame(0.05f);
    EXPECT_NEAR(object.GetTransform().Position().x, 0.5f, kTolerance)
        << "0.05 s after the frame that made it";
}

// Two kinds of tween share one delay. The move shows that the start value is read when the delay
// ends, not when the tween is made, and the value tween shows that its handler is not called while
// waiting.
TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartUntilItEnds) {
    GameObject& object = Make("Mover");
    float lastValue = -1.0f;
    int updates = 0;
    Tween::MoveX(object, 10.0f, 1.0f).Delay(0.5f);
    Tween::Value(object, 0.0f, 1.0f, 1.0f, [&](float v) {
        ++updates;
        lastValue = v;
    }).Delay(0.5f);
    RunFor(0.25);
    EXPECT_EQ(object.GetTransform().Position().x, 0.0f);
    EXPECT_EQ(updates, 0);
    // Moved during the delay: the tween starts from here.
    object.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    // Brings the time to 0.45 s, one frame short of the delay's end, so the position set by hand
    // must still stand.
    RunFor(0.2);
    EXPECT_EQ(object.GetTransform().Position().x, 2.0f);
    EXPECT_EQ(updates, 0);
    RunFor(0.55); // t = 1.0: half of the second that follows the delay
    // The run goes from the new start 2 to 10, so halfway is 2 + 8 * 0.5 = 6. A start read at
    // creation would give 5.
    EXPECT_NEAR(object.GetTransform().Position().x, 6.0f, kTolerance);
    EXPECT_NEAR(lastValue, 0.5f, kTolerance);
    RunFor(0.5);
    EXPECT_EQ(object.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(lastValue, 1.0f);
}

TEST_F(TweenTest, DelayLeftoverCountsTowardsTheTween) {
    GameObject& object = Make("Mover");
    Tween::MoveX(object, 10.0f, 1.0f).Delay(0.12f);
    RunFor(0.15); // three frames; 0.03 s past the delay
    // The delay ends inside the third frame, and the rest of that frame is spent on the tween:
    // 0.15 - 0.12 = 0.03 s of a 1 s run to 10 gives 0.3. Dropping the remainder would leave x at 0
    // and make the tween late by up to a frame.
    EXPECT_NEAR(object.GetTransform().Position().x, 0.3f, kTolerance);
}

// Covers From for each kind of value: a vector, one number applied to all three scale axes, Euler
// angles, a plain number and a colour. Each start differs from the object's own state or from the
// start passed to Value, so a From that was ignored would change the halfway result.
TEST_F(TweenTest, FromReplacesTheStartValue) {
    GameObject& object = Make("Mover", {100.0f, 0.0f, 0.0f});
    Tween::MoveTo(object, {10.0f, 0.0f, 0.0f}, 1.0f).From(glm::vec3(4.0f, 0.0f, 0.0f));
    GameObject& scaled = Make("Scaled");
    Tween::ScaleTo(scaled, {3.0f, 3.0f, 3.0f}, 1.0f).From(0.0f);
    GameObject& turned = Make("Turned");
    Tween::RotateTo(turned, {0.0f, 0.0f, 0.0f}, 1.0f).From(glm::vec3(0.0f, 90.0f, 0.0f));
    float number = 0.0f;
    Tween::Value(object, 0.0f, 10.0f, 1.0f, [&](float v) { number = v; }).From(5.0f);
    Color colour{0.0f};
    Tween::Value(object, platform::colors::kClear, platform::colors::kWhite, 1.0f, [&](Color c) {
        colour = c;
    }).From(Color{1.0f, 0.0f, 0.0f, 0.0f});

    RunFor(0.5);
    EXPECT_NEAR(object.GetTransform().Position().x, 7.0f, kTolerance);
    ExpectNear(scaled.GetTransform().LocalScale(), {1.5f, 1.5f, 1.5f}, kTolerance, "scale from 0");
    // Compares the rotations by the angle between them, because different Euler angles can
    // describe the same rotation. Halfway from a yaw of 90 to 0 is 45.
    EXPECT_NEAR(
        platform::Rotation::Angle(turned.GetTransform().Rotation(), platform::Rotation::Euler({0, 45, 0})),
        0.0f, 0.01f);
    EXPECT_NEAR(number, 7.5f, kTolerance);
    // Red starts at 1 and ends at 1, so it stays there, while green and alpha go from 0 to 1 and
    // stand at 0.5. With the original clear start, red would be 0.5 as well.
    EXPECT_NEAR(colour.r, 1.0f, kTolerance);
    EXPECT_NEAR(colour.g, 0.5f, kTolerance);
    EXPECT_NEAR(colour.a, 0.5f, kTolerance);
}

TEST_F(TweenTest, AZeroDurationTweenCompletesAtItsFirstStep) {
    GameObject& object = Make("Mover");
    int completions = 0;
    std::vector<float> values;
    Tween::MoveX(object, 5.0f, 0.0f).OnComplete([&] { ++completions; });
    Tween::Value(object, 0.0f, 1.0f, 0.0f, [&](float v) { values.push_back(v); });
    EXPECT_EQ(object.GetTransform().Position().x, 0.0f) << "nothing happens before the first step";
    engine.Frame(0.05f);
    EXPECT_EQ(object.GetTransform().Position().x, 5.0f);
    EXPECT_EQ(completions, 1);
    // The handler gets one call with the end value. The start value 0 is not reported first, and
    // the zero duration must not turn into a division that yields something else.
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    EXPECT_EQ(TweenCount(), 0);
}

// Each case builds a tween whose duration follows from a distance and a speed, and the loop below
// brackets the completion between two neighbouring frames. A duration that is wrong by a frame or
// more fails one of the two checks.
TEST_F(TweenTest, SpeedSetsTheDurationFromTheDistance) {
    struct Case {
        std::string name;
        // Returns the handle so that the loop can attach its completion handler to the same tween.
        // It may also move or turn the object first, which has to happen before the tween reads
        // its start.
        std::function<Tween(GameObject&)> make;
        double seconds; // distance / speed, by hand
    };
    auto noNumber = [](float) {};
    auto noColour = [](Color) {};
    const std::vector<Case> cases = {
        // |(3, 4, 0)| = 5 at 5 per second.
        {.name = "world position",
         .make =
             [](GameObject& o) {
                 return Tween::MoveTo(o, {3, 4, 0}).Speed(5.0f);
             },
         .seconds = 1.0},
        // Only x counts: 2 units at 4 per second, though y and z differ from the end vector.
        {.name = "single axis",
         .make =
             [](GameObject& o) {
                 o.GetTransform().SetPosition({0, 5, 7});
                 return Tween::MoveX(o, 2.0f).Speed(4.0f);
             },
         .seconds = 0.5},
        {.name = "scale",
         .make =
             [](GameObject& o) {
                 // A new object has scale (1, 1, 1), so only z changes: 3 units at 6 per second
                 // take 0.5 s.
                 return Tween::ScaleTo(o, {1, 1, 4}).Speed(6.0f);
             },
         .seconds = 0.5},
        // 350 to 10 the shorter way is 20 degrees.
        {.name = "rotation",
         .make =
             [](GameObject& o) {
                 o.GetTransform().SetEulerAngles({0, 350, 0});
                 return Tween::RotateTo(o, {0, 10, 0}).Speed(40.0f);
             },
         .seconds = 0.5},
        // One full turn, 360 degrees, at 1000 degrees per second.
        {.name = "rotate by",
         .make =
             [](GameObject& o) {
                 return Tween::RotateBy(o, {0, 1, 0}).Speed(1000.0f);
             },
         .seconds = 0.36},
        // A straight path 3 long.
        {.name = "path",
         .make =
             [](GameObject& o) {
                 return Tween::MovePath(o, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}).Speed(6.0f);
             },
         .seconds = 0.5},
        {.name = "number",
         .make = [&](GameObject& o) { return Tween::Value(o, 0.0f, 10.0f, 1.0f, noNumber).Speed(4.0f); },
         .seconds = 2.5},
        // |(0.3, 0, 0.4, 0)| = 0.5.
        {.name = "colour",
         .make =
             [&](GameObject& o) {
                 // The 1 s passed here gives way to the speed: a colour distance of 0.5 at 1 per
                 // second takes 0.5 s.
                 return Tween::Value(o, Color{0, 0, 0, 0}, Color{0.3f, 0, 0.4f, 0}, 1.0f, noColour)
                     .Speed(1.0f);
             },
         .seconds = 0.5},
        // Two ping-pong legs of 2 / 4 = 0.5 s each.
        {.name = "ping-pong legs",
         .make =
             [](GameObject& o) { return Tween::LocalMoveY(o, 2.0f).Speed(4.0f).Loop(LoopType::PingPong, 2); },
         .seconds = 1.0},
    };
    // A finer step than RunFor's default, because 0.36 s is not a whole number of 0.05 s frames.
    // At 0.02 s it is 18 frames, and the other durations also divide evenly.
    constexpr float kStep = 0.02f;
    for (const Case& c : cases) {
        GameObject& object = Make(c.name);
        int completions = 0;
        c.make(object).OnComplete([&] { ++completions; });
        RunFor(c.seconds - kStep, kStep);
        EXPECT_EQ(completions, 0) << c.name << " still runs a frame before " << c.seconds << " s";
        RunFor(kStep, kStep);
        EXPECT_EQ(completions, 1) << c.name << " completes at " << c.seconds << " s";
    }
}

// Checks positions on the way, which completion times alone can't show. The needle needs 2 / 4 =
// 0.5 s per leg, so y is 1 at 0.25 s going out and 1 again at 0.75 s coming back. The mover covers
// a length of 5 in 1 s, so 0.5 s brings it to half of (3, 4, 0).
TEST_F(TweenTest, SpeedMovesAtThatPaceIncludingPingPongLegs) {
    GameObject& mover = Make("Mover");
    Tween::MoveTo(mover, {3.0f, 4.0f, 0.0f}).Speed(5.0f);
    GameObject& needle = Make("Needle");
    Tween::LocalMoveY(needle, 2.0f).Speed(4.0f).Loop(LoopType::PingPong, 2);
    RunFor(0.25);
    EXPECT_NEAR(needle.GetTransform().LocalPosition().y, 1.0f, kTolerance);
    RunFor(0.25);
    ExpectNear(mover.GetTransform().Position(), {1.5f, 2.0f, 0.0f}, kTolerance, "half of 1 s");
    RunFor(0.25);
    EXPECT_NEAR(needle.GetTransform().LocalPosition().y, 1.0f, kTolerance) << "on the way back";
    RunFor(0.25);
    EXPECT_EQ(needle.GetTransform().LocalPosition().y, 0.0f) << "two legs end at the start";
}

TEST_F(TweenTest, ASpeedThatIsNotPositiveIsRefusedAndTheDurationKept) {
    // Made before the tweens so that it catches the warnings they cause.
    LogCapture log;
    for (float speed : {0.0f, -3.0f}) {
        GameObject& object = Make("Mover");
        int completions = 0;
        // The speed is refused and the 0.5 s passed to MoveX stays in force: x is 5 after 0.25 s,
        // and the tween completes at 0.5 s. Each of the two refused speeds logs one warning.
        Tween::MoveX(object, 10.0f, 0.5f).Speed(speed).OnComplete([&] { ++completions; });
        RunFor(0.25);
        EXPECT_NEAR(object.GetTransform().Position().x, 5.0f, kTolerance) << speed;
        RunFor(0.25);
        EXPECT_EQ(completions, 1) << speed;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// Samples are worked out from the position inside the current run. For restart x3 at 1.1 s, two
// runs have ended and 0.1 s of the third has passed: 4 * 0.1 / 0.5 = 0.8. For endless ping-pong at
// 10.6 s, 21 runs have ended, so this one goes back: 4 - 0.8 = 3.2.
TEST_F(TweenTest, LoopsRunTheirCyclesAndCompleteOnceAtTheEnd) {
    struct Sample {
        double time;
        float x;
    };
    struct Case {
        std::string name;
        LoopType type;
        // -1 loops without end. For ping-pong, each leg counts as one cycle, so an even count
        // finishes at the start value and an odd one at the target.
        int cycles;
        Ease ease;
        std::vector<Sample> samples; // increasing times
        double completesAt;          // negative: never
        // Read only when the case completes; the endless cases fill it with a value that is not
        // checked.
        float endX;
    };
    // Every case moves x from 0 to 4 in runs of 0.5 s.
    const std::vector<Case> cases = {
        {.name = "restart x3",
         .type = LoopType::Restart,
         .cycles = 3,
         .ease = Ease::Linear,
         .samples = {{0.25, 2.0f}, {0.75, 2.0f}, {1.1, 0.8f}, {1.45, 3.6f}},
         .completesAt = 1.5,
         .endX = 4.0f},
        {.name = "ping-pong x4",
         .type = LoopType::PingPong,
         .cycles = 4,
         .ease = Ease::Linear,
         .samples = {{0.25, 2.0f}, {0.6, 3.2f}, {0.9, 0.8f}, {1.1, 0.8f}, {1.9, 0.8f}},
         .completesAt = 2.0,
         .endX = 0.0f},
        {.name = "ping-pong x3",
         .type = LoopType::PingPong,
         .cycles = 3,
         .ease = Ease::Linear,
         .samples = {{0.6, 3.2f}, {1.1, 0.8f}, {1.45, 3.6f}},
         .completesAt = 1.5,
         .endX = 4.0f},
        // The way back plays the eased run in reverse: 4 * OutQuad(1 - u).
        {.name = "eased ping-pong x2",
         .type = LoopType::PingPong,
         .cycles = 2,
         .ease = Ease::OutQuad,
         .samples = {{0.25, 3.0f}, {0.6, 3.84f}, {0.9, 1.44f}},
         .completesAt = 1.0,
         .endX = 0.0f},
        {.name = "restart forever",
         .type = LoopType::Restart,
         .cycles = -1,
         .ease = Ease::Linear,
         .samples = {{0.25, 2.0f}, {10.1, 0.8f}},
         .completesAt = -1.0,
         .endX = 0.0f},
        {.name = "ping-pong forever",
         .type = LoopType::PingPong,
         .cycles = -1,
         .ease = Ease::Linear,
         .samples = {{10.1, 0.8f}, {10.6, 3.2f}},
         .completesAt = -1.0,
         .endX = 0.0f},
    };
    for (const Case& c : cases) {
        GameObject& object = Make(c.name);
        int completions = 0;
        Tween tween = Tween::MoveX(object, 4.0f, 0.5f).Ease(c.ease).Loop(c.type, c.cycles).OnComplete([&] {
            ++completions;
        });
        double now = 0.0;
        for (const Sample& s : c.samples) {
            // Advances by the difference from the previous sample, which is why the sample times
            // must increase: a negative difference would run no frames and test the wrong moment.
            RunFor(s.time - now);
            now = s.time;
            EXPECT_NEAR(object.GetTransform().Position().x, s.x, kTolerance) << c.name << " at " << s.time;
        }
        if (c.completesAt < 0.0) {
            EXPECT_TRUE(tween.IsActive()) << c.name;
        } else {
            // Stops one frame before the expected completion. After a last sample at 1.45 s with
            // completion at 1.5 s, the remainder is zero and no frame runs; after 1.9 s with
            // completion at 2.0 s, one does.
            RunFor(c.completesAt - 0.05 - now);
            EXPECT_EQ(completions, 0) << c.name << " before its last run ends";
            RunFor(0.05);
            EXPECT_EQ(object.GetTransform().Position().x, c.endX) << c.name;
        }
        // A further second shows that a finished loop does not complete again and that an endless
        // one has still not completed.
        RunFor(1.0);
        EXPECT_EQ(completions, c.completesAt < 0.0 ? 0 : 1) << c.name;
        // Needed for the endless cases, whose tweens would otherwise keep stepping through every
        // later case.
        Tween::StopAll(object);
    }
}

TEST_F(TweenTest, ValueTweensHandEveryStepToTheirHandler) {
    GameObject& owner = Make("Owner");
    std::vector<float> numbers;
    std::vector<float> eased;
    std::vector<Color> colours;
    Tween::Value(owner, 2.0f, 6.0f, 1.0f, [&](float v) { numbers.push_back(v); });
    Tween::Value(owner, 0.0f, 100.0f, 1.0f, [&](float v) { eased.push_back(v); }).Ease(Ease::OutQuad);
    Tween::Value(owner, platform::colors::kClear, Color{1.0f, 0.5f, 0.0f, 1.0f}, 1.0f,
                 [&](Color c) { colours.push_back(c); });
    // Four frames of a quarter second give four handler calls. The first call already carries the
    // value after one step, 3 rather than the start 2.
    RunFor(1.0, 0.25f);
    const std::vector<float> expectedNumbers = {3.0f, 4.0f, 5.0f, 6.0f};
    const std::vector<float> expectedEased = {43.75f, 75.0f, 93.75f, 100.0f}; // 100 * (1 - (1 - t)^2)
    // These must be ASSERTs: the loop below indexes all three vectors by the size of the first, so
    // going on after a mismatch could read past the end of another.
    ASSERT_EQ(numbers.size(), expectedNumbers.size());
    ASSERT_EQ(eased.size(), expectedEased.size());
    ASSERT_EQ(colours.size(), 4u);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_NEAR(numbers[i], expectedNumbers[i], kTolerance) << i;
        EXPECT_NEAR(eased[i], expectedEased[i], kTolerance) << i;
        // The call with index i comes after i + 1 steps, so index 0 stands for t = 0.25.
        const float t = 0.25f * static_cast<float>(i + 1);
        EXPECT_NEAR(colours[i].r, t, kTolerance) << i;
        EXPECT_NEAR(colours[i].g, 0.5f * t, kTolerance) << i;
        EXPECT_NEAR(colours[i].b, 0.0f, kTolerance) << i;
        EXPECT_NEAR(colours[i].a, t, kTolerance) << i;
    }
    EXPECT_EQ(numbers.back(), 6.0f) << "the last step is the exact end value";
    EXPECT_EQ(colours.back(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    RunFor(1.0, 0.25f);
    EXPECT_EQ(numbers.size(), 4u) << "nothing after the end";
}

TEST_F(TweenTest, OnCompleteCanPassAnArgument) {
    GameObject& object = Make("Mover");
    int number = 0;
    std::string text;
    // The argument is given when the handler is attached and handed over on completion, so the
    // number must still be 0 after the first of the two frames.
    Tween::MoveX(object, 1.0f, 0.1f).OnComplete([&](int v) { number = v; }, 7);
    Tween::MoveY(object, 1.0f, 0.1f)
        .OnComplete([&](const std::string& s) { text = s; }, std::string("Stitched"));
    RunFor(0.05);
    EXPECT_EQ(number, 0);
    RunFor(0.05);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "Stitched");
}

TEST_F(TweenTest, StopAllCancelsOnlyThatObjectsTweensWithoutCompletion) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    int completions = 0;
    Tween::MoveX(a, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    // Still waiting out its delay when StopAll comes at 0.25 s. If it survived, the second that
    // follows would change the scale and raise the completion count.
    Tween::ScaleTo(a, {2.0f, 2.0f, 2.0f}, 1.0f).OnComplete([&] { ++completions; }).Delay(0.5f);
    Tween::MoveX(b, 10.0f, 1.0f);
    EXPECT_EQ(Tween::CountOf(a), 2) << "a delayed tween counts too";
    RunFor(0.25);
    Tween::StopAll(a);
    EXPECT_EQ(Tween::CountOf(a), 0);
    EXPECT_EQ(Tween::CountOf(b), 1);
    // Long enough for the tweens of both objects to have finished. B reaches 10, while A stays at
    // the 2.5 it had after a quarter of its run.
    RunFor(1.0);
    EXPECT_NEAR(a.GetTransform().Position().x, 2.5f, kTolerance) << "stays where it was stopped";
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(b.GetTransform().Position().x, 10.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillEndsOneTweenWithoutCompletion) {
    GameObject& object = Make("Mover");
    int completions = 0;
    Tween move = Tween::MoveX(object, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween other = Tween::MoveY(object, 10.0f, 1.0f);
    // Declared before the tween is made so that the handler can capture it by reference. The
    // handle is assigned when the whole chain returns, which is before the first frame calls the
    // handler.
    Tween self;
    self = Tween::Value(object, 0.0f, 1.0f, 0.1f, [&](float v) {
               if (v >= 1.0f) {
                   self.Kill();
               }
           }).OnComplete([&] { ++completions; });
    RunFor(0.5);
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(self.IsActive()) << "killed from its own last update, before its completion";
    EXPECT_TRUE(other.IsActive());
    RunFor(1.0);
    EXPECT_NEAR(object.GetTransform().Position().x, 5.0f, kTolerance);
    EXPECT_EQ(object.GetTransform().Position().y, 10.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, OptionsOnAnEndedOrEmptyHandleDoNothing) {
    GameObject& object = Make("Mover");
    Tween tween = Tween::MoveX(object, 1.0f, 0.05f);
    RunFor(0.05);
    ASSERT_FALSE(tween.IsActive());
    bool called = false;
    // None of these may bring the ended tween back: a new duration or loop that took effect would
    // move x off 1, and the completion handler must not be called for an end that has already
    // passed.
    tween.Delay(1.0f).Duration(3.0f).Ease(Ease::OutBack).Loop(LoopType::Restart).OnComplete([&] {
        called = true;
    });
    tween.Kill();
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    // A default-constructed handle refers to no tween, yet the options still return something that
    // can be chained and Kill has nothing to end.
    empty.Speed(3.0f).Only(Axis::X).Unscaled().Kill();
    RunFor(1.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(object.GetTransform().Position().x, 1.0f);
    EXPECT_EQ(TweenCount(), 0);
}

TEST_F(TweenTest, HandlersMayStopTweensOfTheirTargetAndStartNewOnes) {
    GameObject& object = Make("Mover");
    int completions = 0;
    int newCompletions = 0;
    // Made in this order: the handler's tween sits between one that already stepped this frame and one
    // that has not.
    Tween::MoveX(object, 5.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::MoveY(object, 1.0f, 0.1f).OnComplete([&] {
        // Runs while the tweens are being stepped, so the set of tweens shrinks and grows in the
        // middle of a pass. The X tween has already taken its second step, hence 0.5; the scale
        // tween has not, hence 1 + 0.05 = 1.05; the new Z tween must wait for the next frame.
        Tween::StopAll(object);
        Tween::MoveZ(object, 2.0f, 0.1f).OnComplete([&] { ++newCompletions; });
    });
    Tween::ScaleTo(object, {2.0f, 2.0f, 2.0f}, 1.0f).OnComplete([&] { ++completions; });
    RunFor(0.1);
    const glm::vec3 p = object.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.5f, kTolerance) << "stepped twice";
    EXPECT_EQ(p.y, 1.0f);
    EXPECT_EQ(p.z, 0.0f) << "a tween made in a completion handler starts in the next frame";
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.05f, kTolerance) << "stopped before its second step";
    // Only the Z tween is left: the Y tween that ran the handler has ended as well.
    EXPECT_EQ(Tween::CountOf(object), 1);
    RunFor(0.05);
    EXPECT_NEAR(object.GetTransform().Position().z, 1.0f, kTolerance);
    RunFor(1.0);
    EXPECT_EQ(object.GetTransform().Position().z, 2.0f);
    EXPECT_EQ(newCompletions, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    struct Case {
        std::string name;
        bool immediate = false;
    };
    for (const Case& c : {Case{.name = "destroyed at the end of a frame"},
                          Case{.name = "destroyed at once", .immediate = true}}) {
        GameObject& object = Make("Doomed");
        int calls = 0;
        Tween::MoveX(object, 10.0f, 0.5f).OnComplete([&] { ++calls; });
        // Still waiting in the frame a deferred destruction is requested, when the object still lives.
        Tween::Value(object, 0.0f, 1.0f, 0.5f, [&](float) { ++calls; }).Delay(0.15f);
        // The time is now 0.05 s. A deferred destruction takes effect at the end of the next
        // frame, at 0.10 s, still short of the 0.15 s delay, so any counted call would have come
        // after the target was gone.
        RunFor(0.05);
        if (c.immediate) {
            object.DestroyImmediate();
        } else {
            object.Destroy();
        }
        RunFor(1.0);
        // The object reference is no longer valid here in either case, so only the counters and
        // the runner are checked.
        EXPECT_EQ(calls, 0) << c.name;
        EXPECT_EQ(TweenCount(), 0) << c.name;
    }
}

TEST_F(TweenTest, ATweenMadeByAComponentEndsWhenTheComponentIsDestroyed) {
    auto events = std::make_shared<Events>();
    GameObject& holder = Make("Holder");
    GameObject& panel = Make("Panel");
    auto& probe = holder.AddComponent<Probe>(events, "holder");
    int updates = 0;
    int completions = 0;
    bool made = false;
    // Tweens made inside this callback belong to the component, although they move the panel,
    // which is a different object that stays alive. Ending them therefore has to follow the
    // component's lifetime and not only the target's.
    probe.onUpdate = [&] {
        if (made) {
            return;
        }
        made = true;
        // The handlers touch the component, as game code does: they must never run once it is gone.
        Tween::Value(panel, 0.0f, 1.0f, 1.0f, [&updates, &probe](float) {
            ++updates;
            (void)probe.GetGameObject();
        });
        Tween::MoveX(panel, 10.0f, 1.0f).OnComplete([&completions, &probe] {
            ++completions;
            (void)probe.GetGameObject();
        });
    };
    // Not made in a component's callback: nobody owns it, so it outlives the component.
    int unownedCompletions = 0;
    // Made by the test itself before any frame, it takes 1 s and completes during the long run
    // after the component is gone.
    Tween::MoveY(panel, 10.0f, 1.0f).OnComplete([&] { ++unownedCompletions; });
    RunFor(0.1); // made in the first frame, first advanced in the second
    EXPECT_EQ(updates, 1);
    probe.Destroy(); // gone at the end of the next frame
    RunFor(0.05);
    EXPECT_EQ(updates, 2) << "the owner is there until the end of the frame";
    RunFor(2.0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(panel.GetTransform().Position().x, 1.0f, kTolerance) << "stopped after two steps";
    EXPECT_EQ(unownedCompletions, 1);
    EXPECT_EQ(Tween::CountOf(panel), 0);
}

// Two tweens throw in different places: one in its value handler at every step, with no owner, the
// other in its completion handler, made in a component's Update. The first must still reach its
// completion, and the two log prefixes show how an owned tween differs from an unowned one.
TEST_F(TweenTest, AThrowingHandlerIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    auto events = std::make_shared<Events>();
    GameObject& object = Make("Owner");
    auto& probe = object.AddComponent<Probe>(events, "owner");
    int completions = 0;
    Tween::Value(object, 0.0f, 1.0f, 0.1f, [](float) {
        throw std::runtime_error("bad step");
    }).OnComplete([&] { ++completions; });
    bool made = false;
    probe.onUpdate = [&] {
        if (!made) {
            made = true;
            Tween::MoveX(object, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("bad end"); });
        }
    };
    RunFor(0.15); // the second tween, made in the first frame's Update, ends 0.1 s after that frame
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween: bad step"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, probe.TypeName() + ".tween: bad end"))
        << "logged as the owner's";
    EXPECT_EQ(object.GetTransform().Position().x, 1.0f);
}

TEST_F(TweenTest, ASceneReloadDropsEveryTween) {
    // Registers the function that builds the scene. Loading has to come before Make, because Make
    // puts the keeper into whichever scene is active at that moment.
    engine.GetSceneManager().Register("shop", [](platform::Scene& scene) { scene.CreateObject("Door"); });
    ASSERT_TRUE(engine.GetSceneManager().Load("shop"));
    GameObject* door = engine.ActiveScene().Find("Door");
    ASSERT_NE(door, nullptr);
    GameObject& keeper = Make("Keeper");
    keeper.KeepAcrossReload();
    int completions = 0;
    Tween::MoveX(*door, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween::MoveX(keeper, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    RunFor(0.05);
    // Only a request: the next frame still steps the tweens before the reload, which gives the
    // keeper 2 * 0.05 * 10 = 1. The keeper survives the reload but its tween does not, and only
    // the keeper is read afterwards.
    engine.GetSceneManager().RequestReload();
    RunFor(0.05);
    EXPECT_EQ(TweenCount(), 0);
    RunFor(1.0);
    EXPECT_NEAR(keeper.GetTransform().Position().x, 1.0f, kTolerance) << "two steps before the reload";
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotUnscaledOnes) {
    GameObject& object = Make("Mover");
    Tween::MoveX(object, 10.0f, 1.0f);
    Tween::MoveY(object, 10.0f, 1.0f).Unscaled();
    // Passing false keeps the tween on game time, and its delay counts in game time too, so none
    // of the 0.1 s passes while the scale is 0.
    Tween::MoveZ(object, 10.0f, 1.0f).Delay(0.1f).Unscaled(false);
    engine.GetTime().SetTimeScale(0.0f);
    RunFor(0.5);
    ExpectNear(object.GetTransform().Position(), {0.0f, 5.0f, 0.0f}, kTolerance,
               "only the unscaled tween ran");
    engine.GetTime().SetTimeScale(0.5f);
    RunFor(0.5);
    // At half speed, 0.5 s of frames is 0.25 s of game time: x gets 2.5, and z gets 0.25 - 0.1 =
    // 0.15 s past its delay, so 1.5. The unscaled y has had its full second and stands at 10.
    ExpectNear(object.GetTransform().Position(), {2.5f, 10.0f, 1.5f}, kTolerance, "0.25 s of game time");
}

} // namespace
