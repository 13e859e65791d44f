// Tests of UIManager: the screens around play, the level-complete panel's timeline and reward, and the
// Next step between the stages of an order, once per shown Next button.
#include "game/core/UIManager.h"
#include "ShopFixture.h"
#include "game/core/GameKeys.h"

#include <gtest/gtest.h>
#include <limits>

using testing_support::Near;
using testing_support::Turned;

namespace {

constexpr const char* kNext = "/UI/LevelComplete/Next";

// easeOutBack at the middle of its run: 1 + u^3 + 1.70158 u^2 (u + 1) with u = -0.5.
constexpr float kOutBackHalfway = 1.0876975f;

// Times passed to `RunTo`, and those returned by `PlaysOf`, count in seconds from the last `Mark`,
// or from opening the scene when there was none. Many checks come in pairs, one just before a step
// is due and one at its time, so a step that runs early fails as well as one that runs late.
class UIManagerTest : public testing_support::ShopFixture {
protected:
    // Loads with the stored stage and level counter.
    void OpenAt(SewingState stage, int levelCounter, int occasion = 0) {
        // Written before `Open`, because the scene picks up its stage, level and occasion as it
        // starts. The money key is left alone, so a test may set it first.
        GameKeys::kSewingState.Write(Store(), static_cast<int>(stage));
        GameKeys::kLevelCounter.Write(Store(), levelCounter);
        GameKeys::kOccasionType.Write(Store(), occasion);
        Open();
    }
    // Ends the stage as its controller does, and waits for the Next button; the clock restarts after.
    void FinishStage() {
        // The confetti leads on to the level-complete panel. Next is due 3.15 s after the panel
        // opens, or 4.35 s with an unlock picture, so 6 s is enough for either. The helper returns
        // void because `ASSERT_TRUE` needs that.
        Rig().PlayConfetti(0.2f);
        Mark();
        ASSERT_TRUE(RunUntil([this] { return Shown(kNext); }, 6.0)) << "the Next button never came";
        Mark();
    }
    // The player's press of the Next button; the clock restarts at the press.
    void PressNext() {
        Get<platform::Button>(kNext).Click();
        Mark();
    }
    // The stored value, or -99 while the key is absent.
    int StoredInt(const StoredKey<int>& key) { return key.IsStored(Store()) ? key.Read(Store()) : -99; }
    // Which unlock picture is shown: "none", "0" or "1".
    std::string UnlockShown() {
        // No case expects `both`, so showing two pictures at once fails whichever value is being
        // compared.
        const bool first = Shown("/UI/LevelComplete/Unlock0");
        const bool second = Shown("/UI/LevelComplete/Unlock1");
        return first && second ? "both" : first ? "0" : second ? "1" : "none";
    }
};

// --- Screens ---

TEST_F(UIManagerTest, StartShowsTheStoredMoney) {
    // The -1 stands for a key that isn't written. It has to come first, since the store keeps its
    // values from one load to the next.
    const std::vector<std::pair<int, std::string>> cases = {{-1, "0"}, {450, "450"}, {12345, "12345"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        if (stored >= 0) {
            GameKeys::kMoneyCounter.Write(Store(), stored);
        }
        Load();
        EXPECT_EQ(MoneyText(), "?") << "the scene's label until the start";
        engine.Frame(kFrame);
        EXPECT_EQ(MoneyText(), shown);
        EXPECT_EQ(Screens().moneyCounter, std::stoi(shown));
    }
}

TEST_F(UIManagerTest, TapToStartButtonPulsesBetweenItsSceneScaleAndPointEight) {
    Open();
    // Scene scale (1.25, 1.25, 1) to 0.8 over 0.75 s, linear, ping-pong.
    const std::vector<std::pair<double, glm::vec3>> steps = {
        {0.3, {1.07f, 1.07f, 0.92f}},  // 0.4 of the way
        {0.75, {0.8f, 0.8f, 0.8f}},    // turned
        {1.05, {0.98f, 0.98f, 0.88f}}, // 0.4 of the way back
        {1.5, {1.25f, 1.25f, 1.0f}},   // at its scene scale again
        {2.25, {0.8f, 0.8f, 0.8f}},    // and on for as long as it lives
    };
    for (const auto& [time, scale] : steps) {
        RunTo(time);
        EXPECT_TRUE(Near(ScaleOf("/UI/MainPage/TapToStart"), scale)) << "at " << time << " s";
    }
}

TEST_F(UIManagerTest, TapToStartSwapsTheMainPageForTheInGamePanelOnce) {
    Open();
    ASSERT_TRUE(Shown("/UI/MainPage"));
    ASSERT_FALSE(Shown("/UI/InGame"));
    Get<platform::Button>("/UI/MainPage/TapToStart").Click();
    EXPECT_FALSE(Shown("/UI/MainPage"));
    EXPECT_TRUE(Shown("/UI/InGame"));
    // A second call, made directly since the button's page is now hidden, must not swap the panels
    // back.
    Screens().TapToStart();
    RunTo(0.5);
    EXPECT_FALSE(Shown("/UI/MainPage"));
    EXPECT_TRUE(Shown("/UI/InGame"));
    EXPECT_TRUE(heard.empty()) << "no sound of its own";
}

TEST_F(UIManagerTest, TheGameManagersStartSwitchTapsToStart) {
    Open();
    Game().SetIsGameStart(false);
    EXPECT_TRUE(Shown("/UI/MainPage")) << "false does nothing";
    Game().SetIsGameStart(true);
    EXPECT_FALSE(Shown("/UI/MainPage"));
    EXPECT_TRUE(Shown("/UI/InGame"));
}

TEST_F(UIManagerTest, GameOverPlaysItsSoundOncePerCallAndShowsTheFailButton) {
    Open();
    Screens().GameOver();
    EXPECT_EQ(PlaysOf("GameOver"), Ticks({0.0}));
    EXPECT_TRUE(Shown("/UI/Fail"));
    RunTo(0.5);
    EXPECT_EQ(PlaysOf("GameOver").size(), 1u) << "one call, one sound";
    Screens().GameOver();
    RunTo(1.0);
    EXPECT_EQ(PlaysOf("GameOver"), Ticks({0.0, 0.5}));
    EXPECT_TRUE(Shown("/UI/Fail")) << "the fail button stays";
    EXPECT_EQ(heard.size(), 2u);
}

// --- Level-complete panel ---

TEST_F(UIManagerTest, PanelPopsUpFliesTheMoneyAddsTheRewardAndShowsNext) {
    // Counter 1 unlocks no picture, so this is the shorter timeline, with Next at 3.15 s.
    OpenAt(SewingState::Entry, 1);
    Screens().LevelComplete();
    EXPECT_TRUE(Shown("/UI/LevelComplete"));
    EXPECT_EQ(PlaysOf("LevelComplete"), Ticks({0.0}));
    EXPECT_TRUE(Shown("/UI/LevelComplete/Popup"));
    EXPECT_TRUE(Near(ScaleOf("/UI/LevelComplete/Popup"), glm::vec3(0.0f)));

    // Halfway through the one-second pop the easing has overshot to 1.0877 of full size; it
    // settles to 1 at the end.
    RunTo(0.5);
    EXPECT_TRUE(Near(ScaleOf("/UI/LevelComplete/Popup"), glm::vec3(kOutBackHalfway)));
    RunTo(1.0);
    EXPECT_TRUE(Near(ScaleOf("/UI/LevelComplete/Popup"), glm::vec3(1.0f)));

    // Bursts at 1.2 s: back to the centre of their parent, then out and growing.
    RunTo(1.15);
    EXPECT_FALSE(Shown("/UI/Bursts"));
    RunTo(1.2);
    EXPECT_TRUE(Shown("/UI/Bursts"));
    const std::vector<std::string> bursts = {"/UI/Bursts/B0", "/UI/Bursts/B1", "/UI/Bursts/B2"};
    for (const std::string& burst : bursts) {
        EXPECT_TRUE(Near(At(burst).GetTransform().LocalPosition(), glm::vec3(0.0f))) << burst;
    }
    // Growth runs from 1.2 s to 1.4 s, so 1.35 s is 0.15 / 0.2 = 0.75 of it, and the scale goes
    // from 1 to 2.
    RunTo(1.35);
    // easeInBack at 0.75 of the growth: 0.75^3 + 1.70158 x 0.75^2 x (0.75 - 1) = 0.18259.
    EXPECT_TRUE(Near(ScaleOf(bursts[0]), glm::vec3(1.18259f)));
    RunTo(1.4);
    EXPECT_TRUE(Near(ScaleOf(bursts[0]), glm::vec3(2.0f)));
    RunTo(2.2);
    // The landing points differ from piece to piece, so the test checks only that each lies within
    // 250 of the centre and that the first two are apart.
    std::vector<glm::vec3> spread;
    for (const std::string& burst : bursts) {
        const glm::vec3 at = At(burst).GetTransform().LocalPosition();
        EXPECT_LE(glm::length(glm::vec2(at)), 250.0f + 1e-3f) << burst << " lands within the circle";
        EXPECT_FLOAT_EQ(at.z, 0.0f) << burst;
        spread.push_back(at);
    }
    EXPECT_FALSE(Near(spread[0], spread[1], 1.0f)) << "each piece draws its own point";

    // On the money display at 2.7 s, which is punched until 2.9 s.
    RunTo(2.7);
    for (const std::string& burst : bursts) {
        EXPECT_TRUE(Near(At(burst).GetTransform().Position(), glm::vec3(300, 400, 0), 1e-3f)) << burst;
    }
    EXPECT_TRUE(Near(ScaleOf("/UI/Money"), glm::vec3(1.0f)));
    RunTo(2.75);
    // A quarter into the punch: 1 + 1.5 x sin(6 pi / 4) x 0.75^2 on x and y; z is not punched.
    EXPECT_TRUE(Near(ScaleOf("/UI/Money"), glm::vec3(0.15625f, 0.15625f, 1.0f)));
    RunTo(2.85);
    EXPECT_TRUE(Shown("/UI/Bursts"));
    EXPECT_FALSE(GameKeys::kMoneyCounter.IsStored(Store()));
    // Whatever the label shows by then, the old total replaces it as the count-up starts.
    Get<platform::Text>("/UI/Money/Label").text = "";

    // 2.9 s: the reward, counted up from the old total over 0.5 s.
    RunTo(2.9);
    EXPECT_TRUE(Near(ScaleOf("/UI/Money"), glm::vec3(1.0f)));
    EXPECT_FALSE(Shown("/UI/Bursts"));
    EXPECT_EQ(MoneyText(), "0");
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), 300) << "stored as the count-up starts";
    EXPECT_EQ(Screens().moneyCounter, 300);
    // The count is linear: 0.2 / 0.5 x 300 = 120, then 0.25 / 0.5 x 300 = 150 at the moment Next
    // appears.
    RunTo(3.1);
    EXPECT_EQ(MoneyText(), "120");
    EXPECT_FALSE(Shown(kNext));
    RunTo(3.15);
    EXPECT_EQ(MoneyText(), "150");
    EXPECT_TRUE(Shown(kNext));
    EXPECT_TRUE(Near(ScaleOf(kNext), glm::vec3(0.0f)));
    RunTo(3.4);
    EXPECT_EQ(MoneyText(), "300");
    // Next shows at scale 0 and grows for 1 s from 3.15 s, so it is halfway at 3.65 s and full at
    // 4.15 s, well after the money has finished counting.
    RunTo(3.65);
    EXPECT_TRUE(Near(ScaleOf(kNext), glm::vec3(kOutBackHalfway)));
    RunTo(4.15);
    EXPECT_TRUE(Near(ScaleOf(kNext), glm::vec3(1.0f)));
    RunTo(5.0);
    EXPECT_EQ(MoneyText(), "300");
    EXPECT_EQ(UnlockShown(), "none");
    EXPECT_TRUE(PlaysOf("Unlock").empty());
    EXPECT_TRUE(Shown("/UI/LevelComplete")) << "the panel stays until the stage change";
}

