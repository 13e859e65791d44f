// The shipped shop scene end to end: its objects wired to the game's components play an order from the
// doors opening to the level-complete panel and the next stage, with nothing logged as going wrong.
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/core/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/shipped/ShopSceneSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::ExpectNear;
using testing_support::kFrame;
using testing_support::kPlaceTolerance;

// The entry sequence with the scene's door and walk times: walk end at 2.4 s, the bubble grown by
// 3.4 s, the talk over at 5.4 s, the panel grown by 5.9 s and its entrance played from 6.4 s.
constexpr double kEntrySequence = 8.0;

// After a right pick: the confetti 0.2 s later, the panel a second after that.
constexpr double kPanelAfterPick = 0.2 + 1.0;
// The panel, then the coin burst 1.2 s after it, the counter's punch after a further 1.5 + 0.2 s, the
// Next button 0.25 s after that (levels other than 2 and 3 unlock nothing).
constexpr double kNextAfterPick = kPanelAfterPick + 1.2 + 1.5 + 0.2 + 0.25;
// The Next step changes the stage behind the black screen.
constexpr double kStageAfterNext = 0.4;

// A delay that is not a whole number of frames (0.25 s is 22.5) ends in the frame after it.
constexpr double kSlack = 2.0 * kFrame;

const std::string kEntry = "/Levels/Entry";
const std::string kCustomer = kEntry + "/Customer";
const std::string kPanel = kEntry + "/OutfitCanvas/OutfitPanel";
const std::string kWeddingDress = kPanel + "/Dresses/WeddingDress";
const std::string kConferenceTrousers = kPanel + "/DownWear/ConferenceTrousers";

class ShopSceneTest : public testing_support::ShippedShopFixture {
protected:
    void SetUp() override { LoadShop(); }

    platform::Text& Bubble() { return Get<platform::Text>(kEntry + "/Bubble/Canvas/Line"); }
    platform::Animator& Customer() { return Get<platform::Animator>(kCustomer); }

    // From a fresh load: plays the entry sequence through to the grown outfit panel.
    void PlayEntry() {
        RunFor(kEntrySequence);
        ASSERT_TRUE(Shown(kPanel));
        ASSERT_EQ(ScaleOf(kPanel), glm::vec3(1.0f));
    }
};

