// Tests of AnimationClip: keyframe interpolation, tracks on the object, on a child path and on blend
// shapes, which events a stretch of playback reaches (with loops), and clips read from scene files,
// with the loader's message for each kind of bad value.
#include "platform/animation/AnimationClip.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Rotation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "support/ExpectNear.h"
#include "support/SceneText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::AnimationClip;
using platform::Engine;
using platform::GameObject;
using platform::Rotation;
using platform::Scene;
using platform::SkinnedMesh;
using Property = platform::AnimationClip::Property;
using testing_support::ExpectNear;

namespace {

// Leaves blendShape at its default, so a test that drives a particular shape sets the index on the
// returned track.
AnimationClip::Track TrackOf(Property property, std::vector<AnimationClip::Keyframe> keyframes,
                             std::string path = "") {
    AnimationClip::Track track;
    track.path = std::move(path);
    track.property = property;
    track.keyframes = std::move(keyframes);
    return track;
}

// Each test gets its own engine, so objects created in one test never show up in another.
class AnimationClipTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared after `engine`: members are initialised in declaration order and this
    // reference comes from it.
    Scene& scene = engine.ActiveScene();

    // Runs once per suite, and ClipFileTest inherits it, so a run of both suites registers the
    // types twice in one process.
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }
};

TEST_F(AnimationClipTest, KeyframesInterpolateLinearlyAndHoldOutsideTheirSpan) {
    // Written out of order on purpose: SortByTime puts them right. Two keys at t = 3 make a jump.
    AnimationClip clip;
    clip.tracks.push_back(TrackOf(
        Property::LocalPosition,
        {{1.0f, {2, 4, -2}}, {0.0f, {0, 0, 0}}, {3.0f, {2, 0, 6}}, {3.0f, {-8, 0, 0}}, {4.0f, {-4, 0, 0}}}));
    // The two keys at t = 3 have to keep the order they were written in. Were they swapped, the
    // segment from t = 1 would head for (-8,0,0), and t = 2 would give (-3,2,-1) instead of
    // (2,2,2).
    clip.SortByTime();
    struct Case {
        float time;
        glm::vec3 expected;
    };
    // Each expectation is the share of the segment covered, applied per component. At t = 2.5 that
    // is (2.5 - 1) / (3 - 1) = 0.75, so y goes from 4 towards 0 and reaches 1, and z goes from -2
    // towards 6 and reaches 4.
    const Case cases[] = {
        {.time = -1.0f, .expected = {0, 0, 0}},        // before the first key: the first value
        {.time = 0.0f, .expected = {0, 0, 0}},         // on a key
        {.time = 0.25f, .expected = {0.5f, 1, -0.5f}}, // a quarter of the way from (0,0,0) to (2,4,-2)
        {.time = 1.0f, .expected = {2, 4, -2}},        // on the second key
        {.time = 2.0f, .expected = {2, 2, 2}},         // half-way from (2,4,-2) to (2,0,6)
        {.time = 2.5f, .expected = {2, 1, 4}},         // three quarters of the way
        {.time = 3.0f, .expected = {-8, 0, 0}},        // on a jump: the later of the two keys
        {.time = 3.5f, .expected = {-6, 0, 0}},        // half-way from the jump's second key to (-4,0,0)
        {.time = 9.0f, .expected = {-4, 0, 0}},        // after the last key: the last value
    };
    for (const Case& c : cases) {
        ExpectNear(clip.tracks[0].Evaluate(c.time), c.expected, 1e-4f, "t = " + std::to_string(c.time));
    }
}

TEST_F(AnimationClipTest, SamplingMovesTheChildThePathNamesAndRotatesPerEulerAxis) {
    GameObject& girl = scene.CreateObject("Girl");
    GameObject& arm = scene.CreateObject("Arm", girl);
    GameObject& hand = scene.CreateObject("Hand", arm);
    // A position away from the origin, so that a Sample which reset properties without a track
    // would be noticed below.
    girl.GetTransform().SetLocalPosition({5, 5, 5});

    AnimationClip clip;
    clip.length = 1.0f;
    // Paths start below the object handed to Sample, so "Girl" itself is not part of them.
    clip.tracks.push_back(TrackOf(Property::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 2, 0}}}, "Arm/Hand"));
    // 270 degrees of yaw: per axis it passes 135 at half-way, where the short way round would be at -45.
    clip.tracks.push_back(TrackOf(Property::LocalRotation, {{0, {0, 0, 0}}, {1, {0, 270, 0}}}, "Arm"));
    clip.tracks.push_back(TrackOf(Property::LocalScale, {{0, {1, 1, 1}}, {1, {3, 3, 3}}}));

    // Sample returns the tracks that found no target; an empty result means all three paths were
    // resolved.
    const auto missing = clip.Sample(girl.GetTransform(), 0.5f);
    EXPECT_TRUE(missing.empty());
    ExpectNear(hand.GetTransform().LocalPosition(), {0, 1, 0}, 1e-4f, "the hand, through the path Arm/Hand");
    // Compares the rotations by the angle between them rather than by Euler numbers, as several
    // Euler triples can describe one rotation. The short way round would end at -45, a full 180
    // degrees from the expected 135.
    EXPECT_LT(Rotation::Angle(arm.GetTransform().LocalRotation(), Rotation::Euler({0, 135, 0})), 0.01f);
    ExpectNear(girl.GetTransform().LocalScale(), {2, 2, 2}, 1e-4f,
               "the object itself, through the empty path");
    ExpectNear(girl.GetTransform().LocalPosition(), {5, 5, 5}, 1e-4f, "a property no track names");
    ExpectNear(arm.GetTransform().LocalPosition(), {0, 0, 0}, 1e-4f, "the parent on the path");
}

