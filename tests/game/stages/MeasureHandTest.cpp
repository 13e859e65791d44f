/*
 * Plays the tape measuring stage in fixed frames and checks the state after counted frames, so a
 * frame count such as 20 stands for 1 s on a timeline. A full run presses the handle and taps
 * notes 0, 1 and 2 in that order, for breadth, wrist and length. Each of the first two notes
 * starts a timeline that moves the camera and the handle and reopens the verdicts, so later
 * presses must wait and aim at the handle's new place. Loops over cases reload the scene for each
 * case but keep one store, so a stored value lasts until the test or the stage's start writes it
 * again.
 */
#include "game/core/GameKeys.h"
#include "game/stages/MeasureFixture.h"

#include "game/stages/InchReading.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "support/ExpectNear.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using testing_support::MeasureFixture;
using testing_support::Near;
using testing_support::Turned;

namespace {

// Occasion numbers as written to the store by Open(). The tests use them as the two branches of
// the stage: they differ in the raised expression weight (150 against 100), the camera poses, the
// height bounds and the side limits of the length verdict.
constexpr int kWedding = 0;
constexpr int kConference = 2;

// Adds helpers for the part of the stage after the breadth note, when the handle no longer stands
// at the fixture's fixed screen point.
class MeasureHandTest : public MeasureFixture {
protected:
    // Screen point of the handle as the camera sees it now.
    glm::vec2 HandleOnScreen() {
        // The z of the result is a depth, not a screen coordinate, so only x and y are passed on
        // to the pointer.
        const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(Handle().Position());
        return {screen.x, screen.y};
    }
    // The point is worked out before the press runs its two frames, so call this once the handle
    // has come to rest; otherwise the press can land where the handle was.
    void PressWhereHandleIs() { PressHandle(HandleOnScreen()); }
    // From a live tape: breadth note at once, wrist note 1 s later, then `after` seconds on.
    void ToLength(double after) {
        // Needs a live tape (2.75 s or later) and the handle still at the middle of the screen,
        // since this press uses the fixture's default point.
        PressHandle();
        Tap(0);
        // 20 frames are 1 s, by which time the handle has reached the wrist, the camera has
        // settled and the verdicts are open again.
        RunFrames(20);
        PressWhereHandleIs();
        Tap(1);
        // Rounding matters here: 0.05f is slightly above 0.05, so 2.1 / kFrame comes to about
        // 41.9999994, and a plain cast would run 41 frames instead of 42.
        RunFrames(static_cast<int>(std::lround(after / kFrame)));
    }
    // Ask straight after the tap: the stage's effects run for only 0.1 s, which is two frames.
    bool Emitting(const std::string& effect) { return Of<platform::ParticleEffect>(effect).IsEmitting(); }
};

// -- Readings -------------------------------------------------------------------------------------------

TEST(InchReadingTest, ReadingsAreRoundedHalfAwayAndWrittenWithTwoDigitsAndTheInchMark) {
    struct Case {
        float reading;
        std::string text;
    };
    // 32.5 tells the rounding rules apart, as rounding half to even would give 32. 0.4 keeps both
    // zeros, and 104.7 shows that two digits are a minimum width, not a limit.
    for (const Case& c : std::vector<Case>{{.reading = 9.6f, .text = "10''"},
                                           {.reading = 7.2f, .text = "07''"},
                                           {.reading = 35.0f, .text = "35''"},
                                           {.reading = 32.5f, .text = "33''"},
                                           {.reading = 9.5f, .text = "10''"},
                                           {.reading = 0.4f, .text = "00''"},
                                           {.reading = 104.7f, .text = "105''"}}) {
        EXPECT_EQ(InchReading::Text(c.reading), c.text) << c.reading;
    }
}

// Fixes the two formulas the drag tests rely on. Across(x, max, offset) is 40 - 10 * x / max -
// offset, so it falls as the pointer goes right; Along(x) is 40 + 10 * x / 0.46, with a sign that
// follows the handle's local x.
TEST(InchReadingTest, AcrossFallsTenInchesOverThePointerRangeAndAlongRisesTenPerHandleStep) {
    // 40 - 10 x 530 / 1060 = 35; the wrist's offset of 28 leaves 7.
    EXPECT_FLOAT_EQ(InchReading::Across(530.0f, 1060.0f, 0.0f), 35.0f);
    EXPECT_FLOAT_EQ(InchReading::Across(530.0f, 1060.0f, 28.0f), 7.0f);
    EXPECT_FLOAT_EQ(InchReading::Across(0.0f, 1060.0f, 0.0f), 40.0f);
    // 40 + 10 x 0.46 / 0.46 = 50; 40 - 10 x 0.23 / 0.46 = 35.
    EXPECT_FLOAT_EQ(InchReading::Along(0.46f), 50.0f);
    EXPECT_FLOAT_EQ(InchReading::Along(-0.23f), 35.0f);
}

TEST_F(MeasureHandTest, BreadthDragsFollowThePointerInsideTheBandAndReadInches) {
    // From 2.8 s the camera stands 5 units before the handle, which is the depth kUnitsPerPixel is
    // worked out for; an earlier start would break the expected positions.
    OpenLive();
    EXPECT_FLOAT_EQ(Hand().maxMeasure, 1060.0f) << "screen width 1080 - 20";
    // Pressing exactly on the handle leaves no gap between pointer and handle, so each drag below
    // can expect the handle right under the pointer.
    PressHandle();
    struct Case {
        float pointerX;
        bool moves = false;
        std::string text;
    };
    // Band: strictly between 20 and 1080 - 40 = 1040. Readings 40 - 10 x px / 1060.
    const std::vector<Case> cases = {
        {.pointerX = 530.0f, .moves = true, .text = "35''"},
        {.pointerX = 20.0f, .text = "35''"},
        {.pointerX = 1040.0f, .text = "35''"},
        {.pointerX = 21.0f, .moves = true, .text = "40''"},
        {.pointerX = 1039.0f, .moves = true, .text = "30''"},
        {.pointerX = 795.0f, .moves = true, .text = "33''"},
    };
    // Carried from case to case: a rejected pointer must leave the handle where the last accepted
    // one put it. The 20 and 1040 cases therefore still expect the place and the text of 530, and
    // the order of the cases matters.
    float expectedX = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointerX);
        DragTo({c.pointerX, kHandleY});
        if (c.moves) {
            // For 1039 this is 499 pixels at about 0.003007 units each, so x is about 1.5005.
            expectedX = (c.pointerX - kHandleX) * kUnitsPerPixel;
        }
        EXPECT_NEAR(Handle().Position().x, expectedX, 1e-4f);
        EXPECT_NEAR(Handle().Position().y, 2.65f, 1e-4f) << "only x follows";
        // The tape runs from its reel, at the parent's x of 0, to the handle on either side of it.
        EXPECT_NEAR(Of<platform::LineRenderer>("Tape").WorldLength(), std::abs(expectedX), 1e-4f);
        // The texture repeats in step with the tape's length, at 8/9 per unit, so the marks keep
        // their size while the tape is pulled out.
        EXPECT_NEAR(Of<platform::LineRenderer>("Tape").textureScale.x, std::abs(expectedX) * 8.0f / 9.0f,
                    1e-4f);
        EXPECT_EQ(Of<platform::Text>("MeasurePanel/Reading").text, c.text);
        EXPECT_EQ(Of<platform::Text>("Size0").text, c.text);
    }
}