TEST_F(ShopSceneTest, TheEntryStagePlaysFromTheDoorsToTheOutfitPanel) {
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(UIManager::Instance(), nullptr);
    EXPECT_NE(MainCamera::Instance(), nullptr);
    EXPECT_NE(AudioManager::Instance(), nullptr);

    const glm::vec3 customerStart = PositionOf(kCustomer);
    const glm::vec3 leftDoorStart = PositionOf(kEntry + "/Doorway/LeftDoor");
    const glm::vec3 rightDoorStart = PositionOf(kEntry + "/Doorway/RightDoor");
    const std::string openingWords = Bubble().text;
    ASSERT_FALSE(openingWords.empty());
    EXPECT_EQ(openingWords.back(), ' ') << "the occasion's name is appended with no separator";
    EXPECT_EQ(ScaleOf(kEntry + "/Bubble"), glm::vec3(0.0f));

    // The doors take 0.6 s to open and start closing at 1 s.
    RunFor(0.8);
    ExpectNear(PositionOf(kEntry + "/Doorway/LeftDoor"), leftDoorStart + glm::vec3(-1.5f, 0, 0),
               kPlaceTolerance, "left door open");
    ExpectNear(PositionOf(kEntry + "/Doorway/RightDoor"), rightDoorStart + glm::vec3(1.5f, 0, 0),
               kPlaceTolerance, "right door open");
    EXPECT_EQ(Customer().CurrentStateName(), "Walk");

    RunFor(kEntrySequence - 0.8);
    EXPECT_EQ(Problems(), "");
    ExpectNear(PositionOf(kEntry + "/Doorway/LeftDoor"), leftDoorStart, kPlaceTolerance,
               "left door shut again");
    ExpectNear(PositionOf(kEntry + "/Doorway/RightDoor"), rightDoorStart, kPlaceTolerance,
               "right door shut again");
    ExpectNear(PositionOf(kCustomer), customerStart + glm::vec3(0, 0, -12.15f), kPlaceTolerance,
               "walked in towards the camera");
    EXPECT_FALSE(Customer().GetBool("Walk"));
    EXPECT_EQ(Customer().CurrentStateName(), "Idle");
    EXPECT_TRUE(Shown(kCustomer + "/WeddingDress")) << "dressed for the wedding";
    EXPECT_FALSE(Shown(kCustomer + "/PartyDress"));

    EXPECT_EQ(ScaleOf(kEntry + "/Bubble"), glm::vec3(1.0f));
    EXPECT_EQ(Bubble().text, openingWords + "Wedding");
    const auto& face = Get<platform::SkinnedMesh>(kCustomer + "/Head/Face");
    EXPECT_EQ(face.GetBlendShapeWeight(6), 0.0f) << "the talk is over and her mouth shut";
    EXPECT_FLOAT_EQ(Get<platform::BlurEffect>("/MainCamera/Camera").Strength(),
                    platform::BlurEffect::kMaximumStrength);
    EXPECT_EQ(Get<platform::Camera>("/MainCamera/EntryPlayerCamera").depth, 0.0f)
        << "the customer's camera draws over the blurred shop";

    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(ScaleOf(kPanel), glm::vec3(1.0f));
    const auto& dresses = Get<platform::SimpleAnimation>(kPanel + "/Dresses");
    EXPECT_FALSE(dresses.IsPlaying());
    EXPECT_NEAR(dresses.PlaybackTime(), dresses.clip.length, kFrame)
        << "a wedding dress is a dress: the dresses' entrance played to its end";
    EXPECT_EQ(Get<platform::SimpleAnimation>(kPanel + "/DownWear").PlaybackTime(), 0.0);
    EXPECT_TRUE(Shown(kPanel + "/Portrait")) << "back on after its blink at the end of the talk";

    EXPECT_TRUE(Shown("/UI/MainPage"));
    EXPECT_FALSE(Shown("/UI/InGame"));
    Get<platform::Button>("/UI/MainPage/TapToStart").Click();
    EXPECT_FALSE(Shown("/UI/MainPage"));
    EXPECT_TRUE(Shown("/UI/InGame"));
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShopSceneTest, TheWeddingDressLeadsThroughTheRewardToTheMeasurement) {
    PlayEntry();
    const double pick = Now();
    Get<platform::Button>(kWeddingDress).Click();
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(Shown(kEntry + "/Bubble"));
    EXPECT_TRUE(Get<platform::ParticleEffect>(kCustomer + "/Hearts").IsPlaying());
    engine.Frame(kFrame);
    EXPECT_EQ(Customer().CurrentStateName(), "Win");

    ASSERT_TRUE(
        SecondsUntil([&] { return Shown("/UI/LevelComplete"); }, kPanelAfterPick + kSlack).has_value())
        << "no level-complete panel after the right pick";
    EXPECT_NEAR(Now() - pick, kPanelAfterPick, kSlack);
    EXPECT_TRUE(Get<platform::ParticleEffect>("/MainCamera/Confetti").IsPlaying());
    EXPECT_FALSE(Shown("/UI/LevelComplete/Next"));

    ASSERT_TRUE(SecondsUntil([&] { return Shown("/UI/LevelComplete/Next"); }, kNextAfterPick).has_value())
        << "no Next button";
    EXPECT_NEAR(Now() - pick, kNextAfterPick, kSlack);
    EXPECT_EQ(GameKeys::kMoneyCounter.Read(Store()), UIManager::kReward);

    Get<platform::Button>("/UI/LevelComplete/Next").Click();
    EXPECT_EQ(GameKeys::kSewingState.Read(Store()), 1);
    EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), 2);
    const auto measurement = SecondsUntil([&] { return Shown("/Levels/Measurement"); }, 1.0);
    ASSERT_TRUE(measurement.has_value()) << "the measurement stage never showed";
    EXPECT_NEAR(*measurement, kStageAfterNext, kSlack);
    EXPECT_FALSE(Shown(kEntry));
    EXPECT_FALSE(Shown("/UI/LevelComplete"));
    EXPECT_FALSE(Shown("/MainCamera/Confetti"));
    ExpectNear(PositionOf("/MainCamera"), PositionOf("/CamPos/Measurement"), kPlaceTolerance,
               "the rig at the measuring pose");

    RunFor(1.0);
    EXPECT_EQ(Get<platform::Image>("/UI/Fade").color, platform::colors::kClear)
        << "the fade is back to clear";
    EXPECT_EQ(Get<platform::Text>("/UI/Money/Amount").text, std::to_string(UIManager::kReward));
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShopSceneTest, TrousersAtAWeddingFailTheLevelAndTheFailButtonStartsAgain) {
    const glm::vec3 customerStart = PositionOf(kCustomer);
    const std::string openingWords = Bubble().text;
    PlayEntry();
    EXPECT_FALSE(Shown("/UI/Fail"));

    Get<platform::Button>(kConferenceTrousers).Click();
    EXPECT_TRUE(Shown("/UI/Fail"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Bubble().text, "THIS IS NOT Wedding DRESS, \n IT IS FOR Conference");
    EXPECT_FLOAT_EQ(Bubble().fontSize, 6.6f);
    EXPECT_EQ(GameKeys::kAttempts.Read(Store()), 1);
    engine.Frame(kFrame);
    EXPECT_EQ(Customer().CurrentStateName(), "Angry");

    RunFor(kNextAfterPick);
    EXPECT_FALSE(Shown("/UI/LevelComplete")) << "a wrong pick earns nothing";

    Get<platform::Button>("/UI/Fail").Click();
    engine.Frame(kFrame);
    // A fresh shop from the store: the fail button hidden and the customer outside with her line unsaid.
    EXPECT_FALSE(Shown("/UI/Fail"));
    EXPECT_EQ(PositionOf(kCustomer), customerStart);
    EXPECT_EQ(Bubble().text, openingWords);
    PlayEntry();
    EXPECT_EQ(Bubble().text, openingWords + "Wedding");
    EXPECT_EQ(GameKeys::kAttempts.Read(Store()), 1) << "the failed try is remembered across the reload";
    EXPECT_EQ(Problems(), "");
}

} // namespace
