// The shipped shop's measurement stage played by input alone: the touch pad steers the measuring hand
// along its path to the customer, then the tape handle is pressed where it stands on screen and dragged
// across her three times (breadth, wrist, length), each size note is tapped, and the stage ends with the
// reward panel whose Next button moves the order on to the cutting.
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/shipped/ShopSceneSupport.h"
#include "game/stages/ManualHandMove.h"
#include "game/stages/MeasureHand.h"
#include "game/stages/TapeRope.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/PathComponent.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ExpectNear;
using testing_support::kNext;
using testing_support::kPlaceTolerance;

const std::string kStage = "/Levels/Measurement";
const std::string kHand = kStage + "/HandDock/MeasuringHand";
const std::string kHandle = kHand + "/Tape/Handle";
const std::string kNotes = kStage + "/SizeNotes";

// The first customer's measurement is the order's second level; the entry has paid its reward.
constexpr int kMeasurementState = 1;
constexpr int kCuttingState = 2;
constexpr int kMeasurementLevel = 2;
constexpr int kStartMoney = 300;

// The tape goes live 1.75 s + 1 s after the hand arrives; the verdicts come back 1 s after the breadth
// note; the length label has moved 2 s after the wrist note.
constexpr double kTapeLive = 1.75 + 1.0;
constexpr double kWristOpen = 1.0;
constexpr double kLengthOpen = 2.0;
// From the length note: confetti after 1 s, the panel 1 s later; at level 2 the panel shows the unlock
// picture 3.15 s after it opens and the Next button 1.2 s after that.
constexpr double kPanelAfterNote = 1.0 + 1.0;
constexpr double kNextAfterNote = kPanelAfterNote + 3.15 + 1.2;

// Pixels the finger moves per frame while dragging the handle.
constexpr float kFingerStep = 3.0f;

struct Case {
    const char* what;
    // The wrist note is tapped with the handle in the wrist's perfect zone, or after dragging it out
    // past the zone's low side.
    bool wristInZone = false;
    bool tight = false;
    int happy;
    int angry;
};