TEST_F(AnimationClipTest, BlendShapeTracksDriveTheTargetsSkinnedMeshWithoutClamping) {
    GameObject& girl = scene.CreateObject("Girl");
    GameObject& face = scene.CreateObject("Face", girl);
    SkinnedMesh& mesh = face.AddComponent<SkinnedMesh>();
    GameObject& bare = scene.CreateObject("Bare", girl);
    (void)bare;

    AnimationClip clip;
    clip.length = 2.0f;
    // A weight is a single number, but keyframes hold a vec3, so it is repeated in all three
    // components.
    AnimationClip::Track frown =
        TrackOf(Property::BlendShape, {{0, glm::vec3(0)}, {2, glm::vec3(150)}}, "Face");
    frown.blendShape = 2;
    AnimationClip::Track nowhere = TrackOf(Property::BlendShape, {{0, glm::vec3(10)}}, "Bare");
    AnimationClip::Track lost = TrackOf(Property::LocalPosition, {{0, glm::vec3(1)}}, "Leg");
    // The order matters to the checks below: the tracks without a target are expected back in the
    // order they stand here, "Bare" before "Leg".
    clip.tracks = {frown, nowhere, lost};

    auto missing = clip.Sample(girl.GetTransform(), 1.0f);
    // Half-way through the two seconds from 0 to 150. The two tracks that fail must not keep this
    // one from being applied.
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(2), 75.0f);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 0.0f) << "only the track's own shape moves";
    ASSERT_EQ(missing.size(), 2u) << "a target without a SkinnedMesh and a path to nothing";
    EXPECT_EQ(missing[0]->path, "Bare");
    EXPECT_EQ(missing[1]->path, "Leg");

    // The end of the clip is where clamping would show: a weight limited to 100 would read 100
    // here, while the 75 above would pass either way.
    clip.Sample(girl.GetTransform(), 2.0f);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(2), 150.0f);
}

// ClipTime maps time elapsed since playback began to a time within the clip. Without a loop it is
// limited to 0 and the length, so -1 gives 0 and 7 gives 2. With a loop whole lengths are taken
// off: 7 - 3 * 2 = 1.
TEST_F(AnimationClipTest, ClipTimeWrapsALoopAndHoldsTheEndOtherwise) {
    AnimationClip clip;
    clip.length = 2.0f;
    struct Case {
        bool loop;
        double elapsed;
        float expected;
    };
    const Case cases[] = {
        {.loop = false, .elapsed = 0.5, .expected = 0.5f}, {.loop = false, .elapsed = 2.0, .expected = 2.0f},
        {.loop = false, .elapsed = 7.0, .expected = 2.0f}, {.loop = false, .elapsed = -1.0, .expected = 0.0f},
        {.loop = true, .elapsed = 0.5, .expected = 0.5f},  {.loop = true, .elapsed = 2.5, .expected = 0.5f},
        {.loop = true, .elapsed = 7.0, .expected = 1.0f},
    };
    for (const Case& c : cases) {
        clip.loop = c.loop;
        EXPECT_FLOAT_EQ(clip.ClipTime(c.elapsed), c.expected)
            << "loop " << c.loop << ", elapsed " << c.elapsed;
    }
    // Wrapping by a length of 0 has no result, so Loops has to answer false even though the loop
    // flag is set.
    clip.length = 0.0f;
    clip.loop = true;
    EXPECT_FALSE(clip.Loops()) << "a clip of no length can not loop";
}