TEST_F(UIManagerTest, UnlockPicturesComeAtLevelsTwoAndThreeAndDelayTheNextButton) {
    struct Case {
        int levelCounter;
        SewingState stage;
        // "none", or the element shown.
        std::string unlock;
    };
    // Of the counters tried, just 2 and 3 bring a picture; Measurement then gives picture 0 and
    // Cutting picture 1. The last two rows cross the pairs to show that the two inputs act
    // separately. Money stored by one case stays for the next, which no check here looks at.
    const std::vector<Case> cases = {
        {.levelCounter = 1, .stage = SewingState::Entry, .unlock = "none"},
        {.levelCounter = 4, .stage = SewingState::Sewing, .unlock = "none"},
        {.levelCounter = 9, .stage = SewingState::CompleteOutfit, .unlock = "none"},
        {.levelCounter = 2, .stage = SewingState::Measurement, .unlock = "0"},
        {.levelCounter = 3, .stage = SewingState::Cutting, .unlock = "1"},
        {.levelCounter = 2, .stage = SewingState::Cutting, .unlock = "1"}, // the stage picks the picture
        // the counter only says whether
        {.levelCounter = 3, .stage = SewingState::Measurement, .unlock = "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.levelCounter) + " stage " +
                     std::to_string(static_cast<int>(c.stage)));
        OpenAt(c.stage, c.levelCounter);
        Screens().LevelComplete();
        RunTo(3.1);
        EXPECT_EQ(UnlockShown(), "none");
        EXPECT_FALSE(Shown(kNext));
        RunTo(3.15);
        EXPECT_EQ(UnlockShown(), c.unlock);
        if (c.unlock == "none") {
            EXPECT_TRUE(Shown(kNext)) << "0.25 s after the count-up starts";
            RunTo(5.0);
            EXPECT_TRUE(PlaysOf("Unlock").empty());
            continue;
        }
        const std::string picture = "/UI/LevelComplete/Unlock" + c.unlock;
        EXPECT_TRUE(Near(ScaleOf(picture), glm::vec3(0.0f)));
        EXPECT_EQ(PlaysOf("Unlock"), Ticks({3.15}));
        EXPECT_FALSE(Shown(kNext));
        RunTo(3.65);
        EXPECT_TRUE(Near(ScaleOf(picture), glm::vec3(kOutBackHalfway)));
        RunTo(4.15);
        EXPECT_TRUE(Near(ScaleOf(picture), glm::vec3(1.0f)));
        // The picture came at 3.15 s, so Next is due at 3.15 + 1.2 = 4.35 s; without a picture it
        // would already have shown at 3.15 s.
        RunTo(4.3);
        EXPECT_FALSE(Shown(kNext));
        RunTo(4.35);
        EXPECT_TRUE(Shown(kNext)) << "1.2 s after the picture";
        EXPECT_TRUE(Near(ScaleOf(kNext), glm::vec3(0.0f)));
        RunTo(5.35);
        EXPECT_TRUE(Near(ScaleOf(kNext), glm::vec3(1.0f)));
        EXPECT_EQ(PlaysOf("Unlock").size(), 1u);
        EXPECT_EQ(UnlockShown(), c.unlock);
    }
}

