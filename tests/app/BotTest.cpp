// The bot on the fixture shop: each stage played to its Next through the pointer alone.
#include "app/autoplay/Bot.h"
#include "app/AutoplayFixture.h"
#include "app/autoplay/AutoplayPolicy.h"
#include "game/core/GameManager.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using app::AutoplayPolicy;
using app::Bot;
using Kind = AutoplayPolicy::Kind;

// Adds to the fixture the check of what is on show after a level is finished, which the cutting
// and sewing tests share.
class BotTest : public testing_support::AutoplayFixture {
protected:
    // The level after the one played has begun: the next stage's root alone is shown.
    void ExpectStageShown(int stage) {
        // Without a manager the assertion leaves this helper before the pointer is used; the
        // calling test goes on.
        const GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(static_cast<int>(manager->_SewingState), stage);
        for (int i = 0; i < manager->levels->ChildCount(); ++i) {
            // Looks at each root, not just the wanted one, so a stage left on is caught as well:
            // for stage 3 the fourth root must be active and the others not.
            EXPECT_EQ(manager->levels->GetChild(i).GetGameObject().ActiveSelf(), i == stage) << "root " << i;
        }
    }
};

TEST_F(BotTest, EntryPicksTheOutfitThePolicyAsksForAndPressesNext) {
    struct Case {
        Kind policy;
        int occasion;
        int fails;            // LevelFailEvent lines
        bool skirtFlagStored; // "IsSkirtConference" written
    };
    // Occasion 2 is where the policies part: Perfect and Tight leave the skirt flag unwritten and
    // Skirt writes it, while Skirt at occasion 1 doesn't. Wrong fails once and still has to finish
    // the level.
    const Case cases[] = {
        {Kind::Perfect, 0, 0, false}, {Kind::Perfect, 1, 0, false}, {Kind::Perfect, 2, 0, false},
        {Kind::Tight, 2, 0, false},   {Kind::Skirt, 2, 0, true},    {Kind::Skirt, 1, 0, false},
        {Kind::Wrong, 0, 1, false},   {Kind::Wrong, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("policy " + AutoplayPolicy(c.policy).Name() + ", occasion " +
                     std::to_string(c.occasion));
        // Each case gets its own engine, so no stored key or elapsed time passes from one to the
        // next and the 60 seconds count from the start of the case.
        platform::Engine local{3};
        platform::LogCapture lines;
        testing_support::AddFixtureClips(local);
        local.GetStore().SetInt("SewingState", 0);
        local.GetStore().SetInt("OccasionType", c.occasion);
        ASSERT_TRUE(
            testing_support::LoadSceneText(local, "autoplay-shop.json", testing_support::AutoplayScene()));
        // The 1 is the bot's goal, one completed level, after which it reports Done.
        Bot bot(AutoplayPolicy(c.policy), 1, std::nullopt);
        Bot::State state = Bot::State::Playing;
        // Unlike Play, this loop still runs the frame after the bot has stopped, so one more frame
        // passes before the checks.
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
        // The second level has begun, which agrees with the stored LevelCounter of 2.
        EXPECT_TRUE(lines.Contains(platform::LogLevel::Info, "LevelStartEvent:-2"));
        EXPECT_EQ(local.GetStore().GetInt("SewingState"), 1);
        EXPECT_EQ(local.GetStore().GetInt("LevelCounter"), 2);
        // HasKey tells a flag that was never written from one stored as 0.
        EXPECT_EQ(local.GetStore().HasKey("IsSkirtConference"), c.skirtFlagStored);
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
    // The pieces are direct children of the cutting root, and a cut one is switched off, not
    // removed, so it can still be counted here.
    for (platform::Transform* child :
         engine.ActiveScene().FindPath("/Levels/Cutting")->GetTransform().Children()) {
        if (child->GetGameObject().Name() == "Piece" && !child->GetGameObject().ActiveSelf()) {
            ++cut;
        }
    }
    // At least 3, not exactly 3: the cut ends with one piece left, and the scissors may still
    // touch that one.
    EXPECT_GE(cut, 3);
    EXPECT_EQ(Store().GetInt("SewingState"), 3);
    ExpectStageShown(3);
}

// The seam's clip has its corner event at 2 seconds and its completion at 4. A bot that didn't
// press again after the corner would not get to Done.
TEST_F(BotTest, SewingHoldsThePedalAndPressesAgainAfterTheCorner) {
    Open(3);
    Bot bot(AutoplayPolicy(Kind::Perfect), 1, std::nullopt);
    EXPECT_EQ(Play(bot, 60.0), Bot::State::Done) << bot.Waiting();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "LevelCompleteEvent:-1"));
    EXPECT_EQ(Store().GetInt("SewingState"), 4);
    ExpectStageShown(4);
}

TEST_F(BotTest, AStageThatCanNotBePlayedStallsAfterTwoMinutesOfGameTime) {
    // The measurement root is empty in this shop, so the bot finds nothing there to act on.
    Open(1);
    Bot bot(AutoplayPolicy(Kind::Perfect), 1, std::nullopt);
    // 300 is well beyond the stall time, so it is the stall that ends the run and not the limit.
    EXPECT_EQ(Play(bot, 300.0), Bot::State::Stalled);
    const double stalledAt = engine.GetTime().GameTime();
    // The clock starts on the first frame; the stall is due 120 s after the state last changed.
    EXPECT_GE(stalledAt, 120.0);
    EXPECT_LT(stalledAt, 121.0);
    // Compares the beginning only; the message may go on after the part that says what the bot
    // waits for.
    EXPECT_EQ(bot.StallMessage().rfind("autoplay: nothing advanced for 120 s of game time at the measurement "
                                       "stage; waiting for the measuring hand",
                                       0),
              0u)
        << bot.StallMessage();
    EXPECT_EQ(bot.LevelsCompleted(), 0);
}

TEST_F(BotTest, WithoutAGoalTheBotKeepsPlayingPastTheNextStage) {
    Open(2);
    Bot bot(AutoplayPolicy(Kind::Perfect), std::nullopt, std::nullopt);
    // With no goal the bot doesn't report Done, and the run ends at the 40 seconds.
    EXPECT_EQ(Play(bot, 40.0), Bot::State::Playing);
    // The cut and the seam are both done and Next pressed twice; the reveal has no outcome to wait out.
    EXPECT_EQ(bot.LevelsCompleted(), 2);
    // From stage 2, two completed levels lead through 3 to 4.
    EXPECT_EQ(Store().GetInt("SewingState"), 4);
}

} // namespace
