// Tests of the frame order: every kind of callback within one frame comes in the order Engine.cpp gives,
// what an Update asks of an animation player counts in that frame wherever the asking object sits in the
// scene, and the engine-driven passes step only what Update would reach.
#include "platform/animation/Animator.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/input/Input.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"
#include "support/SceneText.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Animator;
using platform::Engine;
using platform::GameObject;
using platform::SimpleAnimation;

namespace {

using Calls = std::vector<std::string>;

// One fixed step a frame: the fixed step is 0.02 s.
constexpr float kFrame = 0.02f;

// Writes each callback it gets, and each animation event it receives, as "Object.Callback".
class Witness : public platform::Component {
public:
    // One list is shared by the witnesses, the store and the lambdas in the tests, so the order of
    // its entries is the order across all of them. Being static, it outlives an engine that
    // closes, and it also carries over from one test to the next unless it is cleared.
    static inline Calls calls;
    // Run during Update and OnDestroy, after recording them.
    std::function<void()> onUpdate;
    // A function set here can still run while the fixture's engine is torn down, after the test
    // body's locals are gone. It may therefore capture by reference only what lives as long as the
    // engine's scene, such as the engine's store.
    std::function<void()> onDestroy;

    // The clips call these two by name through their events. Beat belongs to the animators and
    // Chime to kChimeAnimation, so in a scene with both kinds of player the recorded name tells
    // which one fired.
    void Beat() { Record("Beat"); }
    void Chime() { Record("Chime"); }

    // The strings given here are the ones the clips' "method" entries use, so a rename must be
    // made in the JSON as well.
    static void Describe(platform::TypeBuilder<Witness>& type) {
        type.Method<&Witness::Beat>("Beat").Method<&Witness::Chime>("Chime");
    }

protected:
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        // Recorded before the hook runs, so whatever the hook causes at once stands after this
        // entry in the list.
        Record("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnPointerDown(const platform::PointerEvent&) override { Record("OnPointerDown"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override {
        // As in Update, the entry comes first: a value the hook writes to the store is committed
        // after "Doomed.OnDestroy" has been recorded.
        Record("OnDestroy");
        if (onDestroy) {
            onDestroy();
        }
    }

private:
    // Object names are all that tells two witnesses apart: the one on Target records
    // "Target.Update" for its Update.
    void Record(const char* what) { calls.push_back(GetGameObject().Name() + "." + what); }
};

// A store that writes each commit it is handed among the callbacks, as "commit key=value ...".
class CommitWitness : public platform::MemoryKeyValueStore {
protected:
    // The line follows the iteration order of the values, and the test that reads it expects
    // "LevelCounter" and "SewingState" before "attempts", which is byte order with capitals first.
    // Only ints may be stored through this class, because std::get<int> throws on a value of
    // another type.
    bool WriteAll(const Values& values, std::string& error) override {
        std::string line = "commit";
        for (const auto& [key, value] : values) {
            line += " " + key + "=" + std::to_string(std::get<int>(value));
        }
        // Noted before the base class writes, so the attempt is in the list whatever the write
        // returns.
        Witness::calls.push_back(line);
        return MemoryKeyValueStore::WriteAll(values, error);
    }
};

// Google Test makes a new fixture, and so a new engine, for each test. The list of calls is static
// and does not start afresh with it, which is why SetUp clears it.
class FrameOrderTest : public ::testing::Test {
protected:
    Engine engine;

    // Runs before the first test of a suite. The two parameterised fixtures below inherit it, so
    // in a full run the same registrations are made again for their suites. They must come before
    // Build, since scene text names component types by these strings.
    static void SetUpTestSuite() {
        platform::RegisterEngineTypes();
        platform::RegisterType<Witness>("FrameOrderTest.Witness");
    }
    void SetUp() override { Witness::calls.clear(); }

