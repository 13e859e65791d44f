// The bot on the fixture shop: each stage played to its Next through the pointer alone.
#include "app/autoplay/Bot.h"
#include "app/autoplay/AutoplayFixture.h"
#include "app/autoplay/AutoplayPolicy.h"
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/stages/ManualHandMove.h"
#include "game/stages/MeasureHand.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/render/ParticleEffect.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using app::AutoplayPolicy;
using app::Bot;
using Kind = AutoplayPolicy::Kind;

class BotTest : public testing_support::AutoplayFixture {
protected:
    // The level after the one played has begun: the next stage's root alone is shown.
    void ExpectStageShown(int stage) {
        const GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(static_cast<int>(manager->_SewingState), stage);
        for (int i = 0; i < manager->levels->ChildCount(); ++i) {
            EXPECT_EQ(manager->levels->GetChild(i).GetGameObject().ActiveSelf(), i == stage) << "root " << i;
        }
    }
};

TEST_F(BotTest, EntryPicksTheOutfitThePolicyAsksForAndPressesNext) {
    struct Case {
        Kind policy;
        int occasion;
        int fails = 0;                // LevelFailEvent lines
        bool skirtFlagStored = false; // "IsSkirtConference" written
    };
    const Case cases[] = {
        {.policy = Kind::Perfect, .occasion = 0},
        {.policy = Kind::Perfect, .occasion = 1},
        {.policy = Kind::Perfect, .occasion = 2},
        {.policy = Kind::Tight, .occasion = 2},
        {.policy = Kind::Skirt, .occasion = 2, .skirtFlagStored = true},
        {.policy = Kind::Skirt, .occasion = 1},
        {.policy = Kind::Wrong, .occasion = 0, .fails = 1},
        {.policy = Kind::Wrong, .occasion = 2, .fails = 1},
        // Occasions without scenes (4 is where a stored vacation used to advance to): the wedding plays.
        {.policy = Kind::Perfect, .occasion = 4},
        {.policy = Kind::Perfect, .occasion = -7},
        {.policy = Kind::Wrong, .occasion = 99, .fails = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("policy " + AutoplayPolicy(c.policy).Name() + ", occasion " +
                     std::to_string(c.occasion));
        platform::Engine local{3};
        platform::LogCapture lines;
        testing_support::AddFixtureClips(local);
        GameKeys::kSewingState.Write(local.GetStore(), 0);
        GameKeys::kOccasionType.Write(local.GetStore(), c.occasion);
        ASSERT_TRUE(testing_support::LoadSceneText(
            local, testing_support::SharedScenePath("autoplay-shop.json"), testing_support::AutoplayScene()));
        Bot bot(AutoplayPolicy(c.policy), 1, std::nullopt);
        Bot::State state = Bot::State::Playing;
        while (state == Bot::State::Playing && local.GetTime().GameTime() < 60.0) {
            state = bot.BeforeFrame();
            local.Frame();
        }
        EXPECT_EQ(state, Bot::State::Done) << bot.Waiting();
        EXPECT_EQ(bot.LevelsCompleted(), 1);
        int fails = 0;
        for (const auto& line : lines.Lines()) {
            fails += line.message.rfind("LevelFailEvent:-1", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(fails, c.fails);
        EXPECT_TRUE(lines.Contains(platform::LogLevel::Info, "LevelCompleteEvent:-1"));
        EXPECT_TRUE(lines.Contains(platform::LogLevel::Info, "LevelStartEvent:-2"));
        EXPECT_EQ(GameKeys::kSewingState.Read(local.GetStore()), 1);
        EXPECT_EQ(GameKeys::kLevelCounter.Read(local.GetStore()), 2);
        EXPECT_EQ(GameKeys::kIsSkirtConference.IsStored(local.GetStore()), c.skirtFlagStored);
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(static_cast<int>(GameManager::Instance()->_SewingState), 1);
    }
}

TEST_F(BotTest, CuttingDragsTheScissorsAlongTheLineUntilTheCutIsDone) {
    Open(2);
    Bot bot(AutoplayPolicy(Kind::Perfect), 1, std::nullopt);
    EXPECT_EQ(Play(bot, 60.0), Bot::State::Done) << bot.Waiting();
    EXPECT_EQ(bot.LevelsCompleted(), 1);
    // Three of the four pieces (down to one left) end the cut; they were touched along the line.
    int cut = 0;
    for (platform::Transform* child :
         engine.ActiveScene().FindPath("/Levels/Cutting")->GetTransform().Children()) {
        if (child->GetGameObject().Name() == "Piece" && !child->GetGameObject().ActiveSelf()) {
            ++cut;
        }
    }
    EXPECT_GE(cut, 3);
    EXPECT_EQ(GameKeys::kSewingState.Read(Store()), 3);
    ExpectStageShown(3);
}

TEST_F(BotTest, SewingHoldsThePedalAndPressesAgainAfterTheCorner) {
    Open(3);
    Bot bot(AutoplayPolicy(Kind::Perfect), 1, std::nullopt);
    EXPECT_EQ(Play(bot, 60.0), Bot::State::Done) << bot.Waiting();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "LevelCompleteEvent:-1"));
    EXPECT_EQ(GameKeys::kSewingState.Read(Store()), 4);
    ExpectStageShown(4);
}

TEST_F(BotTest, TheMeasuringHandIsSteeredWithThePadAlongItsTrackToTheMeasureTrigger) {
    // The hand comes in at x -1 on a track from -2 to 2, facing +z, so the push starts across it.
    struct Case {
        const char* what;
        double triggerX;
    };
    const Case cases[] = {{.what = "ahead along +x, to the hand's right", .triggerX = 1.5},
                          {.what = "behind along -x", .triggerX = -1.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::MeasureLayout layout;
        layout.triggerX = c.triggerX;
        Open(1, 0, layout);
        const double start = engine.GetTime().GameTime();
        Bot bot(AutoplayPolicy(Kind::Perfect), 1, std::nullopt);
        ManualHandMove* mover = engine.ActiveScene().FindObjectOfType<ManualHandMove>();
        ASSERT_NE(mover, nullptr);
        const MeasureHand* tape = engine.ActiveScene().FindObjectOfType<MeasureHand>();
        ASSERT_NE(tape, nullptr);
        EXPECT_EQ(PlayUntil(bot, start + 20.0, [&] { return !mover->Enabled(); }), Bot::State::Playing)
            << bot.Waiting();
        // It arrived: the mover is off, the tape on, the track hidden, the hand by the trigger.
        EXPECT_FALSE(mover->Enabled());
        EXPECT_TRUE(tape->Enabled());
        EXPECT_FALSE(engine.ActiveScene().FindPath("/Levels/Measurement/Track")->ActiveSelf());
        EXPECT_LT(std::abs(mover->GetTransform().Position().x - c.triggerX), 0.15 + 0.1 + 0.05);
        // The bot lets go of the pad once the hand has arrived.
        engine.Frame();
        bot.BeforeFrame();
        engine.Frame();
        EXPECT_EQ(platform::Input::Main().GetAxis(platform::TouchPad::kHorizontalAxis), 0.0f);
        EXPECT_EQ(platform::Input::Main().GetAxis(platform::TouchPad::kVerticalAxis), 0.0f);
    }
}

TEST_F(BotTest, TheTapeIsNotedInTheZonesThePolicyAsksForAndTheStageEnds) {
    struct Case {
        const char* what;
        Kind policy;
        double wristZoneX;
        bool tight = false;
        int happy;
        int angry;
    };
    const Case cases[] = {
        {.what = "perfect", .policy = Kind::Perfect, .wristZoneX = 0.3, .happy = 3, .angry = 0},
        {.what = "tight: the wrist past its zone",
         .policy = Kind::Tight,
         .wristZoneX = 0.3,
         .tight = true,
         .happy = 2,
         .angry = 1},
        // The wrist's handle (x 0.95 to 1.05) lands touching its zone (0.76 to 0.96) before the verdicts
        // come back on: no verdict until it leaves and enters again.
        {.what = "perfect, the handle already in the wrist's zone",
         .policy = Kind::Perfect,
         .wristZoneX = 0.86,
         .happy = 3,
         .angry = 0},
        {.what = "tight, the handle already in the wrist's zone",
         .policy = Kind::Tight,
         .wristZoneX = 0.86,
         .tight = true,
         .happy = 2,
         .angry = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::MeasureLayout layout;
        layout.wristZoneX = c.wristZoneX;
        Open(1, 0, layout);
        const double start = engine.GetTime().GameTime();
        Bot bot(AutoplayPolicy(c.policy), 1, std::nullopt);
        const MeasureHand* tape = engine.ActiveScene().FindObjectOfType<MeasureHand>();
        ASSERT_NE(tape, nullptr);
        EXPECT_EQ(PlayUntil(bot, start + 60.0, [&] { return tape->measureCounter == 3; }),
                  Bot::State::Playing)
            << bot.Waiting();
        ASSERT_EQ(tape->measureCounter, 3) << bot.Waiting();
        EXPECT_EQ(GameKeys::kIsTight.Read(Store()), c.tight);
        // One verdict check per note: the happy face for a perfect one, the angry one otherwise.
        EXPECT_EQ(tape->happy->ParticleCount(), c.happy);
        EXPECT_EQ(tape->angry->ParticleCount(), c.angry);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(
                engine.ActiveScene().FindPath("/Levels/Measurement/Done" + std::to_string(k))->ActiveSelf())
                << "note " << k;
        }
        EXPECT_EQ(Play(bot, start + 90.0), Bot::State::Done) << bot.Waiting();
        EXPECT_EQ(bot.LevelsCompleted(), 1);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "LevelCompleteEvent:-1"));
        EXPECT_EQ(GameKeys::kSewingState.Read(Store()), 2);
        ExpectStageShown(2);
    }
}

