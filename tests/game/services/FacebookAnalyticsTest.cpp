// Tests of the analytics bridge and the second Facebook start-up: once per launch across reloads, the level
// events of the game manager's flow, the Facebook start-up and its failure, the hide-game callback's hold
// on the clock, and the attribution token kept out of every log line and event.
#include "game/services/FacebookAnalytics.h"
#include "../core/ShopFixture.h"
#include "game/core/GameKeys.h"
#include "game/services/FacebookManager.h"
#include "platform/services/Adjust.h"
#include "platform/services/FacebookSdk.h"
#include "support/SdkEventCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using platform::FacebookSdk;

// The token is 16 characters long, which is the tokenLength the configuration test expects, so a
// value of another length must change both. The token test searches the log and the events for
// this exact text, so it must not resemble anything an ordinary line contains.
constexpr const char* kToken = "tok-9f8e7d6c5b4a";
constexpr const char* kNext = "/UI/LevelComplete/Next";

// The shop with a bridge created before the game manager (first) or after everything else.
std::string ShopWithBridge(bool bridgeFirst) {
    const std::string bridge =
        std::string(R"({"name": "Analytics", "components": [{"type": "FacebookAnalytics",
        "fields": {"AdjustToken": ")") +
        kToken + R"("}}]})";
    std::string scene = testing_support::ShopScene();
    // Position in the scene text decides which object is created first, and so whether the bridge
    // exists when the game manager reports its first level. Both branches join with a comma, so
    // the shop scene must hold at least one object.
    if (bridgeFirst) {
        // The shop's text must begin with exactly these characters: they are cut off by length,
        // not searched for, and written again in front of the bridge. A change to the layout of
        // that text would yield broken JSON here.
        const std::string head = R"({"objects": [)";
        return head + bridge + ",\n" + scene.substr(head.size());
    }
    // The last "]}" in the text has to be the one that closes the object list, because the bridge
    // is inserted just before it and becomes the last object.
    const std::size_t end = scene.rfind("]}");
    return scene.substr(0, end) + ",\n" + bridge + scene.substr(end);
}

// Builds the whole record of a level event. Tests compare it for equality, so a field added to the
// events fails them just as a wrong number does.
json Level(int level, int attempt) {
    return {{"level", level}, {"attempt", attempt}};
}

class FacebookAnalyticsTest : public testing_support::ShopFixture {
protected:
    // Declared after the fixture's engine, so it goes first and the stand-ins start each test afresh.
    testing_support::SdkEventCapture events;

    // Two frames follow the request so that the new scene is in place and its objects have started
    // by the time this returns. Callers check the results at once.
    void Reload() {
        engine.GetSceneManager().RequestReload();
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }
    void LoadText(const std::string& text) {
        ASSERT_TRUE(testing_support::LoadSceneText(engine, "bare.json", text));
    }
    // The lines of the Facebook start-up, in order.
    std::vector<std::string> StartUpLines() const { return StartUpLines(log); }
    // Takes the log as a parameter so that a test with its own engine can read that engine's
    // lines; the overload without one reads the fixture's log.
    static std::vector<std::string> StartUpLines(const platform::LogCapture& from) {
        std::vector<std::string> lines;
        for (const auto& line : from.Lines()) {
            // The prefix catches both "Init Called" and "Init Called Successfully", while the
            // other two messages must match in full.
            if (line.message == "App Activated" || line.message.starts_with("Init Called") ||
                line.message == "Failed to Initialize the Facebook SDK") {
                // Checked here so that every test reading these lines also proves their level:
                // even the failed start-up is logged as Info, not as an error.
                EXPECT_EQ(line.level, platform::LogLevel::Info) << line.message;
                lines.push_back(line.message);
            }
        }
        return lines;
    }
    // Counts root objects only; a child of the same name would not be seen.
    int RootsNamed(const std::string& name) {
        int count = 0;
        for (const platform::GameObject* root : engine.ActiveScene().RootObjects()) {
            count += root->Name() == name ? 1 : 0;
        }
        return count;
    }
    // The level events in order, as name and record.
    std::vector<std::pair<std::string, json>> LevelEvents() const {
        // The prefix leaves out game_start and the fb_ and attribution_ events, so the order of
        // the level events can be compared without them.
        std::vector<std::pair<std::string, json>> found;
        for (const auto& e : events.Events()) {
            if (e.name.starts_with("level_")) {
                found.emplace_back(e.name, e.record);
            }
        }
        return found;
    }
    // Ends the stage as its controller does, waits for the Next button and presses it.
    void FinishStageAndPressNext() {
        Rig().PlayConfetti(0.2f);
        Mark();
        // A failed assertion here leaves only this helper, skipping the click; the calling test
        // carries on with its own checks.
        ASSERT_TRUE(RunUntil([this] { return Shown(kNext); }, 6.0)) << "the Next button never came";
        Get<platform::Button>(kNext).Click();
    }
};