TEST_F(MeasureHandTest, TheWristReadingIsLoweredByTheWristMeasure) {
    OpenLive();
    PressHandle();
    Tap(0);
    // The offset applies from the note itself, before any frame runs, so the first wrist reading
    // is already lowered.
    EXPECT_FLOAT_EQ(Hand().measureOffset, 28.0f);
    RunFrames(20);
    // The breadth note has moved both the handle and the camera, so the middle of the screen would
    // now miss the handle.
    PressWhereHandleIs();
    struct Case {
        float pointerX;
        std::string text;
    };
    // 40 - 10 x px / 1060 - 28: 7, 9.6, 7.2 and 9.
    for (const Case& c : std::vector<Case>{{.pointerX = 530.0f, .text = "07''"},
                                           {.pointerX = 254.4f, .text = "10''"},
                                           {.pointerX = 508.8f, .text = "07''"},
                                           {.pointerX = 318.0f, .text = "09''"}}) {
        SCOPED_TRACE(c.pointerX);
        // The height of 500 is arbitrary, since the wrist reading depends on the pointer's x
        // alone: 254.4 gives 40 - 2.4 - 28 = 9.6, shown as 10.
        DragTo({c.pointerX, 500.0f});
        EXPECT_EQ(Of<platform::Text>("MeasurePanel/Reading").text, c.text);
        EXPECT_EQ(Of<platform::Text>("Size1").text, c.text);
    }
}

TEST_F(MeasureHandTest, TheSizeLabelPulsesOnlyWhenTheShownTextChangesAndAlwaysFromScaleOne) {
    OpenLive();
    PressHandle();
    platform::GameObject& size = Stage("Size0");
    // The label's scale over a drag and the frames after it, in frames of 0.025 s: the punch swings three
    // times in its 0.3 s, so frames of 0.05 s would see it only where it passes through its rest.
    auto pulseAfterDragTo = [&](float pointerX) {
        // Moves the pointer without the fixture's DragTo, which would run a frame of 0.05 s and
        // upset the sampling.
        platform::Input::Main().MoveTo({pointerX, kHandleY});
        std::vector<float> scales;
        // One frame past the 0.3 s, which twelve frames of 0.025 s reach only up to rounding.
        for (int i = 0; i < 13; ++i) {
            engine.Frame(0.025f);
            scales.push_back(size.GetTransform().LocalScale().x);
        }
        return scales;
    };
    // The press frame already reads where the pointer is; its pulse settles before the ones measured.
    DragTo({100.0f, kHandleY});
    // 0.4 s, longer than the pulse of 0.3 s. The label shows 39 now, so the drag to 530, which
    // reads 35, is a change of text.
    RunFrames(8);
    const std::vector<float> first = pulseAfterDragTo(530.0f);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](float s) { return std::abs(s - 1.0f) > 0.05f; }))
        << "a new text pulses";
    // The finished pulse must be gone from the tween list, or the count of 0 after the next drag
    // would prove nothing.
    EXPECT_EQ(platform::Tween::CountOf(size), 0);
    EXPECT_NEAR(first.back(), 1.0f, 1e-4f) << "and ends at scale 1";

    DragTo({531.0f, kHandleY}); // 34.99 still shows 35
    EXPECT_EQ(platform::Tween::CountOf(size), 0) << "the same text does not pulse";

    DragTo({700.0f, kHandleY}); // 33.4
    engine.Frame(0.025f);
    // Makes sure a pulse is still running 0.075 s after it began; without that, the next
    // comparison would not test an interrupted one.
    ASSERT_EQ(platform::Tween::CountOf(size), 1);
    const std::vector<float> again = pulseAfterDragTo(800.0f); // 32.45, mid-pulse
    ASSERT_EQ(again.size(), first.size());
    // Equal samples frame by frame rule out both a second pulse stacked on the first and a pulse
    // that starts from the scale the first had reached.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(again[i], first[i], 1e-4f) << "frame " << i << ": the pulse starts over from scale 1";
    }
}