TEST_F(UIManagerTest, ASecondPanelCountsOnFromTheFirstReward) {
    OpenAt(SewingState::Entry, 5);
    Screens().LevelComplete();
    RunTo(3.4);
    ASSERT_EQ(MoneyText(), "300");
    // Started at 3.4 s, when the first count-up has just ended, so the two sequences don't overlap
    // on the money label.
    Screens().LevelComplete();
    Mark();
    RunTo(2.85);
    EXPECT_EQ(MoneyText(), "300");
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), 300);
    RunTo(2.9);
    EXPECT_EQ(MoneyText(), "300") << "the old total first";
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), 600);
    RunTo(3.15);
    EXPECT_EQ(MoneyText(), "450");
    RunTo(3.4);
    EXPECT_EQ(MoneyText(), "600");
    EXPECT_EQ(Screens().moneyCounter, 600);
}

TEST_F(UIManagerTest, WithoutBurstPiecesTheMoneyIsStillPunchedAndPaidOnTime) {
    GameKeys::kMoneyCounter.Write(Store(), 1000);
    // The empty list leaves the burst parent without pieces. The punch and the payment have to
    // follow the clock and not the arrival of a piece, or the panel would never get as far as
    // Next.
    Open(testing_support::ShopScene("[]"));
    Screens().LevelComplete();
    RunTo(1.2);
    EXPECT_TRUE(Shown("/UI/Bursts")) << "the parent shows though it holds nothing to fly";
    RunTo(2.75);
    EXPECT_TRUE(Near(ScaleOf("/UI/Money"), glm::vec3(0.15625f, 0.15625f, 1.0f)));
    RunTo(2.85);
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), 1000);
    RunTo(2.9);
    EXPECT_EQ(MoneyText(), "1000");
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), 1300);
    EXPECT_FALSE(Shown("/UI/Bursts"));
    RunTo(3.15);
    EXPECT_TRUE(Shown(kNext));
    RunTo(3.4);
    EXPECT_EQ(MoneyText(), "1300");
}