// --- Once per launch ---

TEST_F(FacebookAnalyticsTest, AReloadedSceneBringsNoSecondGameStartOrAttributionStart) {
    Load(ShopWithBridge(true));
    // Kept as an identity: after each reload the registered bridge must be this same object, not
    // an equal new one.
    FacebookAnalytics* first = FacebookAnalytics::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(events.Count("game_start"), 1) << "sent at wake";
    EXPECT_EQ(events.Count("attribution_start"), 0) << "attribution waits for the start step";
    engine.Frame(kFrame);
    EXPECT_EQ(events.Count("attribution_start"), 1);
    EXPECT_EQ(RootsNamed("Adjust"), 1);
    ASSERT_NE(engine.ActiveScene().Find("Adjust")->GetComponent<platform::Adjust>(), nullptr);

    // The second round shows that surviving one reload is no accident of the first. The
    // once-per-launch counts stay at 1, while level_start goes to 2 and then 3.
    for (int reload = 1; reload <= 2; ++reload) {
        SCOPED_TRACE("reload " + std::to_string(reload));
        Reload();
        EXPECT_EQ(FacebookAnalytics::Instance(), first) << "the first bridge survives and stays registered";
        EXPECT_EQ(RootsNamed("Analytics"), 1) << "the reloaded copy took its object away";
        EXPECT_EQ(engine.ActiveScene().FindObjectsOfType<FacebookAnalytics>(true).size(), 1u);
        EXPECT_EQ(RootsNamed("Adjust"), 1) << "no second attribution object";
        EXPECT_EQ(events.Count("game_start"), 1);
        EXPECT_EQ(events.Count("attribution_start"), 1);
        EXPECT_EQ(events.Count("fb_init"), 1);
        EXPECT_EQ(StartUpLines(), (std::vector<std::string>{"Init Called", "Init Called Successfully"}))
            << "the copy never ran the Facebook start-up";
        EXPECT_EQ(events.Count("level_start"), 1 + reload) << "each reloaded game manager reports its start";
    }
}

TEST_F(FacebookAnalyticsTest, TheAttributionConfigurationIsProductionWithInfoLogsAndBackgroundSending) {
    Open(ShopWithBridge(true));
    // The full list is compared, so there must be one record with exactly these fields. The token
    // appears only as a flag and a length, and a field carrying its text would fail the test.
    EXPECT_EQ(events.RecordsOf("attribution_start"), (std::vector<json>{{{"environment", "production"},
                                                                         {"allowSuppressLogLevel", true},
                                                                         {"logLevel", "info"},
                                                                         {"sendInBackground", true},
                                                                         {"tokenGiven", true},
                                                                         {"tokenLength", 16}}}));
}

// --- Level events ---