    // Takes the objects as a comma-separated list without the enclosing brackets, which are added
    // here.
    void Build(const std::string& objects) {
        testing_support::LoadSceneText(engine, "fixture.json", R"({"objects": [)" + objects + "]}");
    }
    GameObject& Object(const std::string& path) {
        GameObject* object = engine.ActiveScene().FindPath(path);
        // A mistyped path, or an object already gone, ends the test with the path in the message
        // instead of a null dereference.
        if (object == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }
    // The object must carry a Witness, as the result of GetComponent is dereferenced without a
    // check.
    Witness& WitnessOf(const std::string& path) { return *Object(path).GetComponent<Witness>(); }
};

// These strings are built at start-up in the order they stand in the file. kOneFrameScene is
// joined from this one and the two players below, so it has to stay after them.
const std::string kWitness = R"({"type": "FrameOrderTest.Witness"})";

// Idle until the trigger "Go", then a state whose clip calls Beat as it starts.
const std::string kDancerAnimator = R"({"type": "Animator", "fields": {
    "controller": {"parameters": [{"name": "Go", "type": "Trigger"}],
                   "layers": [{"states": [{"name": "Idle"}, {"name": "Going", "clip": "Going"}],
                               "transitions": [{"from": "Idle", "to": "Going",
                                                "conditions": [{"mode": "If", "parameter": "Go"}]}]}]},
    "clips": [{"name": "Going", "length": 1, "events": [{"time": 0, "method": "Beat"}]}]}})";

// A clip that calls Chime as it starts, played only when asked.
const std::string kChimeAnimation = R"({"type": "SimpleAnimation", "fields": {"playAutomatically": false,
    "clip": {"name": "Ring", "length": 1, "events": [{"time": 0, "method": "Chime"}]}}})";