// Test logs name the case, not its bytes.
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class ShopMeasureStageTest : public testing_support::ShippedShopFixture,
                             public ::testing::WithParamInterface<Case> {
protected:
    std::vector<std::string> sounds;
    int happyPlays = 0;
    int angryPlays = 0;
    const double slack = 2.0 * kFrame;

    void SetUp() override {
        listener.onSound = [this](platform::AudioEvent event, const std::string& clip) {
            if (!clip.empty() && event == platform::AudioEvent::Play) {
                sounds.push_back(clip);
            }
        };
    }

    void LoadAtMeasurement() {
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        GameKeys::kSewingState.Write(*store, kMeasurementState);
        GameKeys::kLevelCounter.Write(*store, kMeasurementLevel);
        GameKeys::kMoneyCounter.Write(*store, kStartMoney);
        // Left over from an earlier order: the tape must clear it.
        GameKeys::kIsTight.Write(*store, true);
        LoadShop(std::move(store));
    }

    int Plays(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    platform::Camera& Camera() { return *platform::Camera::Main(); }
    glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(Camera().WorldToScreenPoint(world)); }

    ManualHandMove& Mover() { return Get<ManualHandMove>(kHand); }
    MeasureHand& Tape() { return Get<MeasureHand>(kHandle); }
    glm::vec3 HandlePosition() { return PositionOf(kHandle); }
    std::string Verdict() { return Tape().fittingText->text; }
    platform::ParticleEffect& Happy() { return *Tape().happy; }
    platform::ParticleEffect& Angry() { return *Tape().angry; }

    // The reading the label must show for a reading in inches: rounded, two digits, the inch mark.
    static std::string InchText(double inches) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02ld", std::lround(inches));
        return std::string(digits) + "''";
    }

    // Presses the handle where the camera shows it; the note of the measurement shows on the next tick.
    glm::vec2 PressHandle() {
        const glm::vec2 at = ScreenOf(HandlePosition());
        platform::Input::Main().Press(at);
        engine.Frame(kFrame);
        return at;
    }
    // Drags the pressed finger from `from` along `step` until `done` holds, for at most `frames` frames;
    // where the finger ended.
    glm::vec2 DragUntil(glm::vec2 from, glm::vec2 step, const std::function<bool()>& done, int frames = 400) {
        glm::vec2 finger = from;
        for (int i = 0; i < frames && !done(); ++i) {
            finger += step;
            platform::Input::Main().MoveTo(finger);
            engine.Frame(kFrame);
        }
        return finger;
    }
    void Lift(glm::vec2 at) {
        platform::Input::Main().Release(at);
        engine.Frame(kFrame);
    }
    // Taps size note k through the router and counts the effects it starts. At level 2 the note pulses
    // with its touch hint, which lies over it and goes with it.
    void TapNote(int k) {
        const std::string note = kNotes + "/Note" + std::to_string(k);
        const std::string hint = note + "/Touch" + std::to_string(k);
        ASSERT_TRUE(Shown(note)) << "note " << k << " is not up";
        EXPECT_TRUE(Shown(hint)) << "level 2 shows the touch hint of note " << k;
        EXPECT_TRUE(Get<platform::RectTransform>(note).ScreenRect().Contains(CenterOf(hint)))
            << "the hint of note " << k << " lies beside it";
        const bool happyBefore = Happy().IsEmitting();
        const bool angryBefore = Angry().IsEmitting();
        platform::Input::Main().Press(CenterOf(note));
        engine.Frame(kFrame);
        platform::Input::Main().Release(CenterOf(note));
        engine.Frame(kFrame);
        happyPlays += !happyBefore && Happy().IsEmitting() ? 1 : 0;
        angryPlays += !angryBefore && Angry().IsEmitting() ? 1 : 0;
        EXPECT_FALSE(Shown(note)) << "note " << k << " stays up after its tap";
        EXPECT_FALSE(Shown(hint)) << "the touch hint pulses on over the taken note " << k;
        EXPECT_TRUE(Shown(kNotes + "/Done" + std::to_string(k))) << "no tick on note " << k;
    }

    // Steers the hand with the touch pad, the finger pushed straight up, until it reaches the customer;
    // the seconds it took.
    double SteerToCustomer() {
        const glm::vec2 pad = CenterOf("/UI/TouchPad");
        platform::Input::Main().Press(pad);
        engine.Frame(kFrame);
        EXPECT_TRUE(Get<platform::TouchPad>("/UI/TouchPad").IsHeld()) << "the press missed the pad";
        platform::Input::Main().MoveTo(pad + glm::vec2(0.0f, 150.0f));
        const double start = Now();
        float farthestOff = 0.0f;
        bool followed = false;
        int offScreen = 0;
        const platform::PathComponent& path = Get<platform::PathComponent>(kStage + "/HandPath");
        while (Mover().Enabled() && Now() - start < 10.0) {
            engine.Frame(kFrame);
            followed = followed || MainCamera::isFollow;
            if (Now() > 1.6 && Mover().Enabled()) {
                const float p = Mover().computePosAtMinDistance();
                const glm::vec3 on = path.GetTransform().TransformPoint(path.LocalPositionAt(p));
                farthestOff = std::max(farthestOff, glm::distance(on, PositionOf(kHand)));
            }
            const glm::vec3 seen = Camera().WorldToScreenPoint(PositionOf(kHand));
            offScreen +=
                seen.z <= 0.0f || seen.x < 0.0f || seen.x > 1080.0f || seen.y < 0.0f || seen.y > 1920.0f;
        }
        const double took = Now() - start;
        EXPECT_FLOAT_EQ(platform::Input::Main().GetAxis(platform::TouchPad::kVerticalAxis), 1.0f);
        platform::Input::Main().Release(pad + glm::vec2(0.0f, 150.0f));
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(platform::Input::Main().GetAxis(platform::TouchPad::kVerticalAxis), 0.0f);
        EXPECT_TRUE(followed) << "the camera never followed the hand";
        EXPECT_LT(farthestOff, 1e-3f) << "the hand left its path";
        EXPECT_EQ(offScreen, 0) << "frames in which the camera lost the hand";
        return took;
    }

    platform::LineRenderer& Rope() { return Get<platform::LineRenderer>(kHand + "/Tape/Rope"); }
    // The tape runs from its reel to the handle, its marks repeated in proportion to its drawn length.
    void ExpectTapeLaid(const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<glm::vec3> drawn = Rope().WorldPositions();
        ASSERT_EQ(drawn.size(), 2u);
        ExpectNear(drawn[0], PositionOf(kHand + "/Tape/Reel"), kPlaceTolerance, "the reel's end");
        ExpectNear(drawn[1], HandlePosition(), kPlaceTolerance, "the handle's end");
        const float repeatsPerUnit = Get<TapeRope>(kHand + "/Tape/Rope").repeatsPerUnit;
        EXPECT_GT(Rope().WorldLength(), 0.0f);
        EXPECT_NEAR(Rope().textureScale.x, repeatsPerUnit * Rope().WorldLength(), 1e-4f);
        EXPECT_GT(Rope().textureScale.x, 0.0f);
    }

    // Drags the handle across the screen (breadth and wrist) into its perfect zone.
    glm::vec2 DragAcrossIntoZone(float direction) {
        const glm::vec2 pressed = PressHandle();
        return DragUntil(pressed, {direction * kFingerStep, 0.0f}, [&] { return Verdict() == "Perfect"; });
    }
};