// -- Start-up and presses -------------------------------------------------------------------------------

TEST_F(MeasureHandTest, StartUpClearsTheFitSettlesTheCameraAndGoesLiveAt275) {
    struct Case {
        int occasion;
        float raised;
    };
    for (const Case& c :
         {Case{.occasion = kWedding, .raised = 150.0f}, Case{.occasion = kConference, .raised = 100.0f}}) {
        SCOPED_TRACE(c.occasion);
        // Stored before the scene loads, so reading false after Open() shows that the handle's
        // start clears a verdict left by an earlier customer.
        GameKeys::kIsTight.Write(Store(), true);
        Open(c.occasion);
        EXPECT_FALSE(GameKeys::kIsTight.Read(Store()));
        EXPECT_EQ(Hand().measureCounter, 0);
        // 1.7 s and 1.75 s are neighbouring frames, as are 2.7 s and 2.75 s below, so each pair
        // pins its change to a single frame.
        RunTo(1.7);
        EXPECT_FLOAT_EQ(Hand().minY, 0.0f);
        EXPECT_NEAR(RigPlace().Position().z, 6.0f, 1e-4f);
        RunTo(1.75);
        // minY is the upper bound and maxY the lower one: the handle may move while maxY < y <
        // minY. Keep this order when changing either number.
        EXPECT_FLOAT_EQ(Hand().minY, 2.85f);
        EXPECT_FLOAT_EQ(Hand().maxY, 2.45f);
        RunTo(2.7);
        EXPECT_FALSE(Hand().isSetting);
        EXPECT_FALSE(Hand().showFitting);
        EXPECT_FALSE(Shown("Spiral"));
        RunTo(2.75);
        EXPECT_NEAR(RigPlace().Position().z, 8.0f, 1e-4f);
        EXPECT_TRUE(Hand().isSetting);
        EXPECT_TRUE(Hand().showFitting);
        EXPECT_TRUE(Shown("Spiral"));
        EXPECT_TRUE(Shown("Helper"));
        EXPECT_TRUE(Shown("TutorialHand"));
        EXPECT_EQ(Verdict().text, "TIGHT");
        EXPECT_TRUE(Near(Verdict().color, {1, 0, 0, 1}));
        // The scene's own place and tilt are kept here; only a later verdict jumps to the reading
        // label.
        EXPECT_TRUE(Near(Verdict().GetTransform().Position(), {-1, 4, 13})) << "the first verdict stays put";
        EXPECT_TRUE(Turned(Verdict().GetTransform().LocalRotation(), {0, 0, 5}));
        RunTo(3.1);
        // 0.35 s after going live the face has reached its full weight, which depends on the
        // occasion.
        EXPECT_NEAR(Expression(), c.raised, 1e-3f);
        const float swing = Stage("TutorialHand").GetTransform().LocalPosition().x;
        EXPECT_GT(swing, 5.0f) << "the hint swings from 5 towards 35";
        EXPECT_LT(swing, 35.0f);
    }
}

