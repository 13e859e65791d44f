// Tests of the clip players: events of Animator and SimpleAnimation (times, arguments, loops, paused
// time), Animator's speed, transitions on bools, triggers, numbers and exit times, jumps, layer weights,
// warnings for unknown names and faults in authored controllers; SimpleAnimation's play and stop.
#include "platform/animation/Animator.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Log.h"
#include "platform/core/Rotation.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "support/SceneText.h"

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Animator;
using platform::AnimatorController;
using platform::Engine;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using platform::Rotation;
using platform::SimpleAnimation;
using platform::SkinnedMesh;

namespace {

// Frames of a quarter second keep the sums of frame times exact in binary.
constexpr float kFrame = 0.25f;

// Receives animation events and notes each as "Method(argument)@game time".
class Recorder : public platform::Component {
public:
    // Kept in order of arrival and never cleared. The tests compare the whole list, so a doubled,
    // missing or reordered event fails them as surely as a wrong argument does.
    std::vector<std::string> calls;

    // The four receivers differ in what they take: nothing, a whole number or a float. Together
    // they show that an event's argument is handed over in the type of the method it reaches.
    void Clap() { Record("Clap", std::nullopt); }
    void Step(int index) { Record("Step", index); }
    void Scale(float amount) { Record("Scale", amount); }
    void Done() { Record("Done", std::nullopt); }

    // Events find their method by the text registered here, not by the C++ name, so a method left
    // out of this list could not be called from a clip.
    static void Describe(platform::TypeBuilder<Recorder>& type) {
        type.Method<&Recorder::Clap>("Clap")
            .Method<&Recorder::Step>("Step")
            .Method<&Recorder::Scale>("Scale")
            .Method<&Recorder::Done>("Done");
    }

private:
    void Record(const std::string& method, std::optional<double> argument) {
        // A stream with default settings drops needless decimals and rounds to six significant
        // digits: 2.0 is noted as 2, and a time a hair off 0.3 as 0.3. The expected texts in the
        // tests rely on that.
        std::ostringstream call;
        call << method;
        // Asks whether there is an argument, not whether it differs from zero, so an argument of 0
        // would still be noted as (0).
        if (argument) {
            call << "(" << *argument << ")";
        }
        // This is the game time of the frame that delivered the event, not the event's time within
        // the clip. An event at clip time 0 is therefore noted at 0.25 when the first
        // quarter-second frame plays it.
        call << "@" << platform::Time::Main().GameTime();
        calls.push_back(call.str());
    }
};

using Calls = std::vector<std::string>;

class AnimatorTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for every test, so each starts with a fresh engine whose game
    // time is 0. The times in the expected calls count from there.
    Engine engine;

    // Runs once per suite, before its first test. AnimationPlayerTest inherits it, so both
    // registrations are repeated when the two suites run in one process and must bear that. Scene
    // texts name components by these registered names.
    static void SetUpTestSuite() {
        platform::RegisterEngineTypes();
        platform::RegisterType<Recorder>("AnimatorTest.Recorder");
    }

    // The file name given here is the one that load faults begin with, see the expected messages
    // of the controller faults.
    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "fixture.json", text); }
    std::string FaultOf(const std::string& text) {
        return testing_support::SceneFaultOf(engine, "fixture.json", text);
    }
    // Throws instead of returning null, so that a mistyped path ends the test with that path in
    // the message rather than with a crash on a null pointer.
    GameObject& Object(const std::string& path) {
        GameObject* object = engine.ActiveScene().FindPath(path);
        if (object == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }
    // Dereferences the component unchecked, as RecorderOf does: the object at the path must carry
    // one, which the scene helpers below arrange.
    Animator& AnimatorOf(const std::string& path) { return *Object(path).GetComponent<Animator>(); }
    Recorder& RecorderOf(const std::string& path) { return *Object(path).GetComponent<Recorder>(); }
    float Z(const std::string& path) { return Object(path).GetTransform().LocalPosition().z; }
    // With the default frame time, four frames make one second of game time. Changes made between
    // two calls are seen from the next frame on.
    void Frames(int count, float frameTime = kFrame) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(frameTime);
        }
    }

    // An animator set up by `configure` before it wakes, on a new object.
    Animator& MakeAnimator(const std::function<void(Animator&)>& configure) {
        GameObject& object = engine.ActiveScene().CreateObject("Made");
        // Inactive while the component is added, so that the animator does not wake with an empty
        // controller. It wakes at SetActive(true) below, after configure has filled in parameters,
        // layers and clips.
        object.SetActive(false);
        Animator& animator = object.AddComponent<Animator>();
        configure(animator);
        object.SetActive(true);
        return animator;
    }
};

