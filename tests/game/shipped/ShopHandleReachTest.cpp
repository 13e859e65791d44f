// The shipped shop on a phone of 540 x 960 pixels, in every occasion: each handle the player must drag
// (the tape's handle at the start of each of the three measurements, the scissors at the start of the
// cut) comes to rest on the screen with room all round for a fingertip. The tape is dragged as a player
// drags it, into each zone, so that each measurement starts where the last one leaves it; and the length
// of every outfit still reads too long past its zone and too short before it. A fingertip that lands
// beside the small tape handle, 20 px off its centre on any side, still grabs it and drags it.
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/OccasionType.h"
#include "game/shipped/ShopSceneSupport.h"
#include "game/stages/ManualHandMove.h"
#include "game/stages/MeasureHand.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kStage = "/Levels/Measurement";
const std::string kHand = kStage + "/HandDock/MeasuringHand";
const std::string kHandle = kHand + "/Tape/Handle";
const std::string kNotes = kStage + "/SizeNotes";
const std::string kScissors = "/Levels/Cutting/Scissors";

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Room for a fingertip all round the handle's centre.
constexpr float kTouch = 48.0f;
constexpr int kMeasurementState = 1;
constexpr int kCuttingState = 2;
// Pixels the finger moves per frame while dragging.
constexpr float kFingerStep = 2.0f;
// How far off the handle's centre a fingertip that just misses it lands.
constexpr float kMiss = 20.0f;

struct Case {
    const char* name;
    OccasionType occasion;
    bool downWear = false;
};

[[maybe_unused]] void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ShopHandleReachTest : public testing_support::ShippedShopFixture,
                            public ::testing::WithParamInterface<Case> {
protected:
    void Load(int sewingState) {
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        GameKeys::kSewingState.Write(*store, sewingState);
        GameKeys::kOccasionType.Write(*store, static_cast<int>(GetParam().occasion));
        platform::Screen::SetSize(kWidth, kHeight);
        LoadShop(std::move(store));
        engine.Frame(kFrame);
        ASSERT_EQ(GameManager::isDownWear, GetParam().downWear);
    }

    MeasureHand& Tape() { return Get<MeasureHand>(kHandle); }
    std::string Verdict() { return Tape().fittingText->text; }
    glm::vec3 Screen(const std::string& path) {
        return platform::Camera::Main()->WorldToScreenPoint(PositionOf(path));
    }
    // The object's centre lies in front of the camera and at least kTouch pixels inside every edge.
    void ExpectWithinReach(const std::string& path, const std::string& what) {
        const glm::vec3 at = Screen(path);
        EXPECT_GT(at.z, 0.0f) << what << " is behind the camera";
        EXPECT_GE(at.x, kTouch) << what << " at " << at.x << ", " << at.y;
        EXPECT_LE(at.x, kWidth - kTouch) << what << " at " << at.x << ", " << at.y;
        EXPECT_GE(at.y, kTouch) << what << " at " << at.x << ", " << at.y;
        EXPECT_LE(at.y, kHeight - kTouch) << what << " at " << at.x << ", " << at.y;
    }

    // Pushes the touch pad until the measuring hand has reached the customer.
    void SteerToCustomer() {
        const glm::vec2 pad = CenterOf("/UI/TouchPad");
        platform::Input::Main().Press(pad);
        engine.Frame(kFrame);
        platform::Input::Main().MoveTo(pad + glm::vec2(0.0f, 80.0f));
        const auto reached = SecondsUntil([&] { return !Get<ManualHandMove>(kHand).Enabled(); }, 10.0);
        platform::Input::Main().Release(pad + glm::vec2(0.0f, 80.0f));
        engine.Frame(kFrame);
        ASSERT_TRUE(reached.has_value()) << "the hand never reached the customer";
    }
    // Frames until the tape is live and its handle has stood still on the screen for a quarter second.
    void AwaitHandleAtRest() {
        glm::vec3 last = Screen(kHandle);
        double stillSince = Now();
        const auto rested = SecondsUntil(
            [&] {
                const glm::vec3 now = Screen(kHandle);
                if (!Tape().isSetting || !Tape().showFitting || glm::distance(now, last) > 0.01f) {
                    stillSince = Now();
                }
                last = now;
                return Now() - stillSince >= 0.25;
            },
            5.0);
        ASSERT_TRUE(rested.has_value()) << "the handle never came to rest";
    }
    // Presses the handle where it shows, `miss` pixels off its centre, and drags the finger by `step` a
    // frame until `done`; where the finger is.
    glm::vec2 Drag(glm::vec2 step, const std::function<bool()>& done, glm::vec2 miss = {0.0f, 0.0f}) {
        const glm::vec2 finger = glm::vec2(Screen(kHandle)) + miss;
        platform::Input::Main().Press(finger);
        engine.Frame(kFrame);
        return DragOn(finger, step, done);
    }
    // Moves the held finger on from `finger` by `step` a frame until `done`, for 600 frames at most.
    glm::vec2 DragOn(glm::vec2 finger, glm::vec2 step, const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            finger += step;
            platform::Input::Main().MoveTo(finger);
            engine.Frame(kFrame);
        }
        return finger;
    }
    void Lift(glm::vec2 finger) {
        platform::Input::Main().Release(finger);
        engine.Frame(kFrame);
    }
    void TapNote(int k) { TapOn(kNotes + "/Note" + std::to_string(k)); }
};