TEST_F(UIManagerTest, MoneyAndTheLevelCounterStopAtTheTopOfInt) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // Adding 300 to a total 100 below the top would overflow `int`, so the sum has to stop at the
    // top. `OpenAt` doesn't write the money key, so this value survives it.
    GameKeys::kMoneyCounter.Write(Store(), kTop - 100);
    OpenAt(SewingState::Entry, kTop);
    FinishStage();
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), kTop) << "the reward fills up to the top";
    EXPECT_EQ(Screens().moneyCounter, kTop);
    // Next came 0.25 s into the count-up, so 0.5 s later the label has reached its end.
    RunTo(0.5);
    EXPECT_EQ(MoneyText(), std::to_string(kTop)) << "the count-up ends on the top, not past it";

    log.Clear();
    PressNext();
    EXPECT_EQ(InfoLines("LevelCompleteEvent:-" + std::to_string(kTop)), 1);
    EXPECT_EQ(InfoLines("LevelStartEvent:-" + std::to_string(kTop)), 1);
    EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), kTop);
    EXPECT_EQ(GameManager::levelCounter, kTop);
    RunTo(0.5);
    EXPECT_EQ(ActiveRoots(), "01000") << "and play goes on";
}

TEST_F(UIManagerTest, ResetDuringTheSequenceHidesThePanelButItsLaterStepsStillRun) {
    OpenAt(SewingState::Entry, 1);
    Screens().LevelComplete();
    // At 2.0 s the bursts are still out and the money isn't paid yet. The reset hides what is on
    // screen but cancels none of the steps checked below.
    RunTo(2.0);
    Screens().ResetCompletePanel();
    EXPECT_TRUE(PanelHidden());
    RunTo(2.9);
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), 300) << "the reward is still paid";
    RunTo(3.1);
    EXPECT_FALSE(Shown(kNext));
    RunTo(3.15);
    // `Shown` can be true for Next while its parent panel is hidden, so it reports the object's
    // own state and not whether the player sees it.
    EXPECT_TRUE(Shown(kNext)) << "shown again by the step scheduled before the reset";
    EXPECT_FALSE(Shown("/UI/LevelComplete"));
    EXPECT_FALSE(Shown("/UI/LevelComplete/Popup"));
}