// /Cloth carries `component` and a Recorder; its child /Cloth/Arm has a Recorder of its own.
std::string ClothScene(const std::string& component) {
    // The component's text is spliced in as it is, so it must be one complete JSON object. The
    // arm's recorder is there to catch events that wrongly travel down to children.
    return R"({"objects": [{"name": "Cloth", "children": [
                 {"name": "Arm", "components": [{"type": "AnimatorTest.Recorder"}]}],
               "components": [)" +
           component + R"(, {"type": "AnimatorTest.Recorder"}]}]})";
}

// The Girl scene: an animator with `fields`, a Recorder, an arm with a hand, and a face with a mesh.
std::string GirlScene(const std::string& fields) {
    // The fields must be a complete JSON object, braces included. The hand's starting place of (0,
    // 0, 2) matters to the layer test, which mixes an upper layer with it.
    return R"({"objects": [{"name": "Girl", "children": [
                 {"name": "Arm", "children": [{"name": "Hand", "position": [0, 0, 2]}]},
                 {"name": "Face", "components": [{"type": "SkinnedMesh"}]}],
               "components": [{"type": "Animator", "fields": )" +
           fields + R"(}, {"type": "AnimatorTest.Recorder"}]}]})";
}

// A track moving the object from z = 0 to z = `distance` over `seconds`.
std::string MoveTrack(float seconds, float distance) {
    // MoveTrack(1, 4) gives keys at 0 and 1 second with z at 0 and 4. The object moves evenly
    // between them, so half a second in it stands at z = 2. No comma follows the track, so callers
    // can close the list directly.
    std::ostringstream track;
    track << R"({"property": "LocalPosition", "keyframes": [{"time": 0, "value": [0, 0, 0]}, {"time": )"
          << seconds << R"(, "value": [0, 0, )" << distance << "]}]}";
    return track.str();
}

// The parameter of the tests that both players must pass alike.
enum class Player { Animator, SimpleAnimation };

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages. It has to stay in the namespace of Player to be found.
void PrintTo(Player player, std::ostream* out) {
    *out << (player == Player::Animator ? "Animator" : "SimpleAnimation");
}

// `clip` (named "Run") on a player of the given kind; the animator plays it as its one state.
std::string OnPlayer(Player player, const std::string& clip) {
    // The state refers to its clip by name, so the clip's text must carry the name Run. With any
    // other name the state would find no clip and the tests would see no movement.
    if (player == Player::Animator) {
        return R"({"type": "Animator", "fields": {"controller": {"layers": [{"states": [{"name": "Run", "clip": "Run"}]}]},
                   "clips": [)" +
               clip + "]}}";
    }
    // Here the clip is the field's value itself, so no name has to match.
    return R"({"type": "SimpleAnimation", "fields": {"clip": )" + clip + "}}";
}

// Takes the scene helpers from AnimatorTest and adds the parameter. Every TEST_P below runs once
// for each player, with the same expected numbers.
class AnimationPlayerTest : public AnimatorTest, public ::testing::WithParamInterface<Player> {};

// The two events at 0.5 share one frame and must arrive in the order in which the clip lists them.
TEST_P(AnimationPlayerTest, EventsCallTheObjectsComponentsAtTheirTimesWithTheirArguments) {
    Build(ClothScene(OnPlayer(GetParam(), R"({"name": "Run", "length": 1, "tracks": [)" + MoveTrack(1, 4) +
                                              R"(], "events": [
        {"time": 0.25, "method": "Clap"}, {"time": 0.5, "method": "Step", "argument": 2},
        {"time": 0.5, "method": "Scale", "argument": 0.5}, {"time": 1, "method": "Done"}]})")));
    // Two frames reach 0.5 seconds, half of a move of 4, hence z = 2. The event lying exactly at
    // the frame's end belongs to this frame, not to the next.
    Frames(2);
    EXPECT_EQ(RecorderOf("/Cloth").calls, (Calls{"Clap@0.25", "Step(2)@0.5", "Scale(0.5)@0.5"}));
    EXPECT_FLOAT_EQ(Z("/Cloth"), 2.0f);

    // These frames run to 2 seconds, a full second past the clip's end. Done, which lies exactly
    // at the length, must still fire once, and the earlier events must not come back.
    Frames(6);
    EXPECT_EQ(RecorderOf("/Cloth").calls, (Calls{"Clap@0.25", "Step(2)@0.5", "Scale(0.5)@0.5", "Done@1"}))
        << "a clip that does not loop fires each event once";
    EXPECT_FLOAT_EQ(Z("/Cloth"), 4.0f) << "and holds its last pose";
    EXPECT_TRUE(RecorderOf("/Cloth/Arm").calls.empty()) << "events go to the animated object only";
}

