// Tests of the Facebook stand-in: initialisation and its outcome, app activation, the kept hide-game
// callback, and who hears the stand-ins' events.
#include "platform/services/FacebookSdk.h"
#include "platform/engine/Engine.h"
#include "platform/services/PublisherAnalytics.h"
#include "support/EngineListener.h"
#include "support/SdkEventCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using nlohmann::json;
using platform::FacebookSdk;

class FacebookSdkTest : public ::testing::Test {
protected:
    platform::Engine engine;
    testing_support::SdkEventCapture events;
};

TEST_F(FacebookSdkTest, InitialisationTellsItsOutcomeOnceThroughTheCallback) {
    struct Case {
        bool fails;
        bool initialised = false;
    };
    // The succeeding case comes first and leaves the SDK initialised, so the failing case also
    // depends on Reset undoing that.
    for (const Case& c : std::vector<Case>{{.fails = false, .initialised = true}, {.fails = true}}) {
        SCOPED_TRACE(c.fails ? "failing" : "succeeding");
        FacebookSdk::Reset();
        events.Clear();
        FacebookSdk::SetInitFails(c.fails);
        ASSERT_FALSE(FacebookSdk::IsInitialized()) << "a fresh launch starts without the SDK";
        std::vector<bool> seen;
        // The callback samples IsInitialized from inside Init, which shows that the state is
        // settled before the caller is told. No frame follows, so the call has to happen before
        // Init returns.
        FacebookSdk::Init([&seen] { seen.push_back(FacebookSdk::IsInitialized()); }, nullptr);
        EXPECT_EQ(seen, std::vector<bool>{c.initialised}) << "one call, with the outcome already in place";
        EXPECT_EQ(FacebookSdk::IsInitialized(), c.initialised);
        ASSERT_EQ(events.Events().size(), 1u);
        EXPECT_EQ(events.Events()[0].name, "fb_init");
        EXPECT_EQ(events.Events()[0].record, (json{{"succeeded", !c.fails}}));
    }
}

// Activation is recorded in either state, with a flag telling which. Init is also given no
// callbacks here and must accept that.
TEST_F(FacebookSdkTest, ActivationIsRecordedWithWhetherTheSdkWasUp) {
    FacebookSdk::ActivateApp();
    FacebookSdk::Init(nullptr, nullptr);
    FacebookSdk::ActivateApp();
    EXPECT_EQ(events.RecordsOf("fb_activate"),
              (std::vector<json>{{{"initialized", false}}, {{"initialized", true}}}));
}

// Each Init replaces the hide callback of the one before. The first vector hears a single false;
// the later false and true go to the second alone.
TEST_F(FacebookSdkTest, TheLastInitialisationsHideCallbackHearsTheSdkScreens) {
    std::vector<bool> first;
    std::vector<bool> second;
    // The first initialisation is made to fail, which shows that its hide callback is kept even
    // so.
    FacebookSdk::SetInitFails(true);
    FacebookSdk::Init(nullptr, [&first](bool shown) { first.push_back(shown); });
    FacebookSdk::ReportGameShown(false);
    FacebookSdk::SetInitFails(false);
    FacebookSdk::Init(nullptr, [&second](bool shown) { second.push_back(shown); });
    FacebookSdk::ReportGameShown(false);
    FacebookSdk::ReportGameShown(true);
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, (std::vector<bool>{false, true}));

    // Dropping the callback matters here because it captures a local vector by reference. The size
    // staying at 2 shows that it was not called again.
    FacebookSdk::Reset();
    FacebookSdk::ReportGameShown(false);
    EXPECT_EQ(second.size(), 2u) << "a new launch holds no callback of the old one";
    EXPECT_FALSE(FacebookSdk::IsInitialized());
}

TEST_F(FacebookSdkTest, TheEventsReachTheRunningEnginesListenersOnly) {
    std::vector<std::string> other;
    {
        testing_support::EngineListener listener;
        // The name arrives as a view, so it is copied into a string to be kept after the call.
        listener.onAnalytics = [&other](std::string_view name, const json&) { other.emplace_back(name); };
        platform::PublisherAnalytics::GameStart();
    }
    platform::PublisherAnalytics::GameStart();
    EXPECT_EQ(other, std::vector<std::string>{"game_start"}) << "a gone listener hears nothing more";
    EXPECT_EQ(events.Count("game_start"), 2);
    {
        platform::Engine inner;
        FacebookSdk::ActivateApp();
    }
    EXPECT_EQ(events.Count("fb_activate"), 0) << "another engine's events are its own";
}

} // namespace