TEST_F(MeasureHandTest, APressBeforeTheTapeIsLiveDoesNothingAndALivePressOpensTheMeasurement) {
    Open();
    RunTo(2.6);
    // Camera and handle share x 0 and y 2.65, so the handle is at the middle of the screen even
    // while the camera still moves. The press is on target and ends at 2.7 s, one frame before the
    // tape goes live; it is refused for its time, not its aim.
    PressHandle();
    EXPECT_FALSE(Shown("Speech"));
    EXPECT_FALSE(Shown("Note0"));
    EXPECT_FALSE(Hand().isDialougueShow);
    Release({kHandleX, kHandleY});
    RunTo(2.8);
    PressHandle();
    EXPECT_TRUE(Hand().isDialougueShow);
    EXPECT_TRUE(Shown("Speech"));
    EXPECT_TRUE(Shown("MeasurePanel"));
    EXPECT_TRUE(Shown("Note0"));
    EXPECT_TRUE(Shown("Size0"));
    EXPECT_FALSE(Shown("Note1"));
    // The scene gives the note a scale of 0.5, so a scale of 1 shows that the press sets it.
    EXPECT_TRUE(Near(Stage("Note0").GetTransform().LocalScale(), glm::vec3(1.0f)));
    EXPECT_FALSE(Shown("TutorialHand"));
    // The two panels grow from the scale of 0 set in the scene, so their full size can be checked
    // only after some frames.
    RunFrames(9);
    EXPECT_TRUE(Near(Stage("Speech").GetTransform().LocalScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(Stage("MeasurePanel").GetTransform().LocalScale(), glm::vec3(1.0f)));
}

TEST_F(MeasureHandTest, TouchHintsShowOnlyAtLevelTwoAndPulseOnce) {
    struct Case {
        std::optional<int> levelCounter;
        bool hint = false;
    };
    // The case without a stored level must stay first: the store outlives the scene reload, so any
    // later place would find the level written by an earlier case.
    for (const Case& c : {Case{.levelCounter = std::nullopt}, Case{.levelCounter = 1},
                          Case{.levelCounter = 2, .hint = true}, Case{.levelCounter = 3}}) {
        SCOPED_TRACE(c.levelCounter.value_or(-1));
        if (c.levelCounter) {
            GameKeys::kLevelCounter.Write(Store(), *c.levelCounter);
        }
        OpenLive();
        if (!c.levelCounter) {
            // A fresh install has no level stored yet: it reads as the first level, which has no hints.
            ASSERT_FALSE(GameKeys::kLevelCounter.IsStored(Store()));
        }
        // Presses twice with a release between, so that a pulse started by every press would show
        // as a second tween.
        PressHandle();
        Release({kHandleX, kHandleY});
        PressHandle();
        EXPECT_EQ(Shown("Touch0"), c.hint);
        EXPECT_EQ(platform::Tween::CountOf(Stage("Touch0")), c.hint ? 1 : 0)
            << "one pulse, not one per press";
    }
}

// -- Perfect zones ---------------------------------------------------------------------------------------

TEST_F(MeasureHandTest, PerfectZonesShowPerfectAndLeavingShowsTheVerdictOfTheSideLeftOn) {
    struct Case {
        int occasion;
        float leaveX;
        std::string verdict;
        std::string line;
        float raised;
    };
    // The side is judged by where the handle stands when it leaves, not by the zone's centre or
    // the reel at 0: -0.3 lies left of both and still counts as LOOSE, while -0.5 is TIGHT.
    const std::vector<Case> cases = {
        {.occasion = kWedding, .leaveX = -0.5f, .verdict = "TIGHT", .line = "Too tight!", .raised = 150.0f},
        {.occasion = kWedding, .leaveX = 0.9f, .verdict = "LOOSE", .line = "Too loose!", .raised = 150.0f},
        {.occasion = kWedding, .leaveX = -0.3f, .verdict = "LOOSE", .line = "Too loose!", .raised = 150.0f},
        {.occasion = kConference,
         .leaveX = -0.5f,
         .verdict = "TIGHT",
         .line = "Too tight!",
         .raised = 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.occasion) + " leaving at " + std::to_string(c.leaveX));
        OpenLive(c.occasion);
        // Zone spans x 0.4 to 0.6 in the parent's space, so 0.5 puts the handle in its middle. No
        // press is needed, as contacts count whenever fitting is shown.
        PlaceHandle({0.5f, 0.0f, 0.0f});
        EXPECT_EQ(Verdict().text, "Perfect");
        EXPECT_TRUE(Near(Verdict().color, {0, 1, 0, 1}));
        EXPECT_EQ(Of<platform::Text>("Speech/Line").text, "Just right!");
        // 0.35 s for the face to blend to its new weight; reading it in the frame of the contact
        // would catch it on the way.
        RunFrames(7);
        EXPECT_NEAR(Expression(), 0.0f, 1e-3f);
        PlaceHandle({c.leaveX, 0.0f, 0.0f});
        EXPECT_EQ(Verdict().text, c.verdict);
        EXPECT_TRUE(Near(Verdict().color, {1, 0, 0, 1}));
        EXPECT_EQ(Of<platform::Text>("Speech/Line").text, c.line);
        RunFrames(7);
        EXPECT_NEAR(Expression(), c.raised, 1e-3f);
    }
}

