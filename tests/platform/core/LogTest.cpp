// Tests of where log lines go: the running engine's listeners, the process-wide fallback for lines none
// of them keeps, and stderr when nobody is there at all.
#include "platform/core/Log.h"
#include "platform/core/EngineEvents.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Hears every line; keeps them, or lets them go on, as told.
class Lines final : public platform::EngineEvents {
public:
    explicit Lines(bool keep) : keep_(keep) {}
    // The result tells the log whether the line is taken care of; false lets it go on to a
    // fallback listener or stderr.
    bool OnLog(LogLevel level, std::string_view message) override {
        // Stores a copy as a string, since the view need not stay valid after the call.
        heard.emplace_back(level, message);
        return keep_;
    }
    std::vector<std::pair<LogLevel, std::string>> heard;

private:
    bool keep_;
};

TEST(LogTest, WithoutAnEngineFallbackListenersHearEveryLevelUntilTheyGo) {
    Lines lines(true);
    {
        platform::EventSubscription listening = Log::AddFallbackListener(lines);
        Log::Info("LevelStartEvent:-1");
        Log::Warning("careful");
        Log::Error("broken");
    }
    // Takes up "after", which the earlier listener must no longer hear, its subscription having
    // ended with the block. The count below therefore stays at three.
    LogCapture quiet;
    Log::Info("after");
    ASSERT_EQ(lines.heard.size(), 3u);
    EXPECT_EQ(lines.heard[0], std::make_pair(LogLevel::Info, std::string("LevelStartEvent:-1")));
    EXPECT_EQ(lines.heard[1].first, LogLevel::Warning);
    EXPECT_EQ(lines.heard[2], std::make_pair(LogLevel::Error, std::string("broken")));
}

TEST(LogTest, CaptureCollectsLinesAndCountsLevels) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("one");
        Log::Warning("two");
        EXPECT_EQ(inner.Count(LogLevel::Warning), 2);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "two"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "two"));
    }
    Log::Error("three");
    // Captures nest without hiding lines from each other: the outer one holds "one" and "two" from
    // the inner block as well as "three".
    EXPECT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines().back().message, "three");
}

// Who gets a line written while an engine runs, by what its listener does with it.
TEST(LogTest, AnEnginesLinesGoToItsListenersAndOnlyUnkeptOnesFallBack) {
    struct Case {
        const char* name;
        bool engineListens = false;
        bool engineKeeps = false;
        bool fallbackHears = false;
    };
    // Each row names just what is true; the other flags default to false. The middle row is the
    // telling one: a listener that hears a line without keeping it leaves the fallback to hear it
    // too, so both lists grow by one.
    for (const Case& c : std::vector<Case>{
             {.name = "kept by the engine's listener", .engineListens = true, .engineKeeps = true},
             {.name = "heard but not kept", .engineListens = true, .fallbackHears = true},
             {.name = "nobody listens to the engine", .fallbackHears = true}}) {
        SCOPED_TRACE(c.name);
        Lines fallback(true);
        const platform::EventSubscription falling = Log::AddFallbackListener(fallback);
        platform::Engine engine;
        Lines lines(c.engineKeeps);
        platform::EventSubscription listening;
        // In the last row the subscription stays empty, so the engine has no listener and the line
        // goes straight to the fallback.
        if (c.engineListens) {
            listening = engine.AddListener(lines);
        }
        Log::Warning("under the engine");
        EXPECT_EQ(lines.heard.size(), c.engineListens ? 1u : 0u);
        EXPECT_EQ(fallback.heard.size(), c.fallbackHears ? 1u : 0u);
    }
}

TEST(LogTest, ALineNobodyKeepsGoesToStderr) {
    platform::Engine engine;
    // Hears the line but does not keep it, and no fallback listener is attached, so stderr is the
    // last place left.
    Lines lines(false);
    const platform::EventSubscription listening = engine.AddListener(lines);
    testing::internal::CaptureStderr();
    Log::Error("lost?");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "[error] lost?\n");
    EXPECT_EQ(lines.heard.size(), 1u);
}

TEST(LogTest, ACaptureMadeUnderAnEngineHearsThatEngineOnly) {
    platform::Engine outer;
    LogCapture outerLines;
    {
        platform::Engine inner;
        // Made while the inner engine is current, so it listens there. "inner" reaches this
        // capture and not outerLines, which later holds "outer" alone.
        LogCapture innerLines;
        Log::Info("inner");
        EXPECT_EQ(innerLines.Lines().size(), 1u);
    }
    Log::Info("outer");
    ASSERT_EQ(outerLines.Lines().size(), 1u);
    EXPECT_EQ(outerLines.Lines()[0].message, "outer");
}

} // namespace