// The second frame ends exactly at the length of 0.5. That moment is also the start of the next
// loop, so its event at 0 fires in that same frame and not one frame later.
TEST_P(AnimationPlayerTest, ALoopingClipFiresItsEventsOnEveryLoop) {
    Build(ClothScene(OnPlayer(GetParam(), R"({"name": "Run", "length": 0.5, "loop": true, "events": [
        {"time": 0, "method": "Clap"}, {"time": 0.25, "method": "Step", "argument": 1}]})")));
    // One second is two loops. Step lies 0.25 into a loop and so comes at 0.25 and 0.75.
    Frames(4);
    // The first frame plays [0, 0.25]; the loop's start comes round again at 0.5 and 1.
    EXPECT_EQ(RecorderOf("/Cloth").calls,
              (Calls{"Clap@0.25", "Step(1)@0.25", "Clap@0.5", "Step(1)@0.75", "Clap@1"}));
}

// Stops halfway to check that pausing neither moves the pose nor loses or repeats an event that
// lies ahead.
TEST_P(AnimationPlayerTest, ATimeScaleOfZeroHoldsThePoseAndTheEvents) {
    Build(ClothScene(OnPlayer(GetParam(), R"({"name": "Run", "length": 1, "tracks": [)" + MoveTrack(1, 4) +
                                              R"(], "events": [{"time": 0.75, "method": "Clap"}]})")));
    Frames(2);
    EXPECT_FLOAT_EQ(Z("/Cloth"), 2.0f);

    // With a scale of 0 the next four frames add no game time, so the clip stays at 0.5 and the
    // event at 0.75 is not reached.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(Z("/Cloth"), 2.0f);
    EXPECT_TRUE(RecorderOf("/Cloth").calls.empty());

    // One more frame takes the clip from 0.5 to 0.75, giving z = 3. The event is noted at 0.75 and
    // not at 1.75, which shows that the paused frames did not count towards game time.
    engine.GetTime().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Z("/Cloth"), 3.0f);
    EXPECT_EQ(RecorderOf("/Cloth").calls, (Calls{"Clap@0.75"}));
}

// A plain comparison of the summed time with the event's time would deliver this event one frame
// late. The player must allow for a small rounding error.
TEST_P(AnimationPlayerTest, FrameTimesThatAreNotExactInBinaryStillLandOnAnEvent) {
    Build(ClothScene(OnPlayer(
        GetParam(), R"({"name": "Run", "length": 1, "events": [{"time": 0.3, "method": "Clap"}]})")));
    // Six frames of 0.05f add up to a little less than 0.3f.
    Frames(5, 0.05f);
    // Five frames come to about 0.25, clearly short of the event, so the tolerance must not be so
    // wide that it fires here already.
    EXPECT_TRUE(RecorderOf("/Cloth").calls.empty());
    // The sixth frame has to deliver it although the sum falls slightly short. The recorder rounds
    // the time to six digits, which is why the note reads 0.3.
    Frames(1, 0.05f);
    EXPECT_EQ(RecorderOf("/Cloth").calls, (Calls{"Clap@0.3"}));
}

// The lambda gives each run a readable suffix in place of an index. GoogleTest accepts only
// letters, digits and underscores in it, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(BothPlayers, AnimationPlayerTest,
                         ::testing::Values(Player::Animator, Player::SimpleAnimation),
                         [](const ::testing::TestParamInfo<Player>& info) {
                             return info.param == Player::Animator ? "Animator" : "SimpleAnimation";
                         });