TEST_P(ShopMeasureStageTest, TheHandIsSteeredToHerAndTheThreeMeasurementsEndTheStage) {
    const Case& c = GetParam();
    LoadAtMeasurement();
    engine.Frame(kFrame);
    ASSERT_TRUE(Shown(kStage));
    ExpectNear(PositionOf("/MainCamera"), PositionOf("/CamPos/Measurement"), kPlaceTolerance,
               "the rig at the measuring pose");
    TapOn("/UI/MainPage/TapToStart");
    ASSERT_FALSE(Shown("/UI/MainPage"));

    // -- The hand: pushed along its path until it meets her.
    EXPECT_FALSE(Tape().Enabled());
    const double steering = SteerToCustomer();
    EXPECT_LT(steering, 6.0);
    ASSERT_FALSE(Mover().Enabled()) << "the hand never reached the customer";
    EXPECT_TRUE(Tape().Enabled());
    EXPECT_FALSE(Shown(kStage + "/HandPath"));
    EXPECT_FALSE(MainCamera::isFollow);
    EXPECT_FALSE(Shown("/UI/TutorialHand")) << "the pad's hint stays after the hand moved";
    EXPECT_FALSE(GameKeys::kIsTight.Read(Store())) << "the tape did not clear the old verdict";

    const auto live = SecondsUntil([&] { return Tape().isSetting; }, kTapeLive + 0.5);
    ASSERT_TRUE(live.has_value()) << "the tape never went live";
    EXPECT_NEAR(*live, kTapeLive, slack + 2.0 * kFrame);
    const glm::vec3 pose = PositionOf("/CamPos/Measurement");
    ExpectNear(PositionOf("/MainCamera"), {pose.x, pose.y, 8.0f}, 1e-2f, "the camera closed in on her");
    EXPECT_EQ(Verdict(), Tape().breathText.at(0)) << "the first verdict is the low side's";
    EXPECT_TRUE(Shown(kStage + "/DragHint/Hand"));
    EXPECT_TRUE(Shown(kStage + "/SpiralNote"));

    // -- Breadth: drag the handle right across her into the zone, note it.
    ExpectTapeLaid("as the tape goes live");
    glm::vec2 finger = DragAcrossIntoZone(+1.0f);
    ASSERT_EQ(Verdict(), "Perfect") << "the breadth drag never reached its zone";
    ExpectTapeLaid("across her bust");
    EXPECT_FALSE(Shown(kStage + "/DragHint/Hand"));
    EXPECT_TRUE(Shown(kStage + "/MeasurePanel"));
    EXPECT_TRUE(Shown(kStage + "/Speech"));
    EXPECT_EQ(Get<platform::Text>(kStage + "/Speech/Canvas/Line").text, Tape().breathDialogue.at(1));
    const float maxMeasure = static_cast<float>(platform::Screen::Width()) - 20.0f;
    const std::string breadth = InchText(40.0 - 10.0 * finger.x / maxMeasure);
    EXPECT_EQ(Get<platform::Text>(kStage + "/MeasurePanel/Canvas/Reading").text, breadth);
    EXPECT_EQ(Get<platform::Text>(kStage + "/SpiralNote/Page/Size0").text, breadth);
    // A bust of 34 to 37 inches.
    EXPECT_GE(breadth, "34''");
    EXPECT_LE(breadth, "37''");
    Lift(finger);
    TapNote(0);
    EXPECT_FALSE(Shown(kStage + "/MeasurePanel"));

    // -- Wrist: the handle has gone down to her wrist; once the verdicts are back, drag it left.
    RunFor(kWristOpen + 0.05);
    EXPECT_TRUE(Tape().showFitting);
    EXPECT_EQ(Verdict(), "");
    EXPECT_NEAR(HandlePosition().y, PositionOf(kStage + "/WristPos").y, 1e-3f);
    finger = DragAcrossIntoZone(-1.0f);
    ASSERT_EQ(Verdict(), "Perfect") << "the wrist drag never reached its zone";
    ExpectTapeLaid("round her wrist");
    const std::string wrist = InchText(40.0 - 10.0 * finger.x / maxMeasure - Tape().wristMeasure);
    EXPECT_EQ(Get<platform::Text>(kStage + "/SpiralNote/Page/Size1").text, wrist);
    // A wrist of 5 to 8 inches.
    EXPECT_GE(wrist, "05''");
    EXPECT_LE(wrist, "08''");
    if (!c.wristInZone) {
        finger = DragUntil(finger, {-kFingerStep, 0.0f}, [&] { return Verdict() != "Perfect"; });
        EXPECT_EQ(Verdict(), Tape().breathText.at(0)) << "left past the zone is the low side";
    }
    Lift(finger);
    TapNote(1);

    // -- Length: the tape turns down her front; drag the handle down into the zone.
    RunFor(kLengthOpen + 0.05);
    EXPECT_TRUE(Tape().isLength);
    EXPECT_TRUE(Shown(kStage + "/LengthCanvas"));
    ExpectNear(PositionOf("/MainCamera"), pose, kPlaceTolerance, "the camera back at the measuring pose");
    const glm::vec2 pressed = PressHandle();
    ExpectTapeLaid("down her front");
    const float shortTape = Rope().WorldLength();
    const float shortMarks = Rope().textureScale.x;
    const glm::vec3 top = HandlePosition();
    finger = DragUntil(pressed, {0.0f, -kFingerStep}, [&] { return Verdict() == "Perfect"; });
    ASSERT_EQ(Verdict(), "Perfect") << "the length drag never reached its zone";
    ExpectTapeLaid("pulled down to the hem");
    // Pulled straight out of the reel: the tape grows by the handle's travel, and its marks with it.
    EXPECT_NEAR(Rope().WorldLength() - shortTape, glm::distance(HandlePosition(), top), 0.01f);
    EXPECT_GT(Rope().textureScale.x, shortMarks);
    const float along = At(kHandle).GetTransform().LocalPosition().x;
    const std::string length = InchText(40.0 + 10.0 * along / 0.46);
    EXPECT_EQ(Get<platform::Text>(kStage + "/LengthCanvas/Reading").text, length);
    EXPECT_EQ(Get<platform::Text>(kStage + "/SpiralNote/Page/Size2").text, length);
    // A dress of 44 to 49 inches.
    EXPECT_GE(length, "44''");
    EXPECT_LE(length, "49''");
    Lift(finger);
    TapNote(2);
    const double lastNote = Now();

    EXPECT_EQ(GameKeys::kIsTight.Read(Store()), c.tight);
    EXPECT_EQ(happyPlays, c.happy);
    EXPECT_EQ(angryPlays, c.angry);
    EXPECT_FLOAT_EQ(Tape().sm->GetBlendShapeWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(Tape().sm->GetBlendShapeWeight(1), 1.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(Shown(kNotes + "/Note" + std::to_string(k)));
    }
    // The tape ignores the finger from now on.
    const glm::vec3 resting = HandlePosition();
    finger = PressHandle();
    DragUntil(
        finger, {0.0f, kFingerStep}, [] { return false; }, 10);
    Lift(finger);
    ExpectNear(HandlePosition(), resting, kPlaceTolerance, "the handle after the third note");

    // -- The reward: confetti, the panel, and Next on to the cutting.
    EXPECT_TRUE(Shown("/MainCamera/Confetti"));
    ASSERT_TRUE(SecondsUntil([&] { return Shown("/UI/LevelComplete"); }, kPanelAfterNote + 0.5).has_value());
    EXPECT_NEAR(Now() - lastNote, kPanelAfterNote, slack + 0.2);
    ExpectNear(PositionOf(kStage + "/SpiralNote"), PositionOf(kStage + "/SpiralDest"), kPlaceTolerance,
               "the notebook put away");
    ASSERT_TRUE(SecondsUntil([&] { return Shown(kNext); }, kNextAfterNote).has_value()) << "no Next button";
    EXPECT_NEAR(Now() - lastNote, kNextAfterNote, slack + 0.2);
    EXPECT_TRUE(Shown("/UI/LevelComplete/UnlockScissors"));
    EXPECT_EQ(Plays("Confetti"), 2);
    EXPECT_EQ(GameKeys::kMoneyCounter.Read(Store()), kStartMoney + UIManager::kReward);
    RunFor(1.0);
    TapOn(kNext);
    EXPECT_EQ(GameKeys::kSewingState.Read(Store()), kCuttingState);
    EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), kMeasurementLevel + 1);
    ASSERT_TRUE(SecondsUntil([&] { return Shown("/Levels/Cutting"); }, 1.0).has_value());
    EXPECT_FALSE(Shown(kStage));
    EXPECT_EQ(GameKeys::kIsTight.Read(Store()), c.tight) << "the verdict is kept for the reveal";
    EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, ShopMeasureStageTest,
    ::testing::Values(Case{.what = "all three in their zones", .wristInZone = true, .happy = 3, .angry = 0},
                      Case{.what = "the wrist noted off its zone", .tight = true, .happy = 2, .angry = 1}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return info.param.wristInZone ? std::string("AllPerfect") : std::string("LooseWrist");
    });

} // namespace