// Chimer (a simple animation) comes before Target (an animator under the camera's gaze) and Doomed.
const std::string kOneFrameScene =
    R"({"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
       {"name": "Chimer", "components": [)" +
    kChimeAnimation + ", " + kWitness + R"(]},
       {"name": "Target", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}, )" +
    kWitness + ", " + kDancerAnimator + R"(]},
       {"name": "Doomed", "components": [)" +
    kWitness + "]}";

// The comparison at the end is of the whole list, so an extra or missing callback fails the test
// just as a misplaced one does. Camera carries no Witness and leaves no entries.
TEST_F(FrameOrderTest, EveryKindOfCallbackOfOneFrameComesInTheFrameOrder) {
    Build(kOneFrameScene);
    // Uses up the Start of the objects built above, so the only Start in the measured frame is
    // that of Late.
    engine.Frame(kFrame);
    // Target's Update asks both players for their events and destroys Doomed.
    WitnessOf("/Target").onUpdate = [this] {
        // The trigger is only set here. The Idle to Going transition is taken when the animators
        // are stepped, which is why "Target.Beat" stands after "Late.Update" and not straight
        // after "Target.Update".
        Object("/Target").GetComponent<Animator>()->SetTrigger("Go");
        Object("/Chimer").GetComponent<SimpleAnimation>()->Play();
        // Destroying only marks Doomed: its OnDisable and OnDestroy come at the end of the frame.
        // It is listed after Target, so its turn for Update has not come yet and is skipped, while
        // its FixedUpdate has already run.
        Object("/Doomed").Destroy();
    };
    // Made between frames, so each is due in the next one.
    engine.ActiveScene().CreateObject("Late").AddComponent<Witness>();
    // This is the centre of the default 1080 x 1920 screen. Target sits on the camera's axis at z
    // = 5 and has a box collider, so the press lands on it.
    engine.GetInput().Press({540.0f, 960.0f});
    // A delay of zero still waits for its place in the next frame, after both animation passes,
    // instead of running here.
    platform::DelayedCall::After(0.0f, [] { Witness::calls.push_back("delayed call"); });
    // The duration equals one frame, so the first update already reaches the end value and
    // completion follows in the same frame. std::to_string prints that 1.0 as "1.000000".
    platform::Tween::Value(Object("/Target"), 0.0f, 1.0f, kFrame, [](float value) {
        Witness::calls.push_back("tween update " + std::to_string(value));
    }).OnComplete([] { Witness::calls.push_back("tween complete"); });
    // Drops the entries of the first frame, so the list starts with the frame under test.
    Witness::calls.clear();

    engine.Frame(kFrame);

    EXPECT_EQ(Witness::calls, (Calls{
                                  "Late.Start",
                                  "Target.OnPointerDown",
                                  "Chimer.FixedUpdate",
                                  "Target.FixedUpdate",
                                  "Doomed.FixedUpdate",
                                  "Late.FixedUpdate",
                                  "Chimer.Update",
                                  "Target.Update",
                                  // Doomed is on its way out: no Update.
                                  "Late.Update",
                                  // Animators first, then simple animations, whatever the scene order.
                                  "Target.Beat",
                                  "Chimer.Chime",
                                  "delayed call",
                                  "tween update 1.000000",
                                  "tween complete",
                                  "Doomed.OnDisable",
                                  "Doomed.OnDestroy",
                              }));
}

// Whatever a frame writes, from Update to OnDestroy, reaches the backend as one commit once everything
// else in the frame is done; a frame that writes nothing commits nothing.
TEST_F(FrameOrderTest, TheStoreCommitsEverythingAFrameWroteOnceAtItsEnd) {
    engine.SetStore(std::make_unique<CommitWitness>());
    // Taken after SetStore, so the reference is to the CommitWitness the engine now owns and not
    // to whatever store it had before.
    platform::KeyValueStore& store = engine.GetStore();
    Build(kOneFrameScene);
    engine.Frame(kFrame);
    // Three stages of the frame write: this Update, the delayed call and Doomed's OnDestroy.
    // SewingState is written twice, 1 here and 3 in the delayed call, to show that a later write
    // replaces an earlier one before anything is committed.
    WitnessOf("/Target").onUpdate = [this, &store] {
        store.SetInt("attempts", 1);
        store.SetInt("SewingState", 1);
        Object("/Doomed").Destroy();
    };
    // OnDestroy is the last callback of the frame, so a commit made any earlier would lack
    // LevelCounter or need a second line.
    WitnessOf("/Doomed").onDestroy = [&store] { store.SetInt("LevelCounter", 2); };
    platform::DelayedCall::After(0.0f, [&store] { store.SetInt("SewingState", 3); });
    Witness::calls.clear();

    engine.Frame(kFrame);
    // The next line subtracts 2 from an unsigned size. With fewer than two entries that would wrap
    // round to a huge index, so the test has to stop here and not merely note a failure.
    ASSERT_GE(Witness::calls.size(), 2u);
    EXPECT_EQ(Witness::calls[Witness::calls.size() - 2], "Doomed.OnDestroy");
    // Traced: attempts is 1 from Update, SewingState goes from 1 to 3, and LevelCounter is 2 from
    // OnDestroy. The intermediate SewingState=1 does not show.
    EXPECT_EQ(Witness::calls.back(), "commit LevelCounter=2 SewingState=3 attempts=1");
    EXPECT_EQ(store.GetInt("SewingState"), 3);

    // With the hook gone, the delayed call already spent and Doomed destroyed, nothing writes in
    // the next frame.
    WitnessOf("/Target").onUpdate = nullptr;
    Witness::calls.clear();
    engine.Frame(kFrame);
    // Counts commit lines only, since the remaining witnesses still record their FixedUpdate and
    // Update in this frame.
    EXPECT_EQ(std::count_if(Witness::calls.begin(), Witness::calls.end(),
                            [](const std::string& call) { return call.starts_with("commit"); }),
              0);
}

// What the last unload writes (OnDestroy as the engine closes) is committed, not lost with the engine.
TEST_F(FrameOrderTest, WhatTheLastUnloadWritesIsCommittedAsTheEngineCloses) {
    {
        // A second engine beside the fixture's, in a block of its own, so that its destructor runs
        // before the list is checked. The store reference ends with it, which is why the check
        // reads the recorded calls and not the store.
        Engine closing;
        closing.SetStore(std::make_unique<CommitWitness>());
        platform::KeyValueStore& store = closing.GetStore();
        testing_support::LoadSceneText(closing, "closing.json",
                                       R"({"objects": [{"name": "Keeper", "components": [)" + kWitness +
                                           "]}]}");
        // Lets Keeper start, so that closing unloads an object that has been live for a frame.
        closing.Frame(kFrame);
        // This runs from inside the engine's destructor and writes through the reference, so the
        // scene has to be unloaded while the store still exists, and the commit has to follow the
        // unload.
        closing.ActiveScene().FindPath("/Keeper")->GetComponent<Witness>()->onDestroy = [&store] {
            store.SetInt("moneyCounter", 600);
        };
        // Cleared as the last step in the block, so whatever is recorded afterwards comes from
        // closing the engine.
        Witness::calls.clear();
    }
    EXPECT_EQ(Witness::calls, (Calls{"Keeper.OnDisable", "Keeper.OnDestroy", "commit moneyCounter=600"}));
}

// A player that was disabled and enabled again keeps its place: a pass goes in creation order, not in
// the order the players last woke.
TEST_F(FrameOrderTest, APassKeepsCreationOrderThroughDisablingAndEnablingAgain) {
    // Starts after the name and ends with the object's closing brace, so each object below is its
    // name followed by this text.
    const std::string dancer = R"(, "components": [)" + kDancerAnimator + ", " + kWitness + "]}";
    Build(R"({"name": "First")" + dancer + R"(, {"name": "Second")" + dancer + R"(, {"name": "Third")" +
          dancer);
    // All three animators must have started and be in Idle before they are switched off and on.
    engine.Frame(kFrame);
    // First is toggled through its component and Second through its object, to cover both ways of
    // sleeping. Third stays awake, so the order of last waking is Third, First, Second, which
    // differs from creation order.
    Object("/First").GetComponent<Animator>()->SetEnabled(false);
    Object("/Second").SetActive(false);
    Object("/First").GetComponent<Animator>()->SetEnabled(true);
    Object("/Second").SetActive(true);
    // The triggers are set in reverse, so an order taken from the requests would show as Third,
    // Second, First.
    for (const char* path : {"/Third", "/Second", "/First"}) {
        Object(path).GetComponent<Animator>()->SetTrigger("Go");
    }
    Witness::calls.clear();

    engine.Frame(kFrame);

    // Keeps only the animation events. The Update and FixedUpdate entries of the three witnesses
    // follow the scene order and would hide what is being compared.
    const Calls beats = [] {
        Calls found;
        std::copy_if(Witness::calls.begin(), Witness::calls.end(), std::back_inserter(found),
                     [](const std::string& call) { return call.ends_with(".Beat"); });
        return found;
    }();
    EXPECT_EQ(beats, (Calls{"First.Beat", "Second.Beat", "Third.Beat"}));
}

// Which kind of component plays the Dancer's clip. It also decides how the player is asked and
// which event is expected.
enum class Player { Animator, SimpleAnimation };
// Where the asking object is listed relative to the Dancer, and so whether its Update runs before
// or after the Dancer's.
enum class Asker { BeforePlayer, AfterPlayer };

struct AskCase {
    const char* name;
    Player player;
    Asker asker;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// AskCase. Failure messages then show the case's name instead of the bytes of the struct.
void PrintTo(const AskCase& c, std::ostream* out) {
    *out << c.name;
}

class SameFrameTest : public FrameOrderTest, public ::testing::WithParamInterface<AskCase> {};

// An object's third Update asks the Dancer for its event: a trigger for an animator, Play for a simple
// animation. Were the players stepped among the Updates, an asker after the Dancer would be heard a frame
// late.
TEST_P(SameFrameTest, WhatAnUpdateAsksOfAPlayerCountsInThatFrameWhereverTheAskerSits) {
    const AskCase& c = GetParam();
    const std::string player = c.player == Player::Animator ? kDancerAnimator : kChimeAnimation;
    const std::string dancer = R"({"name": "Dancer", "components": [)" + player + ", " + kWitness + "]}";
    const std::string asker = R"({"name": "Asker", "components": [)" + kWitness + "]}";
    // The two objects are the same in both cases and only their order in the scene text differs.
    Build(c.asker == Asker::BeforePlayer ? asker + ", " + dancer : dancer + ", " + asker);
    int updates = 0;
    WitnessOf("/Asker").onUpdate = [&] {
        // Asking in the third Update leaves two quiet frames first, so an event that came without
        // being asked for would show as frame 1 or 2.
        if (++updates != 3) {
            return;
        }
        if (c.player == Player::Animator) {
            Object("/Dancer").GetComponent<Animator>()->SetTrigger("Go");
        } else {
            Object("/Dancer").GetComponent<SimpleAnimation>()->Play();
        }
    };
    // Must match the method named in the clip chosen above: Beat for the animator, Chime for the
    // simple animation.
    const std::string event = c.player == Player::Animator ? "Dancer.Beat" : "Dancer.Chime";

    int eventFrame = 0;
    int stateFrame = 0;
    // Runs on for three frames after the request, so an event that comes late is reported with its
    // actual frame number and not as 0.
    for (int frame = 1; frame <= 6; ++frame) {
        engine.Frame(kFrame);
        const bool heard =
            std::find(Witness::calls.begin(), Witness::calls.end(), event) != Witness::calls.end();
        // The list is not cleared between frames, so heard stays true once the event is in it. The
        // check for 0 keeps the first frame.
        if (heard && eventFrame == 0) {
            eventFrame = frame;
        }
        // A second sign besides the event. For the simple animation a time above 0 means that the
        // clip was moved forward in that frame and not merely started.
        const bool changed = c.player == Player::Animator
                                 ? Object("/Dancer").GetComponent<Animator>()->CurrentStateName() == "Going"
                                 : Object("/Dancer").GetComponent<SimpleAnimation>()->PlaybackTime() > 0.0;
        if (changed && stateFrame == 0) {
            stateFrame = frame;
        }
    }
    EXPECT_EQ(eventFrame, 3);
    EXPECT_EQ(stateFrame, 3);
}

// The last argument takes the test names from the cases. Google Test wants them unique and made of
// letters, digits and underscores, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Orders, SameFrameTest,
    ::testing::Values(
        AskCase{.name = "AnimatorAskedFromBefore", .player = Player::Animator, .asker = Asker::BeforePlayer},
        AskCase{.name = "AnimatorAskedFromAfter", .player = Player::Animator, .asker = Asker::AfterPlayer},
        AskCase{.name = "SimpleAnimationAskedFromBefore",
                .player = Player::SimpleAnimation,
                .asker = Asker::BeforePlayer},
        AskCase{.name = "SimpleAnimationAskedFromAfter",
                .player = Player::SimpleAnimation,
                .asker = Asker::AfterPlayer}),
    [](const auto& info) { return std::string(info.param.name); });

// What the Asker (after the Dancer in the scene) does to the Dancer in its second Update.
enum class Action { Nothing, ActivateObject, DisablePlayer, DeactivateObject, DestroyPlayer, DestroyObject };

// One action against one kind of player. Both kinds are given the same six actions and expect the
// same frames.
struct PassCase {
    const char* name;
    Player player;
    Action action;
    // The frame whose pass first fires the Dancer's event (due 0.03 s into its clip); 0 for never.
    int eventFrame;
};

void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.name;
}