// --- Next step ---

TEST_F(UIManagerTest, NextAfterCuttingReportsStoresFadesAndChangesTheStageBehindTheBlack) {
    OpenAt(SewingState::Cutting, 7);
    // Blurred before the stage is finished so that the blur is at its full 3.0 by the press, and
    // its removal can be followed below.
    Rig().BlurCamera(true);
    FinishStage();
    ASSERT_NEAR(BlurStrength(), 3.0f, 1e-4f);
    ASSERT_TRUE(Confetti().IsEmitting());
    log.Clear();

    PressNext();
    // The stored stage, both level events and the counter change at the press itself. The scene
    // follows 0.4 s later, while the screen is black.
    EXPECT_EQ(StoredInt(GameKeys::kSewingState), 3);
    EXPECT_EQ(Game()._SewingState, SewingState::Sewing);
    EXPECT_EQ(InfoLines("LevelCompleteEvent:-7"), 1);
    EXPECT_EQ(InfoLines("LevelStartEvent:-8"), 1);
    EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 8);
    EXPECT_EQ(GameManager::levelCounter, 8);
    EXPECT_EQ(StoredInt(GameKeys::kAttempts), 0);

    // Fade out 0.35 s, black until 0.5 s, fade in until 0.85 s; linear both ways.
    const std::vector<std::pair<double, float>> alphas = {
        {0.15, 0.15f / 0.35f},      {0.35, 1.0f}, {0.4, 1.0f}, {0.45, 1.0f}, {0.5, 1.0f},
        {0.6, 1.0f - 0.1f / 0.35f}, {0.85, 0.0f}, {1.2, 0.0f}};
    for (const auto& [time, alpha] : alphas) {
        // The alphas follow from the time: 0.15 / 0.35 = 0.43 on the way out and 1 - 0.1 / 0.35 =
        // 0.71 on the way in, 0.1 s after the black ends.
        RunTo(time);
        SCOPED_TRACE("at " + std::to_string(time) + " s");
        EXPECT_TRUE(Near(FadeColour(), glm::vec4(0, 0, 0, alpha)));
        // Exact comparison of doubles works here, since `time` is a copy of the same literal in
        // the table.
        if (time == 0.35) {
            EXPECT_EQ(ActiveRoots(), "00100") << "the stage waits for 0.4 s";
            EXPECT_TRUE(Shown("/UI/LevelComplete"));
            EXPECT_TRUE(Confetti().IsEmitting());
        } else if (time == 0.4) {
            // `ActiveRoots` has one digit per stage in order, so the 1 moves from the third place,
            // Cutting, to the fourth, Sewing.
            EXPECT_EQ(ActiveRoots(), "00010");
            EXPECT_TRUE(Near(RigTransform().Position(), glm::vec3(2, 4, 1)));
            EXPECT_TRUE(Turned(RigTransform().Rotation(), {40, 15, 0}));
            EXPECT_FALSE(Confetti().IsEmitting());
            EXPECT_FALSE(Shown("/Rig/Confetti"));
            EXPECT_TRUE(PanelHidden());
            EXPECT_FLOAT_EQ(EntryCameraDepth(), -1.0f) << "the blur goes off";
            EXPECT_NEAR(BlurStrength(), 3.0f, 1e-4f) << "its tween starts with the next frame";
        } else if (time == 0.45) {
            EXPECT_NEAR(BlurStrength(), 2.7f, 1e-4f);
        } else if (time == 1.2) {
            EXPECT_NEAR(BlurStrength(), 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 8) << "the stage change keeps the counter";
    EXPECT_TRUE(PlaysOf("LevelComplete").empty()) << "no panel of its own";
}

TEST_F(UIManagerTest, NextAfterTheOutfitAdvancesTheOccasionAndReloads) {
    struct Case {
        int occasion;
        int next;
        bool blue = false;
    };
    // The occasion goes round 0, 1, 2 and back to 0. The walls depend on the new occasion: pink
    // for 1, blue for 2 and 0.
    const std::vector<Case> cases = {{.occasion = 1, .next = 2, .blue = true},
                                     {.occasion = 0, .next = 1},
                                     {.occasion = 2, .next = 0, .blue = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("occasion " + std::to_string(c.occasion));
        OpenAt(SewingState::CompleteOutfit, 9, c.occasion);
        log.Clear();
        // A handle rather than a pointer, since the object is destroyed by the reload and the
        // handle then turns false.
        platform::Handle<UIManager> before(Screens());

        // A freshly loaded scene accepts one call without a Next button having been shown, which
        // is why this test can skip `FinishStage`.
        Screens().ChangeState();
        EXPECT_EQ(StoredInt(GameKeys::kSewingState), 0);
        EXPECT_EQ(StoredInt(GameKeys::kOccasionType), c.next);
        EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 10);
        EXPECT_EQ(InfoLines("LevelCompleteEvent:-9"), 1);
        EXPECT_EQ(InfoLines("LevelStartEvent:-10"), 0) << "the reloaded scene reports the start";
        EXPECT_TRUE(before) << "the reload waits for the end of the frame";

        RunTo(0.05);
        EXPECT_FALSE(before) << "reloaded";
        EXPECT_EQ(ActiveRoots(), "10000");
        EXPECT_EQ(Shown("/BlueWall"), c.blue);
        EXPECT_EQ(Shown("/PinkWall"), !c.blue);
        EXPECT_EQ(Game()._OccasionType, static_cast<OccasionType>(c.next));
        EXPECT_EQ(InfoLines("LevelStartEvent:-10"), 1);
        EXPECT_TRUE(Near(FadeColour(), glm::vec4(0.0f))) << "the old scene's fade went with it";
        RunTo(1.0);
        EXPECT_TRUE(Near(FadeColour(), glm::vec4(0.0f)));
        EXPECT_EQ(ActiveRoots(), "10000");
        EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 10);
    }
}