TEST_P(ShopHandleReachTest, TheTapeHandleStartsEachMeasurementWithinReach) {
    Load(kMeasurementState);
    TapOn("/UI/MainPage/TapToStart");
    SteerToCustomer();
    const std::vector<std::string> names = {"the breadth", "the wrist", "the length"};
    const std::vector<glm::vec2> steps = {{kFingerStep, 0.0f}, {-kFingerStep, 0.0f}, {0.0f, -kFingerStep}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        AwaitHandleAtRest();
        ASSERT_EQ(Tape().measureCounter, k);
        ExpectWithinReach(kHandle, "the handle at the start of " + names[k]);
        glm::vec2 finger = Drag(steps[k], [&] { return Verdict() == "Perfect"; });
        ASSERT_EQ(Verdict(), "Perfect") << "the drag never reached the zone";
        if (k == MeasureHand::kLength) {
            // On past the hem, then back up over it to the other side.
            finger = DragOn(finger, steps[k], [&] { return Verdict() != "Perfect"; });
            EXPECT_EQ(Verdict(), Tape().lengthText.at(0)) << "past the hem is too long";
            finger = DragOn(finger, -steps[k], [&] { return Verdict() == Tape().lengthText.at(1); });
            EXPECT_EQ(Verdict(), Tape().lengthText.at(1)) << "above the hem is too short";
        }
        Lift(finger);
        TapNote(k);
    }
    EXPECT_EQ(Tape().measureCounter, 3) << "the three notes closed the stage";
}

TEST_P(ShopHandleReachTest, AFingertipBesideTheTapeHandleGrabsItAtTheStartOfEachMeasurement) {
    Load(kMeasurementState);
    TapOn("/UI/MainPage/TapToStart");
    SteerToCustomer();
    const std::vector<std::string> names = {"the breadth", "the wrist", "the length"};
    const std::vector<glm::vec2> steps = {{kFingerStep, 0.0f}, {-kFingerStep, 0.0f}, {0.0f, -kFingerStep}};
    // Each drag starts beside the handle, across the way it is dragged and away from the measuring hand.
    const std::vector<glm::vec2> misses = {{0.0f, -kMiss}, {0.0f, -kMiss}, {kMiss, 0.0f}};
    constexpr int kSides = 8;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        AwaitHandleAtRest();
        ASSERT_EQ(Tape().measureCounter, k);
        const glm::vec2 centre(Screen(kHandle));
        for (int side = 0; side < kSides; ++side) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(side) / kSides;
            const glm::vec2 finger = centre + kMiss * glm::vec2(std::cos(angle), std::sin(angle));
            // Where the fingertip's centre lands on another collider (the measuring hand sits just past
            // the handle at the conference's wrist) the press is that one's, as any press on a collider is.
            platform::GameObject* under =
                platform::PointerRouter::ColliderObjectAt(engine.ActiveScene(), finger);
            platform::GameObject& grabs = under != nullptr ? *under : At(kHandle);
            platform::Input::Main().Press(finger);
            engine.Frame(kFrame);
            EXPECT_EQ(engine.Module<platform::PointerRouter>().Captured(), &grabs)
                << "a press at " << finger.x << ", " << finger.y << " beside the handle at " << centre.x
                << ", " << centre.y << " should go to " << grabs.Name();
            Lift(finger);
        }
        const glm::vec2 finger = Drag(
            steps[k], [&] { return Verdict() == "Perfect"; }, misses[k]);
        ASSERT_EQ(Verdict(), "Perfect") << "the drag from beside the handle never reached the zone";
        Lift(finger);
        TapNote(k);
    }
    EXPECT_EQ(Tape().measureCounter, 3) << "the three notes closed the stage";
}

TEST_P(ShopHandleReachTest, TheScissorsStartTheCutWithinReach) {
    Load(kCuttingState);
    TapOn("/UI/MainPage/TapToStart");
    RunFor(0.5);
    ExpectWithinReach(kScissors, "the scissors");
}

INSTANTIATE_TEST_SUITE_P(
    Occasions, ShopHandleReachTest,
    ::testing::Values(Case{.name = "Wedding", .occasion = OccasionType::Wedding},
                      Case{.name = "Party", .occasion = OccasionType::Party},
                      Case{.name = "Conference", .occasion = OccasionType::Conference, .downWear = true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