TEST_F(FacebookAnalyticsTest, TheGameManagersFlowSendsExactlyTheLevelAndTheAttempts) {
    // Written before the scene opens because the manager takes its level from the store while
    // loading; this makes the first start report level 3.
    GameKeys::kLevelCounter.Write(Store(), 3);
    Open(ShopWithBridge(true));
    // Each failure raises the attempt count before its event goes out, so these two calls report
    // attempts 1 and 2.
    Game().LevelFailEvent(GameManager::levelCounter);
    Game().LevelFailEvent(GameManager::levelCounter);
    FinishStageAndPressNext();
    // The completion still carries the two failures (the count is stored as 0 but kept until the next
    // load), and so does the next level's start within the same scene.
    const std::vector<std::pair<std::string, json>> expected = {
        {"level_start", Level(3, 0)},    {"level_fail", Level(3, 1)},  {"level_fail", Level(3, 2)},
        {"level_complete", Level(3, 2)}, {"level_start", Level(4, 2)},
    };
    EXPECT_EQ(LevelEvents(), expected);
    EXPECT_EQ(InfoLines("LevelFailEvent:-3and attempts :2"), 1) << "the manager's own lines stay";
    EXPECT_EQ(InfoLines("LevelCompleteEvent:-3"), 1);

    // The completion stored level 4 and a count of 0. The old manager still reported 2 from
    // memory, so only a reload brings the stored 0 into an event.
    Reload();
    EXPECT_EQ(LevelEvents().back(), (std::pair<std::string, json>{"level_start", Level(4, 0)}))
        << "the reloaded manager reads the stored count";
}

TEST_F(FacebookAnalyticsTest, TheSetUpsLevelStartReachesOnlyABridgeCreatedBeforeTheManager) {
    struct Case {
        bool bridgeFirst;
        int startsAtLoad;
    };
    // With the bridge last, the manager reports level 1 before anything can pass it on, so that
    // event is lost and only the log line remains. The later failure arrives in both cases, since
    // the bridge exists by then.
    for (const Case& c : std::vector<Case>{{.bridgeFirst = true, .startsAtLoad = 1},
                                           {.bridgeFirst = false, .startsAtLoad = 0}}) {
        SCOPED_TRACE(c.bridgeFirst ? "bridge first" : "bridge last");
        events.Clear();
        Load(ShopWithBridge(c.bridgeFirst));
        EXPECT_EQ(events.Count("level_start"), c.startsAtLoad);
        EXPECT_EQ(InfoLines("LevelStartEvent:-1"), 1) << "logged either way";
        Game().LevelFailEvent(1);
        EXPECT_EQ(events.RecordsOf("level_fail"), std::vector<json>{Level(1, 1)});
        // The next case starts from a new launch: no bridge, no store, no Facebook.
        FacebookAnalytics::Instance()->GetGameObject().DestroyImmediate();
        // The failure above raised the stored count to 1. Left there, the second case would report
        // attempt 2 instead of the expected 1.
        GameKeys::kAttempts.Write(Store(), 0);
        FacebookSdk::Reset();
        log.Clear();
    }
}

// --- Facebook start-up ---