TEST_F(UIManagerTest, ASecondPressDuringTheTransitionDoesNothingUntilNextShowsAgain) {
    OpenAt(SewingState::Entry, 1);
    FinishStage();
    log.Clear();
    PressNext();
    RunTo(0.1);
    ASSERT_TRUE(Shown(kNext)) << "the button is still there to press";
    // The panel stays until the stage changes at 0.4 s, so a second click can arrive at 0.1 s. The
    // first press has used up the step, and this one must change neither the store nor the log.
    Get<platform::Button>(kNext).Click();
    EXPECT_EQ(StoredInt(GameKeys::kSewingState), 1);
    EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 2);
    RunTo(1.5);
    EXPECT_EQ(ActiveRoots(), "01000") << "one stage on, not two";
    EXPECT_EQ(StoredInt(GameKeys::kSewingState), 1);
    EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 2);
    EXPECT_EQ(GameManager::levelCounter, 2);
    EXPECT_EQ(InfoLines("LevelCompleteEvent:-1"), 1);
    EXPECT_EQ(InfoLines("LevelStartEvent:-2"), 1);
    EXPECT_EQ(InfoLines("LevelCompleteEvent:-2"), 0);
    EXPECT_TRUE(Near(FadeColour(), glm::vec4(0.0f))) << "no second fade";

    // Calling the method directly shows that the guard sits in `ChangeState` and not in the button
    // or its visibility.
    Screens().ChangeState();
    EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 2) << "no Next button shown since";

    FinishStage();
    PressNext();
    EXPECT_EQ(StoredInt(GameKeys::kSewingState), 2);
    EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), 3);
    EXPECT_EQ(InfoLines("LevelCompleteEvent:-2"), 1);
    RunTo(0.4);
    EXPECT_EQ(ActiveRoots(), "00100");
}