// CollectEvents covers the stretch after `from` up to and including `to`, so consecutive steps
// neither repeat nor skip an event on their shared boundary. includeFrom adds the start itself,
// which only the first step of playback needs.
TEST_F(AnimationClipTest, EventsAreReachedOncePerRunInTimeOrder) {
    AnimationClip clip;
    clip.length = 1.0f;
    // Out of order, and one past the end, which is held at the end.
    clip.events = {{0.5f, "Middle", std::nullopt},
                   {1.0f, "End", std::nullopt},
                   {0.0f, "Start", std::nullopt},
                   {4.0f, "Late", std::nullopt}};
    // SortByTime orders the events as well as the keyframes. "End" at 1 and "Late" at 4 both fire
    // at the end of the clip, and this order puts "End" first.
    clip.SortByTime();
    // Cases that leave out includeFrom or expected get false and an empty list, meaning that
    // nothing may fire.
    struct Case {
        bool loop;
        double from;
        double to;
        bool includeFrom = false;
        std::vector<std::string> expected = {};
    };
    // The times are elapsed playback time, so they may run past the length of 1. From 0.25 to 2.75
    // in a loop, Middle falls at 0.5, 1.5 and 2.5, while End, Late and the next Start fall
    // together at 1 and again at 2, which makes nine events.
    const Case cases[] = {
        // playback begins on the first event
        {.loop = false, .from = 0.0, .to = 0.25, .includeFrom = true, .expected = {"Start"}},
        {.loop = false, .from = 0.0, .to = 0.25}, // ...but one already played past it is not again
        {.loop = false, .from = 0.25, .to = 0.5, .expected = {"Middle"}}, // an event at the step's end counts
        {.loop = false, .from = 0.5, .to = 0.75}, // ...and not again at the next step's start
        // a hair short of the moment still reaches it
        {.loop = false, .from = 0.25, .to = 0.4999999, .expected = {"Middle"}},
        // the end, and what lies past it
        {.loop = false, .from = 0.75, .to = 1.5, .expected = {"End", "Late"}},
        {.loop = false, .from = 1.5, .to = 3.0}, // a finished clip fires nothing more
        // a loop ends, the next begins
        {.loop = true, .from = 0.75, .to = 1.25, .expected = {"End", "Late", "Start"}},
        {.loop = true,
         .from = 0.25,
         .to = 2.75,
         .expected = {"Middle", "End", "Late", "Start", "Middle", "End", "Late", "Start", "Middle"}},
        {.loop = true, .from = 0.0, .to = 0.0, .includeFrom = true, .expected = {"Start"}},
    };
    for (const Case& c : cases) {
        clip.loop = c.loop;
        // A fresh list for each case, since CollectEvents hands its result back through this
        // argument.
        std::vector<AnimationClip::Event> reached;
        clip.CollectEvents(c.from, c.to, c.includeFrom, reached);
        std::vector<std::string> names;
        names.reserve(reached.size());
        for (const auto& event : reached) {
            names.push_back(event.method);
        }
        EXPECT_EQ(names, c.expected) << "loop " << c.loop << ", " << c.from << " to " << c.to;
    }
}

// Runs clips through the scene loader instead of building them in code. Build loads a scene that
// is expected to be good into the fixture's engine; FaultOf returns the message for one that is
// expected to fail.
class ClipFileTest : public AnimationClipTest {
protected:
    // A scene whose /Dancer carries a SimpleAnimation with `clip` as its clip.
    static std::string WithClip(const std::string& clip) {
        // `clip` is pasted in as it is, so it must be a complete JSON object. The tail closes, in
        // order, the fields, the component, the component list, Dancer, the object list and the
        // scene; a change to the nesting here needs the same change there.
        return R"({"objects": [{"name": "Dancer", "children": [{"name": "Face"}],
                   "components": [{"type": "SimpleAnimation", "fields": {"playAutomatically": false, "clip": )" +
               clip + "}}]}]}";
    }
    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "fixture.json", text); }
    std::string FaultOf(const std::string& text) {
        return testing_support::SceneFaultOf(engine, "fixture.json", text);
    }
};