// Runs one clip of 2 seconds that moves 8 units, first stopped, then at normal and at double
// speed, so that every expected value follows from the time played.
TEST_F(AnimatorTest, SpeedScalesTimeAndZeroStopsItWithItsEvents) {
    Build(ClothScene(R"({"type": "Animator", "fields": {"speed": 0,
        "controller": {"layers": [{"states": [{"name": "Sew", "clip": "Sew"}]}]},
        "clips": [{"name": "Sew", "length": 2, "tracks": [)" +
                     MoveTrack(2, 8) +
                     R"(], "events": [{"time": 0, "method": "Clap"}, {"time": 0.5, "method": "Done"}]}]}})"));
    Animator& animator = AnimatorOf("/Cloth");
    // Pushes the object away from where the clip starts. Otherwise z would be 0 whether or not the
    // stopped animator writes its pose.
    Object("/Cloth").GetTransform().SetLocalPosition({0, 0, 5});
    // Two seconds of game time pass while the clip stands still. The events below are noted at
    // 2.25 and 2.5 for that reason.
    Frames(8);
    EXPECT_EQ(Z("/Cloth"), 0.0f) << "a stopped animator still shows the pose it stands at";
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_TRUE(RecorderOf("/Cloth").calls.empty()) << "no event fires at speed 0, not even one at the start";

    // Two frames now play 0.5 of 2 seconds: a normalized time of 0.25 and z = 8 * 0.25 = 2. The
    // event at the start was held back, not lost, and fires in the first frame that moves.
    animator.speed = 1.0f;
    Frames(2);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(Z("/Cloth"), 2.0f);
    EXPECT_EQ(RecorderOf("/Cloth").calls, (Calls{"Clap@2.25", "Done@2.5"}));

    // At double speed a frame of 0.25 plays 0.5 seconds. The clip goes from 0.5 to 1 of its 2
    // seconds, so the normalized time is 0.5 and z is 4.
    animator.speed = 2.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(Z("/Cloth"), 4.0f);
}

// Idle has a single key at z = 0 and Walking moves from 0 to 1 in a second, so z tells which state
// is posing the object and how far it has come.
TEST_F(AnimatorTest, ABoolMovesBetweenStatesBothWays) {
    Build(GirlScene(R"({
        "controller": {"parameters": [{"name": "Walk", "type": "Bool"}],
                       "layers": [{"name": "Base",
                                   "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walking", "clip": "Walk"}],
                                   "transitions": [
                                     {"from": "Idle", "to": "Walking", "conditions": [{"mode": "If", "parameter": "Walk"}]},
                                     {"from": "Walking", "to": "Idle", "conditions": [{"mode": "IfNot", "parameter": "Walk"}]}]}]},
        "clips": [{"name": "Idle", "length": 1, "loop": true,
                   "tracks": [{"property": "LocalPosition", "keyframes": [{"time": 0, "value": [0, 0, 0]}]}]},
                  {"name": "Walk", "length": 1, "loop": true, "tracks": [)" +
                    MoveTrack(1, 1) + "]}]}"));
    // Nothing names a starting state: the layer begins in Idle, the first in its list.
    Animator& animator = AnimatorOf("/Girl");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetBool("Walk", true);
    EXPECT_TRUE(animator.GetBool("Walk"));
    // The first frame takes the transition and already plays 0.25 of the walk, the second brings
    // it to 0.5. If entering cost a frame of its own, the time here would be 0.25.
    Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "Walking");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f) << "the new state plays in the frame it is entered";
    EXPECT_FLOAT_EQ(Z("/Girl"), 0.5f);

    // Three more frames make 1.25 seconds in the walk, which wraps to 0.25 of its second loop.
    Frames(3);
    EXPECT_FLOAT_EQ(Z("/Girl"), 0.25f) << "the walk loops";

    // The way back needs its own transition with IfNot. Idle's pose then puts z back to 0 within
    // the same frame.
    animator.SetBool("Walk", false);
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(Z("/Girl"), 0.0f);
}