class PassReachTest : public FrameOrderTest, public ::testing::WithParamInterface<PassCase> {};

// A pass steps what Update would reach: a player woken during Update waits for its Start in the next
// frame, and one disabled, deactivated or destroyed during Update is not stepped in that frame's pass.
TEST_P(PassReachTest, APassStepsOnlyStartedLivePlayersThatAreNotOnTheirWayOut) {
    const PassCase& c = GetParam();
    // Due at 0.03 s because no whole number of 0.02 s steps lands on it: the clip stands at 0.02
    // after one step and at 0.04 after two, so the event fires in the second pass that steps the
    // player.
    const std::string clip = R"({"name": "Sway", "length": 1, "events": [{"time": 0.03, "method": "Beat"}]})";
    const std::string player =
        c.player == Player::Animator
            ? R"({"type": "Animator", "fields": {"controller": {"layers": [{"states": [{"name": "Sway", "clip": "Sway"}]}]},
                 "clips": [)" +
                  clip + "]}}"
            : R"({"type": "SimpleAnimation", "fields": {"clip": )" + clip + "}}";
    // Only the case that wakes the Dancer starts with it inactive.
    const std::string active = c.action == Action::ActivateObject ? "false" : "true";
    Build(R"({"name": "Dancer", "active": )" + active + R"(, "components": [)" + player + ", " + kWitness +
          R"(]}, {"name": "Asker", "components": [)" + kWitness + "]}");
    GameObject& dancer = Object("/Dancer");
    // SetEnabled and Destroy are called through the common base, so the switch below need not know
    // the kind of player. The cast on one branch gives the conditional expression its type, as the
    // two components are unrelated classes otherwise.
    platform::Component& dancerPlayer =
        c.player == Player::Animator ? static_cast<platform::Component&>(*dancer.GetComponent<Animator>())
                                     : *dancer.GetComponent<SimpleAnimation>();
    int updates = 0;
    WitnessOf("/Asker").onUpdate = [&] {
        // The action runs once, in frame 2, just before the pass in which an undisturbed player
        // would fire. Later Updates return here, so the references to the Dancer and its player
        // are not used after either has been destroyed.
        if (++updates != 2) {
            return;
        }
        switch (c.action) {
        case Action::Nothing:
            break;
        case Action::ActivateObject:
            dancer.SetActive(true);
            break;
        case Action::DisablePlayer:
            // The Dancer's Witness stays enabled and could still receive Beat, so silence in this
            // case means that the player itself was not stepped.
            dancerPlayer.SetEnabled(false);
            break;
        case Action::DeactivateObject:
            dancer.SetActive(false);
            break;
        case Action::DestroyPlayer:
            dancerPlayer.Destroy();
            break;
        case Action::DestroyObject:
            dancer.Destroy();
            break;
        }
    };

    int eventFrame = 0;
    // Stops at the first frame that brings the event. If all six pass without it, eventFrame stays
    // 0, which is the value the cases use for never.
    for (int frame = 1; frame <= 6 && eventFrame == 0; ++frame) {
        Witness::calls.clear();
        engine.Frame(kFrame);
        if (std::find(Witness::calls.begin(), Witness::calls.end(), "Dancer.Beat") != Witness::calls.end()) {
            eventFrame = frame;
        }
    }
    EXPECT_EQ(eventFrame, c.eventFrame);
}

