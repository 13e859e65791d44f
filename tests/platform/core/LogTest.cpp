#include "platform/core/Log.h"

#include <gtest/gtest.h>

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

namespace {

TEST(LogTest, SinksReceiveEveryLevelUntilRemoved) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    const int id = Log::AddSink([&seen](LogLevel level, std::string_view m) { seen.emplace_back(level, m); });
    Log::Info("LevelStartEvent:-1");
    Log::Warning("careful");
    Log::Error("broken");
    Log::RemoveSink(id);
    Log::Info("after");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Info, std::string("LevelStartEvent:-1")));
    EXPECT_EQ(seen[1].first, LogLevel::Warning);
    EXPECT_EQ(seen[2], std::make_pair(LogLevel::Error, std::string("broken")));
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
    EXPECT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines().back().message, "three");
}

TEST(LogTest, ASinkMayRemoveItselfWhileBeingCalled) {
    int calls = 0;
    int id = 0;
    id = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::RemoveSink(id);
    });
    LogCapture capture; // keeps stderr quiet
    Log::Info("a");
    Log::Info("b");
    EXPECT_EQ(calls, 1);
}

} // namespace