// Cheer can be entered from any state but only through the trigger. It leaves by itself, with no
// condition, once it has played its full length of 0.5 seconds, that is two frames. Its event at 0
// counts how often it was started.
const char* const kWinController = R"({
    "controller": {"parameters": [{"name": "Win", "type": "Trigger"}],
                   "layers": [{"states": [{"name": "Idle"}, {"name": "Cheer", "clip": "Cheer"}],
                               "transitions": [
                                 {"from": "any", "to": "Cheer", "conditions": [{"mode": "If", "parameter": "Win"}]},
                                 {"from": "Cheer", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]},
    "clips": [{"name": "Cheer", "length": 0.5, "events": [{"time": 0, "method": "Clap"}]}]})";

TEST_F(AnimatorTest, ATriggerTakesItsTransitionOnceAndIsConsumed) {
    Build(GirlScene(kWinController));
    Animator& animator = AnimatorOf("/Girl");
    // A trigger is a flag and not a counter: the second call changes nothing, and a single
    // transition clears it.
    animator.SetTrigger("Win");
    animator.SetTrigger("Win");
    EXPECT_TRUE(animator.GetBool("Win")) << "a set trigger reads as true";
    // This frame enters Cheer and plays its first 0.25 seconds, which is where the one Clap at
    // 0.25 comes from.
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Cheer");
    EXPECT_FALSE(animator.GetBool("Win")) << "the transition consumed it";

    // Cheer reaches its normalized time of 1 at the end of this frame. Transitions look at the
    // time reached before, so the exit waits for the next one.
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Cheer") << "at its end; the exit is taken in the next frame";
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Long enough for another cheer to start and show itself. As the transition starts from any
    // state, a trigger that was still set would be taken from Idle too.
    Frames(4);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "setting the trigger twice still cheers once";
    EXPECT_EQ(RecorderOf("/Girl").calls, (Calls{"Clap@0.25"}));
}

TEST_F(AnimatorTest, AResetTriggerIsNotTaken) {
    Build(GirlScene(kWinController));
    Animator& animator = AnimatorOf("/Girl");
    // No frame runs between setting and resetting, so the transition never gets to see the
    // trigger. Frames run in between would have taken it.
    animator.SetTrigger("Win");
    animator.ResetTrigger("Win");
    Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

// Builds a fresh animator for each row, with one parameter and one transition from A to B, and
// reads the outcome from the state after one frame.
TEST_F(AnimatorTest, ConditionsCompareNumbersAndBoolsWithTheirThresholds) {
    using Type = AnimatorController::ParameterType;
    using Mode = AnimatorController::ConditionMode;
    // The value is a double so that one field can hold all three kinds of parameter; it is cast
    // when it is set. Rows for bools leave the threshold out, and a row without taken expects the
    // animator to stay in A.
    struct Case {
        Type type;
        Mode mode;
        float threshold = 0.0f;
        double value;
        bool taken = false;
    };
    // Greater and Less are strict: a value equal to its threshold does not pass, as the rows with
    // 0.5 against 0.5 and 2 against 2 check. The fractions used are exact in binary, so no
    // rounding blurs the limit.
    const Case cases[] = {
        {.type = Type::Float, .mode = Mode::Greater, .threshold = 0.5f, .value = 0.75, .taken = true},
        {.type = Type::Float, .mode = Mode::Greater, .threshold = 0.5f, .value = 0.5},
        {.type = Type::Float, .mode = Mode::Less, .threshold = 0.5f, .value = 0.25, .taken = true},
        {.type = Type::Float, .mode = Mode::Less, .threshold = 0.5f, .value = 0.5},
        {.type = Type::Int, .mode = Mode::Equals, .threshold = 2.0f, .value = 2, .taken = true},
        {.type = Type::Int, .mode = Mode::Equals, .threshold = 2.0f, .value = 3},
        {.type = Type::Int, .mode = Mode::NotEqual, .threshold = 2.0f, .value = 3, .taken = true},
        {.type = Type::Int, .mode = Mode::Greater, .threshold = 2.0f, .value = 3, .taken = true},
        {.type = Type::Int, .mode = Mode::Less, .threshold = 2.0f, .value = 2},
        {.type = Type::Bool, .mode = Mode::IfNot, .value = 0, .taken = true},
        {.type = Type::Bool, .mode = Mode::IfNot, .value = 1},
        {.type = Type::Bool, .mode = Mode::If, .value = 1, .taken = true},
    };
    for (const Case& c : cases) {
        Animator& animator = MakeAnimator([&](Animator& a) {
            a.controller.parameters = {{.name = "Pose", .type = c.type}};
            // A stands first in the list and is therefore the state the layer starts in.
            AnimatorController::Layer layer;
            layer.states = {{.name = "A", .clip = ""}, {.name = "B", .clip = ""}};
            layer.transitions = {
                {.from = "A",
                 .to = "B",
                 .conditions = {{.mode = c.mode, .parameter = "Pose", .threshold = c.threshold}}}};
            a.controller.layers = {layer};
        });
        // The setter has to match the declared type. A setter of another type only warns and
        // leaves the parameter as it was, so the transition would then be judged by the default
        // value.
        if (c.type == Type::Float) {
            animator.SetFloat("Pose", static_cast<float>(c.value));
        } else if (c.type == Type::Int) {
            animator.SetInteger("Pose", static_cast<int>(c.value));
        } else {
            animator.SetBool("Pose", c.value != 0.0);
        }
        // One frame is enough, since a transition whose condition already holds is taken in the
        // first frame.
        Frames(1);
        EXPECT_EQ(animator.CurrentStateName(), c.taken ? "B" : "A")
            << "mode " << static_cast<int>(c.mode) << ", threshold " << c.threshold << ", value " << c.value;
        // Removes the animator of this row, so that those of earlier rows do not pile up in the
        // scene and run along.
        animator.GetGameObject().Destroy();
    }
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaults) {
    // The defaults have to be in place before the animator wakes, which is why they are set in the
    // callback and not on the returned animator.
    Animator& animator = MakeAnimator([](Animator& a) {
        a.controller.parameters = {
            {.name = "Pose", .type = AnimatorController::ParameterType::Float, .defaultFloat = 0.4f},
            {.name = "Round", .type = AnimatorController::ParameterType::Int, .defaultInt = 3},
            {.name = "Try", .type = AnimatorController::ParameterType::Bool, .defaultBool = true}};
    });
    // No frame has run yet: the defaults can be read as soon as the animator is awake.
    EXPECT_FLOAT_EQ(animator.GetFloat("Pose"), 0.4f);
    EXPECT_EQ(animator.GetInteger("Round"), 3);
    EXPECT_TRUE(animator.GetBool("Try"));
}

// A transition with both a condition and an exit time needs both to hold. Go is true from the
// start here, so the exit time alone decides when A is left.
TEST_F(AnimatorTest, AnExitTimeWaitsUntilTheStateHasPlayedThatFar) {
    Animator& animator = MakeAnimator([](Animator& a) {
        a.controller.parameters = {{.name = "Go", .type = AnimatorController::ParameterType::Bool}};
        AnimatorController::Layer layer;
        layer.states = {{.name = "A", .clip = "Long"}, {.name = "B", .clip = ""}};
        layer.transitions = {
            {.from = "A",
             .to = "B",
             .conditions = {{.mode = AnimatorController::ConditionMode::If, .parameter = "Go"}},
             .hasExitTime = true,
             .exitTime = 0.5f}};
        a.controller.layers = {layer};
        // The clip has neither tracks nor events. It is there for its length, which turns played
        // seconds into the normalized time that exitTime is measured in.
        a.clips.resize(1);
        a.clips[0].name = "Long";
        a.clips[0].length = 1.0f;
    });
    animator.SetBool("Go", true);
    // Two frames bring the 1-second clip to 0.5, exactly the exit time, yet A is still current:
    // the transition is judged by the time reached before a frame.
    Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "A");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    // Now the 0.5 already played meets the exit time, since equal is enough, and B is entered.
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, PlayJumpsToAStateFromItsStartOrFromAGivenPoint) {
    Build(GirlScene(kWinController));
    Animator& animator = AnimatorOf("/Girl");
    // Lets a frame pass in Idle first, so that the event of the jump is noted at 0.5 and can be
    // told from one fired at the very start.
    Frames(1);
    // The jump needs no transition and no trigger, and the new state's name can be read at once.
    // Its clip starts to play with the next frame.
    animator.Play("Cheer");
    EXPECT_EQ(animator.CurrentStateName(), "Cheer");
    // One frame is 0.25 of the clip's 0.5 seconds, hence a normalized time of 0.5.
    Frames(1);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    EXPECT_EQ(RecorderOf("/Girl").calls, (Calls{"Clap@0.5"})) << "the event at the state's start";

    // The last argument is a normalized time, not seconds: 0.5 means 0.25 seconds into this clip.
    // Cheer is already current, so this also shows that a state can be jumped to from itself.
    animator.Play("Cheer", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    // A further 0.25 seconds brings the clip from half to its end. Its event at 0 lies before the
    // entry point and must not fire again.
    Frames(1);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
    EXPECT_EQ(RecorderOf("/Girl").calls.size(), 1u) << "the start was skipped";
}

// Both clips hold one constant pose, so time plays no part and the weight alone decides the
// result. Arm and face are written by both layers, the hand by the upper one only.
TEST_F(AnimatorTest, AnUpperLayerLiesOverTheBaseByItsWeight) {
    Build(GirlScene(R"({
        "controller": {"layers": [{"name": "Base", "states": [{"name": "Stand", "clip": "Stand"}]},
                                  {"name": "Upper", "states": [{"name": "Shrug", "clip": "Shrug"}]}]},
        "clips": [{"name": "Stand", "tracks": [
                     {"path": "Arm", "property": "LocalPosition", "keyframes": [{"time": 0, "value": [2, 0, 0]}]},
                     {"path": "Arm", "property": "LocalRotation", "keyframes": [{"time": 0, "value": [0, 0, 0]}]},
                     {"path": "Face", "property": "BlendShape", "blendShape": 0, "keyframes": [{"time": 0, "value": 20}]}]},
                  {"name": "Shrug", "tracks": [
                     {"path": "Arm", "property": "LocalPosition", "keyframes": [{"time": 0, "value": [4, 0, 0]}]},
                     {"path": "Arm", "property": "LocalRotation", "keyframes": [{"time": 0, "value": [0, 90, 0]}]},
                     {"path": "Face", "property": "BlendShape", "blendShape": 0, "keyframes": [{"time": 0, "value": 100}]},
                     {"path": "Arm/Hand", "property": "LocalPosition", "keyframes": [{"time": 0, "value": [0, 8, 0]}]}]}]})"));
    Animator& animator = AnimatorOf("/Girl");
    const platform::Transform& arm = Object("/Girl/Arm").GetTransform();
    const platform::Transform& hand = Object("/Girl/Arm/Hand").GetTransform();
    const SkinnedMesh& face = *Object("/Girl/Face").GetComponent<SkinnedMesh>();

    // At a weight of 0.25 the arm's x is 2 + (4 - 2) * 0.25 = 2.5 and the frown is 20 + (100 - 20)
    // * 0.25 = 40. The hand goes a quarter of the way from (0, 0, 2) to (0, 8, 0), which is (0, 2,
    // 1.5).
    struct Case {
        float weight;
        float armX;
        float yawDegrees;
        float frown;
        glm::vec3 hand;
    };
    // Yaw at a quarter: nlerp of (w 1) and (w cos 45, y sin 45) by 0.25 is (0.92678, 0.17678), which
    // turns by 2 atan(0.17678 / 0.92678) = 21.598 degrees. The hand is only in the upper layer, so it
    // mixes with where it stood before the animator moved it, (0, 0, 2).
    const Case cases[] = {
        {.weight = 0.0f, .armX = 2.0f, .yawDegrees = 0.0f, .frown = 20.0f, .hand = {0, 0, 2}},
        {.weight = 0.25f, .armX = 2.5f, .yawDegrees = 21.598f, .frown = 40.0f, .hand = {0, 2, 1.5f}},
        {.weight = 1.0f, .armX = 4.0f, .yawDegrees = 90.0f, .frown = 100.0f, .hand = {0, 8, 0}},
        {.weight = 0.0f, .armX = 2.0f, .yawDegrees = 0.0f, .frown = 20.0f, .hand = {0, 0, 2}},
    };
    // The last row returns to weight 0 after full weight. The hand must then stand at (0, 0, 2)
    // again, so the animator has to remember the starting pose and not mix with what it wrote
    // last.
    for (const Case& c : cases) {
        animator.SetLayerWeight(1, c.weight);
        // Two frames: a layer that mixed with its own last result would creep on in the second.
        Frames(2);
        EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), c.weight);
        EXPECT_FLOAT_EQ(arm.LocalPosition().x, c.armX) << "weight " << c.weight;
        // The expected yaw is rounded to three decimals, so the turns are compared by the angle
        // between them with a small allowance.
        EXPECT_LT(Rotation::Angle(arm.LocalRotation(), Rotation::Euler({0, c.yawDegrees, 0})), 0.01f)
            << "weight " << c.weight;
        EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(0), c.frown) << "weight " << c.weight;
        // Several expected coordinates are 0, where EXPECT_FLOAT_EQ leaves next to no room because
        // its tolerance shrinks with the value. A fixed tolerance suits them better.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hand.LocalPosition()[axis], c.hand[axis], 1e-5f) << "weight " << c.weight;
        }
    }

    // The setter limits what it stores, so reading the weight gives 1 and not the 3 that was
    // passed.
    animator.SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f) << "clamped";
    animator.SetLayerWeight(0, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f) << "the base layer always counts fully";
}