// Left alone, the player is stepped in frames 1 and 2 and fires in 2. Woken in the Update of frame
// 2, it misses that pass, starts in frame 3 with the clip at 0.02, and fires in frame 4 at 0.04.
// The other actions stop it in frame 2 with the clip still at 0.02, short of the event.
INSTANTIATE_TEST_SUITE_P(Actions, PassReachTest,
                         ::testing::Values(PassCase{.name = "AnimatorLeftAlone",
                                                    .player = Player::Animator,
                                                    .action = Action::Nothing,
                                                    .eventFrame = 2},
                                           PassCase{.name = "AnimatorWokenInUpdate",
                                                    .player = Player::Animator,
                                                    .action = Action::ActivateObject,
                                                    .eventFrame = 4},
                                           PassCase{.name = "AnimatorDisabledInUpdate",
                                                    .player = Player::Animator,
                                                    .action = Action::DisablePlayer,
                                                    .eventFrame = 0},
                                           PassCase{.name = "AnimatorDeactivatedInUpdate",
                                                    .player = Player::Animator,
                                                    .action = Action::DeactivateObject,
                                                    .eventFrame = 0},
                                           PassCase{.name = "AnimatorDestroyedInUpdate",
                                                    .player = Player::Animator,
                                                    .action = Action::DestroyPlayer,
                                                    .eventFrame = 0},
                                           PassCase{.name = "AnimatorsObjectDestroyedInUpdate",
                                                    .player = Player::Animator,
                                                    .action = Action::DestroyObject,
                                                    .eventFrame = 0},
                                           PassCase{.name = "SimpleAnimationLeftAlone",
                                                    .player = Player::SimpleAnimation,
                                                    .action = Action::Nothing,
                                                    .eventFrame = 2},
                                           PassCase{.name = "SimpleAnimationWokenInUpdate",
                                                    .player = Player::SimpleAnimation,
                                                    .action = Action::ActivateObject,
                                                    .eventFrame = 4},
                                           PassCase{.name = "SimpleAnimationDisabledInUpdate",
                                                    .player = Player::SimpleAnimation,
                                                    .action = Action::DisablePlayer,
                                                    .eventFrame = 0},
                                           PassCase{.name = "SimpleAnimationDeactivatedInUpdate",
                                                    .player = Player::SimpleAnimation,
                                                    .action = Action::DeactivateObject,
                                                    .eventFrame = 0},
                                           PassCase{.name = "SimpleAnimationDestroyedInUpdate",
                                                    .player = Player::SimpleAnimation,
                                                    .action = Action::DestroyPlayer,
                                                    .eventFrame = 0},
                                           PassCase{.name = "SimpleAnimationsObjectDestroyedInUpdate",
                                                    .player = Player::SimpleAnimation,
                                                    .action = Action::DestroyObject,
                                                    .eventFrame = 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