TEST_F(UIManagerTest, AWholeOrderNumbersItsLevelsAndComesBackForTheNextCustomer) {
    OpenAt(SewingState::Entry, 1);
    // Four entries for five stages: the last Next reloads the scene, where only the first root is
    // active again.
    const std::vector<std::string> roots = {"01000", "00100", "00010", "00001"};
    // The first customer's measurement and cutting unlock the two pictures.
    const std::vector<std::string> unlocks = {"none", "0", "1", "none", "none"};
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        FinishStage();
        EXPECT_EQ(UnlockShown(), unlocks[static_cast<std::size_t>(stage)]);
        PressNext();
        // The counter starts at 1 and rises once per press, so it is 2 after stage 0 and 6 after
        // stage 4.
        EXPECT_EQ(StoredInt(GameKeys::kLevelCounter), stage + 2);
        RunTo(0.4);
        if (stage < 4) {
            EXPECT_EQ(ActiveRoots(), roots[static_cast<std::size_t>(stage)]);
            EXPECT_TRUE(PanelHidden());
        }
    }
    // The last Next reloaded the scene for the party.
    EXPECT_EQ(ActiveRoots(), "10000");
    EXPECT_TRUE(Shown("/PinkWall"));
    EXPECT_EQ(StoredInt(GameKeys::kOccasionType), 1);
    std::vector<std::string> events;
    // The log is never cleared in this test, so the list starts with the event from opening the
    // scene and ends with the one from the reload: six starts and five completions.
    for (const platform::LogLine& line : log.Lines()) {
        if (line.message.starts_with("Level")) {
            events.push_back(line.message);
        }
    }
    const std::vector<std::string> expected = {
        "LevelStartEvent:-1", "LevelCompleteEvent:-1", "LevelStartEvent:-2", "LevelCompleteEvent:-2",
        "LevelStartEvent:-3", "LevelCompleteEvent:-3", "LevelStartEvent:-4", "LevelCompleteEvent:-4",
        "LevelStartEvent:-5", "LevelCompleteEvent:-5", "LevelStartEvent:-6"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(StoredInt(GameKeys::kMoneyCounter), 1500) << "300 for each of the five";
}

} // namespace