TEST_F(AnimatorTest, UnknownNamesAndMismatchedTypesWarnOnceEach) {
    // Has to exist before Build, because the warning about the missing clip comes while the scene
    // is loaded.
    LogCapture log;
    Build(GirlScene(R"({
        "controller": {"parameters": [{"name": "Walk", "type": "Bool", "defaultBool": true}],
                       "layers": [{"states": [{"name": "Loop", "clip": "Loop"}, {"name": "Ghost", "clip": "Missing"}]}]},
        "clips": [{"name": "Loop", "length": 0.5, "loop": true, "events": [{"time": 0.25, "method": "Nobody"}]}]})"));
    Animator& animator = AnimatorOf("/Girl");
    // Makes every faulty call twice. The expected list holds each message once, so the second
    // round must be silent.
    for (int i = 0; i < 2; ++i) {
        // Misspelt on purpose. Walk itself starts as true, so a call that slipped through to it
        // would show in the check after the loop.
        animator.SetBool("Wlak", false);
        // Reading an unknown parameter warns as well and gives 0.
        EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
        animator.SetFloat("Walk", 1.0f);
        animator.SetLayerWeight(4, 1.0f);
        animator.Play("Run");
    }
    // One second is two loops of the clip, so the event is due twice but may warn only once.
    // Events need frames to run, which puts its warning last in the list.
    Frames(4);
    EXPECT_TRUE(animator.GetBool("Walk")) << "nothing was changed by the faulty calls";
    // The order is that in which the faults first occur: loading, then the calls of the loop from
    // top to bottom, then the frames.
    const std::vector<std::string> expected = {
        "Animator on Girl: state 'Ghost' names clip 'Missing', which is not among its clips.",
        "Animator on Girl: parameter 'Wlak' does not exist.",
        "Animator on Girl: parameter 'Speed' does not exist.",
        "Animator on Girl: parameter 'Walk' is a Bool, not a Float.",
        "Animator on Girl: layer 4 does not exist.",
        "Animator on Girl: state 'Run' does not exist.",
        "Animator on Girl: event 'Nobody' reached no component with that method.",
    };
    std::vector<std::string> warnings;
    // Picks out the warnings, so that lines of other levels do not disturb the comparison.
    for (const platform::LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Warning) {
            warnings.push_back(line.message);
        }
    }
    EXPECT_EQ(warnings, expected);
}