TEST_F(ClipFileTest, AClipIsReadWithEveryKindOfTrackKeyframeAndEvent) {
    // The second track leaves out its path and the three events cover an argument that is absent,
    // a number and null, so defaults are tested along with the values given.
    Build(WithClip(R"({"name": "Tear", "length": 2.5, "loop": true,
        "tracks": [{"path": "Face", "property": "BlendShape", "blendShape": 1,
                    "keyframes": [{"time": 0, "value": 0}, {"time": 2.5, "value": 100}]},
                   {"property": "LocalRotation", "keyframes": [{"time": 1, "value": [0, 90, 0]}]}],
        "events": [{"time": 1.5, "method": "TearCloth"}, {"time": 2, "method": "Adjust", "argument": 3},
                   {"time": 2.25, "method": "Kick", "argument": null}]})"));
    const auto* animation =
        engine.ActiveScene().FindPath("/Dancer")->GetComponent<platform::SimpleAnimation>();
    // An ASSERT, because the clip is read through this pointer next; the size checks below are
    // ASSERTs for the same reason, as indexing follows them.
    ASSERT_NE(animation, nullptr);
    const AnimationClip& clip = animation->clip;
    EXPECT_EQ(clip.name, "Tear");
    EXPECT_FLOAT_EQ(clip.length, 2.5f);
    EXPECT_TRUE(clip.loop);
    ASSERT_EQ(clip.tracks.size(), 2u);
    EXPECT_EQ(clip.tracks[0].path, "Face");
    EXPECT_EQ(clip.tracks[0].property, Property::BlendShape);
    EXPECT_EQ(clip.tracks[0].blendShape, 1);
    ASSERT_EQ(clip.tracks[0].keyframes.size(), 2u);
    EXPECT_FLOAT_EQ(clip.tracks[0].keyframes[1].time, 2.5f);
    EXPECT_EQ(clip.tracks[0].keyframes[1].value, glm::vec3(100)) << "one number stands for all three";
    // A track without a path gets the empty one, which stands for the animated object itself.
    EXPECT_EQ(clip.tracks[1].path, "");
    EXPECT_EQ(clip.tracks[1].property, Property::LocalRotation);
    EXPECT_EQ(clip.tracks[1].keyframes[0].value, glm::vec3(0, 90, 0));
    ASSERT_EQ(clip.events.size(), 3u);
    EXPECT_EQ(clip.events[0].method, "TearCloth");
    EXPECT_FLOAT_EQ(clip.events[0].time, 1.5f);
    EXPECT_FALSE(clip.events[0].argument.has_value());
    // Arguments are held as double, so the integer 3 in the file compares equal to 3.0.
    EXPECT_EQ(clip.events[1].argument, std::optional<double>(3.0));
    EXPECT_FALSE(clip.events[2].argument.has_value()) << "null means no argument";
}

// Messages are compared whole, so any rewording in the loader, or a new field in one of the lists
// it prints, has to be repeated here.
TEST_F(ClipFileTest, EachBadValueStopsTheLoadWithOneMessage) {
    struct Case {
        std::string clip;
        std::string message;
    };
    // The part all messages share: file, object path, component and field. Each case adds the way
    // down inside the clip, with indices counted from 0, so tracks[0].keyframes[1] is the second
    // keyframe of the first track.
    const std::string at = "fixture.json: object /Dancer, component SimpleAnimation, field clip.";
    // Some cases also fix which fault wins. The keyframe with "tim" lacks a time as well, yet the
    // unknown field is what gets reported. An empty method name has its own message, separate from
    // a missing one.
    const Case cases[] = {
        {.clip = R"({"length": "long"})", .message = at + "length: expected a number, found the text 'long'"},
        {.clip = R"({"tracks": [{"property": "Position"}]})",
         .message =
             at +
             "tracks[0].property: expected one of LocalPosition, LocalRotation, LocalScale, BlendShape (a "
             "AnimationClip.Property), found the text 'Position'"},
        {.clip = R"({"tracks": [{"keyframes": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]}]})",
         .message =
             at +
             "tracks[0].keyframes[1].value: expected a number or an array of 3 numbers, found an array of 2 "
             "values"},
        {.clip = R"({"tracks": [{"keyframes": [{"time": 0}]}]})",
         .message =
             at + "tracks[0].keyframes[0]: expected a keyframe with time and value, found one without value"},
        {.clip = R"({"tracks": [{"keyframes": [{"tim": 0, "value": 1}]}]})",
         .message =
             at +
             "tracks[0].keyframes[0]: expected a field of AnimationClip.Keyframe (time, value), found 'tim'"},
        {.clip = R"({"tracks": [{"paht": "Face"}]})",
         .message =
             at +
             "tracks[0]: expected a field of AnimationClip.Track (path, property, blendShape, keyframes), "
             "found 'paht'"},
        {.clip = R"({"events": [{"time": 1}]})",
         .message = at + "events[0]: expected an event with time and method, found one without method"},
        {.clip = R"({"events": [{"time": 1, "method": "Kick", "argument": "two"}]})",
         .message = at + "events[0].argument: expected a number or null, found the text 'two'"},
        {.clip = R"({"events": [{"time": 1, "method": ""}]})",
         .message = at + "events[0].method: expected a method name, found an empty text"},
    };
    // All cases load into the same engine one after another, so a load that stops with a fault
    // must leave the engine able to take the next.
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(WithClip(c.clip)), c.message) << c.clip;
    }
}

} // namespace