TEST_F(BotTest, AStageThatCanNotBePlayedStallsAfterTwoMinutesOfGameTime) {
    testing_support::MeasureLayout layout;
    layout.trigger = false;
    Open(1, 0, layout);
    Bot bot(AutoplayPolicy(Kind::Perfect), 1, std::nullopt);
    const ManualHandMove* mover = engine.ActiveScene().FindObjectOfType<ManualHandMove>();
    ASSERT_NE(mover, nullptr);
    double shownAt = -1.0;
    EXPECT_EQ(PlayUntil(bot, 300.0,
                        [&] {
                            if (shownAt < 0.0 && mover->isTutorialShown) {
                                shownAt = engine.GetTime().GameTime();
                            }
                            return false;
                        }),
              Bot::State::Stalled);
    ASSERT_GE(shownAt, 0.0);
    // The bot looks for the trigger from the frame the hand has come in; the stall is due 120 s later.
    const double stalledAt = engine.GetTime().GameTime();
    EXPECT_GE(stalledAt - shownAt, 120.0 - 1e-6);
    EXPECT_LT(stalledAt - shownAt, 120.1);
    EXPECT_EQ(bot.StallMessage(),
              "autoplay: nothing advanced for 120 s of game time at the measurement stage; "
              "waiting for a \"Measure\" trigger for the hand to reach");
    EXPECT_EQ(bot.LevelsCompleted(), 0);
}

TEST_F(BotTest, WithoutAGoalTheBotKeepsPlayingPastTheNextStage) {
    Open(2);
    Bot bot(AutoplayPolicy(Kind::Perfect), std::nullopt, std::nullopt);
    EXPECT_EQ(Play(bot, 40.0), Bot::State::Playing);
    // The cut and the seam are both done and Next pressed twice; the reveal has no outcome to wait out.
    EXPECT_EQ(bot.LevelsCompleted(), 2);
    EXPECT_EQ(GameKeys::kSewingState.Read(Store()), 4);
}

} // namespace