// Each row holds one mistake at a different depth: in a parameter, in a condition of a transition
// and in a state.
TEST_F(AnimatorTest, AFaultInAnAuthoredControllerStopsTheLoadWithOneMessage) {
    struct Case {
        std::string controller;
        std::string message;
    };
    // Ends in a dot, because each message goes on with the path inside the controller, such as
    // layers[0].states[0].speed.
    const std::string at = "fixture.json: object /Girl, component Animator, field controller.";
    const Case cases[] = {
        {.controller = R"({"parameters": [{"name": "Walk", "type": "Boolean"}]})",
         .message = at + "parameters[0].type: expected one of Float, Int, Bool, Trigger (a "
                         "AnimatorController.ParameterType), "
                         "found the text 'Boolean'"},
        {.controller =
             R"({"layers": [{"transitions": [{"from": "any", "to": "B", "conditions": [{"mode": "Is"}]}]}]})",
         .message =
             at +
             "layers[0].transitions[0].conditions[0].mode: expected one of If, IfNot, Greater, Less, Equals, "
             "NotEqual (a AnimatorController.ConditionMode), found the text 'Is'"},
        {.controller = R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})",
         .message = at + "layers[0].states[0].speed: expected a number, found the text 'fast'"},
    };
    // The messages are compared whole, so they pin the path to the field, the values allowed there
    // and the text that was found.
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(GirlScene(R"({"controller": )" + c.controller + "}")), c.message);
    }
}