TEST_F(FacebookAnalyticsTest, FacebookStartUpActivatesOrInitialisesAndReportsTheOutcome) {
    // The SDK's state before the scene loads: not initialised, not initialised and bound to fail,
    // or already initialised. In the last state the start-up skips initialising and only
    // activates.
    enum class Before { Fresh, Failing, Initialised };
    struct Case {
        std::string type;
        Before before;
        std::vector<std::string> lines;
        std::vector<std::string> events;
    };
    // Both component types run through the same three states and must give the same lines and
    // events. A failed initialisation leaves no fb_activate behind it.
    const std::vector<Case> cases = {
        {.type = "FacebookAnalytics",
         .before = Before::Fresh,
         .lines = {"Init Called", "Init Called Successfully"},
         .events = {"fb_init", "fb_activate"}},
        {.type = "FacebookAnalytics",
         .before = Before::Failing,
         .lines = {"Init Called", "Failed to Initialize the Facebook SDK"},
         .events = {"fb_init"}},
        {.type = "FacebookAnalytics",
         .before = Before::Initialised,
         .lines = {"App Activated"},
         .events = {"fb_activate"}},
        {.type = "FacebookManager",
         .before = Before::Fresh,
         .lines = {"Init Called", "Init Called Successfully"},
         .events = {"fb_init", "fb_activate"}},
        {.type = "FacebookManager",
         .before = Before::Failing,
         .lines = {"Init Called", "Failed to Initialize the Facebook SDK"},
         .events = {"fb_init"}},
        {.type = "FacebookManager",
         .before = Before::Initialised,
         .lines = {"App Activated"},
         .events = {"fb_activate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " from case " + std::to_string(static_cast<int>(c.before)));
        // A fresh engine hears itself: what it logs and reports goes to its own listeners.
        platform::Engine fresh;
        platform::LogCapture freshLog;
        testing_support::SdkEventCapture freshEvents;
        if (c.before == Before::Initialised) {
            FacebookSdk::Init(nullptr, nullptr);
        }
        // Set in each round, to false as well, so that a failing case does not spoil the one after
        // it.
        FacebookSdk::SetInitFails(c.before == Before::Failing);
        // Cleared after the preparation, so that the test's own Init call does not count as an
        // event of the component under test.
        freshEvents.Clear();
        freshLog.Clear();
        ASSERT_TRUE(testing_support::LoadSceneText(
            fresh, "bare.json",
            R"({"objects": [{"name": "Facebook", "components": [{"type": ")" + c.type + R"("}]}]})"));
        // More frames than the start-up needs: a component that tried again after a failure would
        // add a second fb_init here.
        for (int i = 0; i < 5; ++i) {
            fresh.Frame(kFrame);
        }
        EXPECT_EQ(StartUpLines(freshLog), c.lines);
        EXPECT_EQ(freshEvents.NamesStartingWith("fb_"), c.events) << "a failure is not retried";
        const bool isBridge = c.type == "FacebookAnalytics";
        EXPECT_EQ(freshEvents.Count("game_start"), isBridge ? 1 : 0);
        EXPECT_EQ(freshEvents.Count("attribution_start"), isBridge ? 1 : 0);
        EXPECT_TRUE(events.Events().empty()) << "the fixture's engine hears nothing of the fresh one";
    }
}

TEST_F(FacebookAnalyticsTest, AFacebookManagerStartingAfterTheBridgeActivatesAgainAtEveryLoad) {
    std::string scene = ShopWithBridge(true);
    const std::string head = R"({"objects": [)";
    scene = head + R"({"name": "Facebook", "components": [{"type": "FacebookManager"}]},)" +
            scene.substr(head.size());
    Open(scene);
    EXPECT_EQ(StartUpLines(),
              (std::vector<std::string>{"Init Called", "Init Called Successfully", "App Activated"}));
    // Only the manager is created anew. The kept bridge does not start again, so the reload adds
    // one "App Activated", not two.
    Reload();
    EXPECT_EQ(StartUpLines(), (std::vector<std::string>{"Init Called", "Init Called Successfully",
                                                        "App Activated", "App Activated"}));
    // One activation follows the successful initialisation; the other two come from start-ups that
    // found the SDK already initialised.
    EXPECT_EQ(events.NamesStartingWith("fb_"),
              (std::vector<std::string>{"fb_init", "fb_activate", "fb_activate", "fb_activate"}));
}

// --- The hide-game callback ---

TEST_F(FacebookAnalyticsTest, TheSdksScreensPauseTheGameAndItsLeavingResumesAtFullSpeed) {
    struct Case {
        std::string type;
        float scaleBefore;
        // Cases that leave this out report the game as hidden, which must stop the clock.
        bool shown = false;
        float scaleAfter;
    };
    // Resuming sets the scale to 1 whatever it was before: 0.5 and 0.25 both come back as 1, so a
    // slow-motion scale is not restored.
    const std::vector<Case> cases = {
        {.type = "FacebookAnalytics", .scaleBefore = 1.0f, .scaleAfter = 0.0f},
        {.type = "FacebookAnalytics", .scaleBefore = 0.5f, .shown = true, .scaleAfter = 1.0f},
        {.type = "FacebookAnalytics", .scaleBefore = 0.0f, .shown = true, .scaleAfter = 1.0f},
        {.type = "FacebookAnalytics", .scaleBefore = 2.0f, .scaleAfter = 0.0f},
        {.type = "FacebookManager", .scaleBefore = 1.0f, .scaleAfter = 0.0f},
        {.type = "FacebookManager", .scaleBefore = 0.25f, .shown = true, .scaleAfter = 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " shown " + std::to_string(c.shown) + " from " + std::to_string(c.scaleBefore));
        platform::Engine fresh;
        // The SDK keeps the callback of whoever initialised it. Without the reset, a later round
        // would find it initialised and its own component's callback would never be registered.
        FacebookSdk::Reset();
        ASSERT_TRUE(testing_support::LoadSceneText(
            fresh, "bare.json",
            R"({"objects": [{"name": "Facebook", "components": [{"type": ")" + c.type + R"("}]}]})"));
        fresh.Frame(kFrame);
        fresh.GetTime().SetTimeScale(c.scaleBefore);
        FacebookSdk::ReportGameShown(c.shown);
        EXPECT_EQ(fresh.GetTime().TimeScale(), c.scaleAfter);
        const double before = fresh.GetTime().GameTime();
        fresh.Frame(kFrame);
        // The scale is multiplied into the frame: at 0 game time stands still, at 1 it advances by
        // one kFrame.
        EXPECT_NEAR(fresh.GetTime().GameTime() - before, c.scaleAfter * kFrame, 1e-6)
            << "game time runs at the new scale";
    }
}

// The callback was handed over at the first load and is not registered again, so this works only
// because the reload keeps the bridge and its object.
TEST_F(FacebookAnalyticsTest, TheKeptBridgeStillHearsTheSdkScreensAfterAReload) {
    Open(ShopWithBridge(true));
    Reload();
    FacebookSdk::ReportGameShown(false);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    FacebookSdk::ReportGameShown(true);
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
}

TEST_F(FacebookAnalyticsTest, TheSdkScreensNoLongerReachAFacebookManagerTheReloadTookAway) {
    platform::Engine fresh;
    FacebookSdk::Reset();
    ASSERT_TRUE(testing_support::LoadSceneText(
        fresh, "bare.json",
        R"({"objects": [{"name": "Facebook", "components": [{"type": "FacebookManager"}]}]})"));
    fresh.Frame(kFrame);
    FacebookSdk::ReportGameShown(false);
    ASSERT_EQ(fresh.GetTime().TimeScale(), 0.0f) << "the manager that initialised the SDK hears its screens";
    // Puts the scale back to 1 before the reload, so that a 1 at the end means the last report of
    // a hidden game changed nothing.
    FacebookSdk::ReportGameShown(true);

    fresh.GetSceneManager().RequestReload();
    fresh.Frame(kFrame);
    fresh.Frame(kFrame);
    FacebookSdk::ReportGameShown(false);
    EXPECT_EQ(fresh.GetTime().TimeScale(), 1.0f)
        << "the SDK keeps the first manager's callback, and that manager is gone";
}

// --- The token ---

TEST_F(FacebookAnalyticsTest, TheAttributionTokenNeverReachesTheLogOrTheEvents) {
    // The steps below go through a failure, a completion, the next level and a reload, so the
    // search covers the lines and events of the whole flow.
    Open(ShopWithBridge(true));
    Game().LevelFailEvent(1);
    FinishStageAndPressNext();
    RunFrames(20);
    Reload();
    // These two checks keep the search from passing emptily: the token must have been handed over
    // and something must have been logged.
    ASSERT_EQ(events.Count("attribution_start"), 1);
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(kToken), std::string::npos) << line.message;
    }
    EXPECT_EQ(events.Text().find(kToken), std::string::npos) << events.Text();
}

} // namespace