TEST_F(MeasureHandTest, ZonesCountOnlyWhileFittingIsShownAndOnlyWhenTaggedPerfect) {
    Open();
    RunTo(2.0);
    PlaceHandle({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(Verdict().text, "") << "not live yet";
    // Takes the handle out of the zone before the tape goes live, so that no contact left over
    // from this step can change the verdict checked below.
    PlaceHandle({0.0f, 0.0f, 0.0f});
    RunTo(2.8);
    // Lands in the volume named Plain, at world y 4.65. Had it counted, entering would show
    // Perfect and leaving for x 0 would show LOOSE, so TIGHT after both moves rules out both.
    PlaceHandle({-0.5f, 2.0f, 0.0f});
    EXPECT_EQ(Verdict().text, "TIGHT") << "an untagged volume changes nothing";
    PlaceHandle({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Verdict().text, "TIGHT");
}

TEST_F(MeasureHandTest, LeavingTwiceOnTheSameSideDoesNotReanimateTheVerdict) {
    OpenLive();
    // ZoneA spans -0.3 to -0.1 and ZoneB -0.45 to -0.25. The handle's radius is 0.05, so at -0.27
    // it touches both; at -0.4 it reaches only to -0.35 and has left ZoneA.
    PlaceHandle({-0.27f, 1.0f, 0.0f}); // in both overlapping zones
    EXPECT_EQ(Verdict().text, "Perfect");
    PlaceHandle({-0.4f, 1.0f, 0.0f}); // out of the first, still in the second
    ASSERT_EQ(Verdict().text, "TIGHT");
    const double firstLeave = Now();
    // 0.5 s in, the pop is over and the float has not begun, so the label holds still and any
    // change of place would come from a new animation.
    RunFrames(10);
    const glm::vec3 place = Verdict().GetTransform().Position();
    const glm::quat tilt = Verdict().GetTransform().LocalRotation();
    const int running = platform::Tween::CountOf(Verdict().GetGameObject());
    PlaceHandle({-0.8f, 1.0f, 0.0f}); // out of the second on the same side
    EXPECT_EQ(Verdict().text, "TIGHT");
    EXPECT_EQ(platform::Tween::CountOf(Verdict().GetGameObject()), running);
    EXPECT_TRUE(Near(Verdict().GetTransform().Position(), place, 1e-5f));
    EXPECT_EQ(Verdict().GetTransform().LocalRotation(), tilt);
    // The fade ends 2 s after the verdict appears. Restarted by the second leave about 0.5 s
    // later, it would still be visible here.
    RunTo(firstLeave + 2.0);
    EXPECT_NEAR(Verdict().color.a, 0.0f, 1e-4f) << "the first fade ran on to its end";
}

// -- The verdict label ----------------------------------------------------------------------------------

TEST_F(MeasureHandTest, ALaterVerdictJumpsAboveTheReadingPopsFloatsAndFades) {
    OpenLive();
    const platform::Transform& label = Verdict().GetTransform();
    // TIGHT was shown when the tape went live, so this is a later verdict and takes the animated
    // path. The flag picks the colour: false is red, true is green. No frame has run yet, so the
    // checks just below see the starting pose.
    Hand().ChangeFittingText("LOOSE", false);
    EXPECT_TRUE(Near(label.Position(), {0.0f, 3.6f, 13.0f})) << "0.1 above the reading label";
    EXPECT_TRUE(Near(label.LocalScale(), glm::vec3(0.0f)));
    float tilt = label.LocalEulerAngles().z;
    // Euler angles may come back as 0 to 360, so 350 is turned into -10 before the range is
    // checked.
    tilt = tilt > 180.0f ? tilt - 360.0f : tilt;
    EXPECT_GE(tilt, -15.0f);
    EXPECT_LE(tilt, 14.0f);
    EXPECT_NEAR(tilt, std::round(tilt), 1e-3f) << "whole degrees";
    RunFrames(4);
    EXPECT_TRUE(Near(label.LocalScale(), glm::vec3(1.25f))) << "0.2 s";
    RunFrames(4);
    EXPECT_TRUE(Near(label.LocalScale(), glm::vec3(1.0f))) << "0.4 s";
    RunFrames(12);
    EXPECT_NEAR(label.Position().y, 3.6f, 1e-4f) << "1 s: the float starts";
    RunFrames(7);
    EXPECT_NEAR(Verdict().color.a, 1.0f, 1e-4f) << "1.35 s: the fade starts";
    RunFrames(13);
    // The float rises 0.25 between 1 s and 2 s, from 3.6 to 3.85, while the fade runs from 1.35 s
    // to 2 s.
    EXPECT_NEAR(label.Position().y, 3.85f, 1e-4f) << "2 s";
    EXPECT_TRUE(Near(Verdict().color, {1, 0, 0, 0})) << "2 s: gone";
    EXPECT_EQ(Verdict().text, "LOOSE");

    // The flag differs but the text does not, and the text alone decides whether anything happens.
    Hand().ChangeFittingText("LOOSE", true);
    EXPECT_EQ(platform::Tween::CountOf(Verdict().GetGameObject()), 0) << "the same verdict does nothing";
    EXPECT_TRUE(Near(Verdict().color, {1, 0, 0, 0})) << "not even its colour";
    // A new text after a full fade must bring the alpha back to 1, or the verdict would stay
    // invisible.
    Hand().ChangeFittingText("Perfect", true);
    EXPECT_TRUE(Near(Verdict().color, {0, 1, 0, 1}));
}

// -- Size notes -----------------------------------------------------------------------------------------

TEST_F(MeasureHandTest, ANoteJudgesTheVerdictOnTheLabel) {
    struct Case {
        std::string label;
        bool happy = false;
    };
    // Exactly two spellings pass, compared with their case, and an empty label counts as a bad
    // fit. Code that changes the verdict's wording has to keep to one of the two.
    for (const Case& c : std::vector<Case>{{.label = "Perfect", .happy = true},
                                           {.label = "PERFECT", .happy = true},
                                           {.label = ""},
                                           {.label = "TIGHT"},
                                           {.label = "perfect"}}) {
        SCOPED_TRACE("'" + c.label + "'");
        OpenLive();
        PressHandle();
        // Written after the press and right before the tap, so no frame in between can replace it;
        // the note reads the label itself.
        Verdict().text = c.label;
        Tap(0);
        EXPECT_EQ(Emitting("Happy"), c.happy);
        EXPECT_EQ(Emitting("Angry"), !c.happy);
        EXPECT_EQ(GameKeys::kIsTight.Read(Store()), !c.happy);
    }
}

TEST_F(MeasureHandTest, TheBreadthNoteMovesHandsCollidersAndCameraToTheWrist) {
    struct Case {
        int occasion;
        glm::vec3 rig;
        bool gathered = false;
    };
    for (const Case& c : {Case{.occasion = kWedding, .rig = {0.0f, 3.05f, 7.9f}, .gathered = true},
                          Case{.occasion = kConference, .rig = {0.0f, 3.0f, 7.5f}}}) {
        SCOPED_TRACE(c.occasion);
        OpenLive(c.occasion);
        PressHandle();
        Tap(0);
        EXPECT_FALSE(Shown("Note0"));
        EXPECT_TRUE(Shown("Done0"));
        EXPECT_EQ(Hand().measureCounter, 1);
        EXPECT_FALSE(Hand().showFitting);
        EXPECT_FALSE(Hand().isDialougueShow);
        EXPECT_FALSE(Shown("Speech"));
        EXPECT_FALSE(Shown("MeasurePanel"));
        // The panels go back to scale 0 when hidden, so that the next opening can grow them from
        // nothing again.
        EXPECT_TRUE(Near(Stage("Speech").GetTransform().LocalScale(), glm::vec3(0.0f)));
        RunFrames(10);
        EXPECT_TRUE(Near(Handle().Position(), {1.8f, 2.2f, 13.0f})) << "beside the static hand, at the wrist";
        EXPECT_NEAR(Stage("StaticHand").GetTransform().Position().y, 2.2f, 1e-4f);
        // When gathered, the bunch colliders take over the place and the scale of WristCollider,
        // (1, 2.2, 20) and 0.5; for the other occasion they keep those of the scene.
        const glm::vec3 bunch0 = c.gathered ? glm::vec3(1.0f, 2.2f, 20.0f) : glm::vec3(-2.0f, 0.0f, 20.0f);
        EXPECT_TRUE(Near(Stage("Bunch0").GetTransform().Position(), bunch0));
        EXPECT_TRUE(Near(Stage("Bunch1").GetTransform().LocalScale(), glm::vec3(c.gathered ? 0.5f : 2.0f)));
        RunFrames(9);
        EXPECT_FALSE(Hand().showFitting) << "0.95 s";
        RunFrames(1);
        EXPECT_TRUE(Hand().showFitting) << "1 s";
        // Reopening clears the label, so a breadth verdict cannot be taken for the wrist's.
        EXPECT_EQ(Verdict().text, "");
        EXPECT_TRUE(Near(RigPlace().Position(), c.rig));
        EXPECT_TRUE(Turned(RigPlace().Rotation(), {8.0f, 0.0f, 0.0f}));
    }
}

TEST_F(MeasureHandTest, TheWristNoteSwitchesToTheLengthMeasurementOnItsTimeline) {
    struct Case {
        int occasion;
        glm::vec3 rig;
        float minY;
        float maxY;
        // Where the tape turns: a lower-body outfit's hem lies far lower, so it has a pose of its own.
        glm::vec3 lengthPose;
    };
    for (const Case& c : {Case{.occasion = kWedding,
                         .rig = {0.0f, 2.65f, 6.0f},
                         .minY = 2.85f,
                         .maxY = 2.45f,
                         .lengthPose = {0.3f, 2.65f, 12.0f}},
                          Case{.occasion = kConference,
                          .rig = {0.0f, 2.6f, 7.4f},
                          .minY = 2.23f,
                          .maxY = 1.75f,
                          .lengthPose = {0.3f, 2.2f, 12.5f}}}) {
        SCOPED_TRACE(c.occasion);
        OpenLive(c.occasion);
        PressHandle();
        Tap(0);
        RunFrames(20);
        PressWhereHandleIs();
        EXPECT_TRUE(Shown("Speech")) << "the wrist's first press shows the speech again";
        Tap(1);
        EXPECT_FALSE(Shown("Helper"));
        EXPECT_FALSE(Shown("Speech"));
        EXPECT_FALSE(Hand().isSetting);
        // The list itself is reversed by the note, so code that reads waypoints afterwards finds
        // W2 at index 0.
        ASSERT_EQ(Hand().waypoints.size(), 3u);
        EXPECT_EQ(&*Hand().waypoints[0], &Stage("W2").GetTransform()) << "walked backwards";
        EXPECT_EQ(&*Hand().waypoints[2], &Stage("W0").GetTransform());
        // Frames are counted from the wrist note: 15, 16, 19, 20, 31, 36, 39 and 40 in all, which
        // is 0.75 s to 2 s. Changing one count shifts every later check.
        RunFrames(15);
        EXPECT_FALSE(Hand().isLength) << "0.75 s";
        RunFrames(1);
        EXPECT_TRUE(Hand().isLength) << "0.8 s";
        // Presses work again at 0.8 s, while the verdicts open only at 1 s; a quick tap can fall
        // into that gap.
        EXPECT_TRUE(Hand().isSetting);
        EXPECT_FLOAT_EQ(Hand().minY, c.minY);
        EXPECT_FLOAT_EQ(Hand().maxY, c.maxY);
        RunFrames(3);
        EXPECT_FALSE(Hand().showFitting) << "0.95 s";
        EXPECT_FALSE(Shown("LengthZone"));
        RunFrames(1);
        EXPECT_TRUE(Hand().showFitting) << "1 s";
        EXPECT_TRUE(Shown("LengthZone"));
        EXPECT_EQ(Verdict().text, "");
        EXPECT_TRUE(Near(RigPlace().Position(), c.rig));
        EXPECT_TRUE(Turned(RigPlace().Rotation(), {20.0f, 0.0f, 0.0f}));
        RunFrames(11);
        EXPECT_NEAR(Expression(), 0.0f, 1e-3f) << "relaxed 0.5 s after the opening";
        RunFrames(5);
        EXPECT_TRUE(Near(Stage("Parent").GetTransform().Position(), c.lengthPose)) << "1.8 s";
        // After this turn the handle's local x runs along the world's height, which is why length
        // readings use local x while the drag changes y.
        EXPECT_TRUE(Turned(Stage("Parent").GetTransform().LocalRotation(), {0.0f, 90.0f, -90.0f}));
        RunFrames(3);
        EXPECT_FALSE(Shown("LengthCanvas")) << "1.95 s";
        RunFrames(1);
        EXPECT_NEAR(Handle().LocalPosition().z, 0.0f, 1e-4f) << "2 s";
        EXPECT_TRUE(Shown("LengthCanvas"));
        const platform::Transform& label = Verdict().GetTransform();
        // The verdict label changes its parent here and takes the place, turn and scale of the
        // canvas's reading: (3, 3, 10) + (0.5, 0.5, 0) gives (3.5, 3.5, 10). Looking it up by its
        // old path fails from now on.
        EXPECT_EQ(label.Parent(), &Stage("LengthCanvas").GetTransform());
        EXPECT_TRUE(Near(label.Position(), {3.5f, 3.5f, 10.0f}));
        EXPECT_TRUE(Turned(label.Rotation(), {0.0f, 30.0f, 0.0f}));
        EXPECT_TRUE(Near(label.LocalScale(), glm::vec3(0.01f)));
    }
}

TEST_F(MeasureHandTest, LengthDragsMoveTheHandleUpAndDownStrictlyInsideItsBounds) {
    OpenLive();
    // 2.1 s is just past the 2 s at which the handle and the canvas are in place.
    ToLength(2.1);
    PressWhereHandleIs();
    EXPECT_FALSE(Shown("Speech")) << "the length measurement shows no speech";
    EXPECT_TRUE(Shown("Note2"));
    const glm::vec2 from = HandleOnScreen();
    // The 300 pixels sideways must have no effect; only the 15 pixels of height may move the
    // handle.
    const glm::vec2 to = from + glm::vec2(300.0f, 15.0f);
    // The height the drag asks for, worked out the way a drag does.
    const float y =
        platform::Camera::Main()->ScreenToWorldPoint({to.x, to.y, Hand().screenPoint.z}).y + Hand().offset.y;
    const glm::vec3 before = Handle().Position();
    struct Case {
        float maxY;
        float minY;
        bool moves = false;
    };
    // The first two cases put one bound exactly at the asked height, which must be refused; the
    // third leaves 0.01 on either side, which is accepted.
    for (const Case& c : {Case{.maxY = y, .minY = y + 1.0f}, Case{.maxY = y - 1.0f, .minY = y},
                          Case{.maxY = y - 0.01f, .minY = y + 0.01f, .moves = true}}) {
        SCOPED_TRACE(std::to_string(c.maxY) + " .. " + std::to_string(c.minY));
        Hand().maxY = c.maxY;
        Hand().minY = c.minY;
        // Puts the handle back and returns the pointer to its start, so that each case sees a real
        // move to the same target.
        Handle().SetPosition(before);
        DragTo(from);
        DragTo(to);
        const glm::vec3 expected = c.moves ? glm::vec3(before.x, y, before.z) : before;
        EXPECT_TRUE(Near(Handle().Position(), expected, 1e-5f));
    }
    const std::string text = InchReading::Text(40.0f + 10.0f * Handle().LocalPosition().x / 0.46f);
    EXPECT_EQ(Of<platform::Text>("LengthCanvas/Reading").text, text);
    EXPECT_EQ(Of<platform::Text>("Size2").text, text);
}

TEST_F(MeasureHandTest, LeavingTheLengthZoneShowsTheLengthVerdictOfTheSideLeftOn) {
    struct Case {
        int occasion;
        float leaveX;
        std::string verdict;
        std::string line;
    };
    // A larger local x is LONG, with a limit that depends on the occasion: 0.4 is LONG for the
    // first and SHORT for the second. LONG goes with the line for too tight, SHORT with the one
    // for too loose.
    const std::vector<Case> cases = {
        {.occasion = kWedding, .leaveX = 0.4f, .verdict = "LONG", .line = "Too tight!"},
        {.occasion = kWedding, .leaveX = 0.3f, .verdict = "SHORT", .line = "Too loose!"},
        {.occasion = kConference, .leaveX = 0.4f, .verdict = "SHORT", .line = "Too loose!"},
        {.occasion = kConference, .leaveX = 0.5f, .verdict = "LONG", .line = "Too tight!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.occasion) + " leaving at " + std::to_string(c.leaveX));
        OpenLive(c.occasion);
        ToLength(2.1);
        const glm::vec3 local = Handle().LocalPosition();
        // Starts from local x 0 and brings the zone to the handle, so the verdict depends only on
        // leaveX and not on where the drag had left the handle.
        Handle().SetLocalPosition({0.0f, local.y, local.z});
        Stage("LengthZone").GetTransform().SetPosition(Handle().Position());
        RunFrames(1);
        EXPECT_EQ(Verdict().text, "Perfect");
        PlaceHandle({c.leaveX, local.y, local.z});
        EXPECT_EQ(Verdict().text, c.verdict);
        EXPECT_EQ(Of<platform::Text>("Speech/Line").text, c.line);
        RunFrames(7);
        EXPECT_NEAR(Expression(), 150.0f, 1e-3f) << "150 for every outfit";
    }
}

TEST_F(MeasureHandTest, TheLengthNoteEndsTheStageWithConfettiAndThePanel) {
    struct Case {
        int occasion;
        float bodyShape;
    };
    for (const Case& c :
         {Case{.occasion = kWedding, .bodyShape = 1.0f}, Case{.occasion = kConference, .bodyShape = 0.0f}}) {
        SCOPED_TRACE(c.occasion);
        OpenLive(c.occasion);
        ToLength(2.1);
        PressWhereHandleIs();
        Tap(2);
        EXPECT_EQ(Hand().measureCounter, 3);
        EXPECT_FLOAT_EQ(Expression(), 0.0f);
        EXPECT_FLOAT_EQ(Of<platform::SkinnedMesh>("Girl").GetBlendShapeWeight(1), c.bodyShape);
        for (const char* note : {"Note0", "Note1", "Note2"}) {
            EXPECT_FALSE(Shown(note)) << note;
        }
        EXPECT_TRUE(Shown("Done2"));
        EXPECT_FALSE(Shown("Helper"));
        // The object is switched on at the tap, but its effect plays only by 1 s, so the active
        // flag alone does not mean that confetti is flying.
        EXPECT_TRUE(At("/Rig/Confetti").ActiveSelf()) << "confetti requested";
        RunFrames(14);
        EXPECT_TRUE(Near(Stage("Spiral").GetTransform().Position(), {-3.0f, 5.0f, 10.0f})) << "0.7 s";
        RunFrames(6);
        EXPECT_TRUE(At("/Rig/Confetti").GetComponent<platform::ParticleEffect>()->IsPlaying()) << "1 s";
        EXPECT_FALSE(At("/UI/Complete").ActiveSelf());
        RunFrames(20);
        EXPECT_TRUE(At("/UI/Complete").ActiveSelf()) << "2 s: the level-complete panel";

        // Tries a new press and a drag after the end, as the tape must not come back to life
        // behind the panel.
        const glm::vec3 still = Handle().Position();
        Release(HandleOnScreen());
        PressWhereHandleIs();
        DragTo(HandleOnScreen() + glm::vec2(0.0f, 40.0f));
        EXPECT_TRUE(Near(Handle().Position(), still)) << "the pointer is ignored for good";
        EXPECT_FALSE(Shown("Note2"));
        // Calls the handler itself, past the hidden note's button, to show that the handler guards
        // the counter on its own.
        Hand().OnNoteSize(2);
        EXPECT_EQ(Hand().measureCounter, 3) << "a stray note closes nothing more";
    }
}

TEST_F(MeasureHandTest, TheFitIsTightExactlyWhenSomeNoteWasNotPerfect) {
    struct Case {
        std::vector<std::string> labels;
        bool tight = false;
    };
    // The third case has its bad note first and two perfect ones after it: a later perfect note
    // must not clear the flag.
    for (const Case& c : std::vector<Case>{{.labels = {"Perfect", "Perfect", "Perfect"}},
                                           {.labels = {"Perfect", "", "PERFECT"}, .tight = true},
                                           {.labels = {"TIGHT", "Perfect", "Perfect"}, .tight = true}}) {
        SCOPED_TRACE(c.labels[0] + "/" + c.labels[1] + "/" + c.labels[2]);
        OpenLive();
        int happy = 0;
        for (int note = 0; note < 3; ++note) {
            if (note == 2) {
                // With the 20 frames at the end of the previous pass this makes 2 s after the
                // wrist note, when the tape has finished turning for the length.
                RunFrames(20);
            }
            PressWhereHandleIs();
            Verdict().text = c.labels[static_cast<std::size_t>(note)];
            Tap(note);
            happy += Emitting("Happy") ? 1 : 0;
            // Clears the effect so that the next pass counts only what its own tap starts.
            Of<platform::ParticleEffect>("Happy").Stop(
                true, platform::ParticleEffect::StopBehavior::StopEmittingAndClear);
            RunFrames(20);
        }
        const int perfect =
            static_cast<int>(std::count_if(c.labels.begin(), c.labels.end(),
                                           [](const auto& l) { return l == "Perfect" || l == "PERFECT"; }));
        EXPECT_EQ(happy, perfect);
        EXPECT_EQ(GameKeys::kIsTight.Read(Store()), c.tight);
    }
}

// -- Taps that overtake the timeline ----------------------------------------------------------------------

TEST_F(MeasureHandTest, AQuickWristNoteIsJudgedOnTheBreadthVerdictAndTheBreadthReopeningIsDropped) {
    OpenLive();
    PressHandle();
    Verdict().text = "Perfect";
    Tap(0);
    // With the two frames of the press the wrist note falls 0.5 s after the breadth note, before
    // the reopening at 1 s that would have cleared the label.
    RunFrames(8);
    PressWhereHandleIs();
    Tap(1);
    EXPECT_TRUE(Emitting("Happy"));
    EXPECT_FALSE(GameKeys::kIsTight.Read(Store()));
    RunFrames(12); // 1 s after the breadth note
    EXPECT_FALSE(Hand().showFitting) << "perfect zones stay off until the length opens";
    EXPECT_EQ(Verdict().text, "Perfect");
}

TEST_F(MeasureHandTest, ALengthNoteBeforeTheLengthOpensLeavesTheVerdictsClosed) {
    OpenLive();
    PressHandle();
    Tap(0);
    RunFrames(20);
    PressWhereHandleIs();
    Tap(1);
    RunFrames(17); // live again from 0.8 s
    // The press ends 0.95 s after the wrist note: the tape is live again, but the length opens
    // only at 1 s. The note must cancel that opening, or it would switch the zone on and empty the
    // label.
    PressWhereHandleIs();
    Verdict().text = "Perfect";
    Tap(2);
    RunFrames(3); // past 1 s
    EXPECT_FALSE(Hand().showFitting);
    EXPECT_FALSE(Shown("LengthZone"));
    EXPECT_EQ(Verdict().text, "Perfect");
}

// -- The other entrance -----------------------------------------------------------------------------------

TEST_F(MeasureHandTest, TheEntranceWalksTheWaypointsWithATurnAndThenGoesLive) {
    Open();
    // The entrance is started by its name through the registry and without an argument, so
    // renaming the method breaks this call at run time, not when compiling.
    ASSERT_TRUE(platform::TypeRegistry::Invoke(Hand().GetGameObject(), "AnimateHand", std::nullopt));
    RunFrames(50); // 2.5 s
    EXPECT_FALSE(Hand().isSetting);
    RunFrames(2); // 2.6 s, before the tape's own start at 2.75
    EXPECT_TRUE(Hand().isSetting);
    EXPECT_TRUE(Shown("TutorialHand"));
    EXPECT_TRUE(Near(Handle().Position(), {1.8f, 2.2f, 13.0f}, 1e-3f)) << "at the last waypoint";
    EXPECT_TRUE(Turned(Handle().Rotation(), {0.0f, 0.0f, 0.0f})) << "one full turn";
    // Still only 2.7 s, before the tape's own start at 2.75 s, so the hint's place here comes from
    // the entrance alone.
    RunFrames(2);
    EXPECT_NEAR(Stage("TutorialHand").GetTransform().LocalPosition().x, 5.0f, 1e-4f)
        << "its swing waits 0.5 s";
}

} // namespace