// Follows one clip of 1 second and 4 units through an automatic start, a stop halfway, a restart
// and its natural end.
TEST_F(AnimatorTest, SimpleAnimationPlaysOnEnableStopsWhereItIsAndEndsByItself) {
    Build(ClothScene(
        R"({"type": "SimpleAnimation", "fields": {"clip": {"name": "Snip", "length": 1, "tracks": [)" +
        MoveTrack(1, 4) + R"(], "events": [{"time": 1, "method": "Done"}]}}})"));
    SimpleAnimation& animation = *Object("/Cloth").GetComponent<SimpleAnimation>();
    // True before any frame has run, and with no playAutomatically in the scene text, so playing
    // on its own is the default.
    EXPECT_TRUE(animation.IsPlaying()) << "playAutomatically";
    Frames(2);
    EXPECT_FLOAT_EQ(Z("/Cloth"), 2.0f);

    // Stops at 0.5 seconds. The four frames after it move game time on to 1.5 but not the clip, so
    // the event at its end stays out.
    animation.Stop();
    Frames(4);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(Z("/Cloth"), 2.0f) << "the pose stays where it stopped";
    EXPECT_TRUE(RecorderOf("/Cloth").calls.empty());

    // One frame after the restart z is 1, a quarter of the way. Had the clip gone on from where it
    // stopped, z would be 3.
    animation.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(Z("/Cloth"), 1.0f) << "Play starts over";
    // The clip reaches its end at a game time of 2.5: 0.5 before the stop, 1 while stopped and 1
    // since the restart. IsPlaying is false as soon as that frame is over.
    Frames(3);
    EXPECT_FALSE(animation.IsPlaying()) << "a clip that does not loop ends by itself";
    EXPECT_FLOAT_EQ(Z("/Cloth"), 4.0f);
    Frames(4);
    EXPECT_EQ(RecorderOf("/Cloth").calls, (Calls{"Done@2.5"}));
}

// The counterpart of the test above: with the automatic start switched off, the component must
// leave the object alone.
TEST_F(AnimatorTest, SimpleAnimationWithoutPlayAutomaticallyWaitsForPlay) {
    Build(ClothScene(R"({"type": "SimpleAnimation", "fields": {"playAutomatically": false,
        "clip": {"name": "Snip", "length": 1, "tracks": [)" +
                     MoveTrack(1, 4) + "]}}}"));
    // The clip moves between 0 and 4, so a z of 9 can not come from it. Even writing the clip's
    // first pose would be noticed.
    Object("/Cloth").GetTransform().SetLocalPosition({0, 0, 9});
    Frames(2);
    EXPECT_FALSE(Object("/Cloth").GetComponent<SimpleAnimation>()->IsPlaying());
    EXPECT_FLOAT_EQ(Z("/Cloth"), 9.0f);
}

} // namespace
