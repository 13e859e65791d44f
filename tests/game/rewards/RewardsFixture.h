// RewardsFixture: an engine stepped in frames of a fixed length, with the log captured, for the coin
// burst and item unlock tests; time is counted in frames from Mark().
#pragma once

#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

class RewardsFixture : public SceneFixture {
protected:
    RewardsFixture() : SceneFixture(5) {}

    // Every time in these tests is a whole number of frames.
    static constexpr float kFrame = 0.05f;

    platform::LogCapture log;
    int tick = 0;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    platform::KeyValueStore& Store() { return engine.GetStore(); }
    platform::Scene& ActiveScene() { return engine.ActiveScene(); }

    // Loads the scene text (creation steps run), runs the frame of the start steps and marks time 0.
    void Open(const std::string& text) {
        ASSERT_TRUE(LoadSceneText(engine, "rewards-fixture.json", text));
        engine.Frame(kFrame);
        Mark();
    }
    void Mark() { tick = 0; }
    static int Tick(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
    double Now() const { return tick * static_cast<double>(kFrame); }
    void Step() {
        ++tick;
        engine.Frame(kFrame);
    }
    void RunTo(double seconds) {
        while (tick < Tick(seconds)) {
            Step();
        }
    }

    // How many lines of `level` say exactly `message`.
    int Lines(platform::LogLevel level, const std::string& message) const {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
            return line.level == level && line.message == message;
        }));
    }
};

} // namespace testing_support
