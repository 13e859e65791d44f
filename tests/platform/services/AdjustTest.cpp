// Tests of the attribution stand-in: what a start records, the token kept out of it, and the component's
// object kept for the run.
#include "platform/services/Adjust.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdjustConfig.h"
#include "support/SceneText.h"
#include "support/SdkEventCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;
using nlohmann::json;

class AdjustTest : public ::testing::Test {
protected:
    Engine engine;
    testing_support::SdkEventCapture events;
};

TEST_F(AdjustTest, AStartRecordsTheConfigurationAndOnlyTheTokensLength) {
    struct Case {
        std::string token;
        AdjustEnvironment environment;
        bool allowSuppress = false;
        // No value means that SetLogLevel is not called at all, which the record must show as null
        // and not as some default level.
        std::optional<AdjustLogLevel> level = std::nullopt;
        bool background = false;
        json expected;
    };
    // The tokens have 12, 0 and 3 characters, so the recorded length has to be computed from the
    // one given. An empty token counts as not given.
    const std::vector<Case> cases = {
        {.token = "q7Zr2xWm4kLp",
         .environment = AdjustEnvironment::Production,
         .allowSuppress = true,
         .level = AdjustLogLevel::Info,
         .background = true,
         .expected = {{"environment", "production"},
                      {"allowSuppressLogLevel", true},
                      {"logLevel", "info"},
                      {"sendInBackground", true},
                      {"tokenGiven", true},
                      {"tokenLength", 12}}},
        {.token = "",
         .environment = AdjustEnvironment::Sandbox,
         .expected = {{"environment", "sandbox"},
                      {"allowSuppressLogLevel", false},
                      {"logLevel", nullptr},
                      {"sendInBackground", false},
                      {"tokenGiven", false},
                      {"tokenLength", 0}}},
        {.token = "abc",
         .environment = AdjustEnvironment::Production,
         .level = AdjustLogLevel::Suppress,
         .expected = {{"environment", "production"},
                      {"allowSuppressLogLevel", false},
                      {"logLevel", "suppress"},
                      {"sendInBackground", false},
                      {"tokenGiven", true},
                      {"tokenLength", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.dump());
        // The capture lives through all the cases; without this the count of one event would hold
        // for the first case only.
        events.Clear();
        AdjustConfig config(c.token, c.environment, c.allowSuppress);
        if (c.level) {
            config.SetLogLevel(*c.level);
        }
        config.SetSendInBackground(c.background);
        Adjust::StartSdk(config);
        // Asserted because the lines below index the first event.
        ASSERT_EQ(events.Events().size(), 1u);
        EXPECT_EQ(events.Events()[0].name, "attribution_start");
        EXPECT_EQ(events.Events()[0].record, c.expected);
        // An empty token has to be skipped: searching for an empty string succeeds at position 0,
        // so the check would fail with nothing leaked.
        if (!c.token.empty()) {
            EXPECT_EQ(events.Text().find(c.token), std::string::npos) << "the token itself is never recorded";
        }
    }
}

// Two components are compared, one on a root object and one below a parent, because only the root
// object is kept.
TEST_F(AdjustTest, TheComponentKeepsItsRootObjectAcrossAReload) {
    // The scene's text holds nothing but Holder. The objects made in code below are not in it, so
    // a reload cannot bring them back by itself. The assertion guards the dereference of
    // Find("Holder") further down.
    ASSERT_TRUE(testing_support::LoadSceneText(engine, "empty.json", R"({"objects": [{"name": "Holder"}]})"));
    GameObject& root = engine.ActiveScene().CreateObject("Adjust");
    root.AddComponent<Adjust>();
    GameObject& child = engine.ActiveScene().CreateObject("Nested", *engine.ActiveScene().Find("Holder"));
    child.AddComponent<Adjust>();
    // Only a request; the reload is carried out during the frames that follow.
    engine.GetSceneManager().RequestReload();
    engine.Frame();
    engine.Frame();
    // Comparing addresses proves that this is the same object and not a new one of the same name.
    EXPECT_EQ(engine.ActiveScene().Find("Adjust"), &root) << "the SDK's object lives for the run";
    EXPECT_EQ(engine.ActiveScene().FindPath("/Holder/Nested"), nullptr)
        << "a nested one goes with its parent";
    EXPECT_TRUE(events.Events().empty()) << "adding the component starts nothing";
}

} // namespace
