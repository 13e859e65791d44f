// Tests of Haptics: the types' values and names, the global switch, and what reaches the engine's listeners.
#include "platform/audio/Haptics.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::Haptics;
using platform::HapticType;

namespace {

// Fixture that records every pulse its engine's listener is told of, in order. Requests go through
// the static Haptics calls, which name no engine, so the tests read the vector to see which
// requests got through.
class HapticsTest : public ::testing::Test {
protected:
    std::vector<HapticType> pulses;
    Engine engine;
    // Declared after the engine, so it is built once the engine exists and destroyed before it;
    // the vector its callback fills outlives both.
    testing_support::EngineListener listener;

    void SetUp() override {
        listener.onHaptic = [this](HapticType type) { pulses.push_back(type); };
    }
};

TEST_F(HapticsTest, TypesHaveTheirValuesAndNames) {
    struct Case {
        HapticType type;
        // Pins the number behind each type, so reordering the enumerators or inserting one in the
        // middle fails here.
        int value;
        std::string name;
    };
    const std::vector<Case> cases = {
        {.type = HapticType::Selection, .value = 0, .name = "Selection"},
        {.type = HapticType::Success, .value = 1, .name = "Success"},
        {.type = HapticType::Warning, .value = 2, .name = "Warning"},
        {.type = HapticType::Failure, .value = 3, .name = "Failure"},
        {.type = HapticType::LightImpact, .value = 4, .name = "LightImpact"},
        {.type = HapticType::MediumImpact, .value = 5, .name = "MediumImpact"},
        {.type = HapticType::HeavyImpact, .value = 6, .name = "HeavyImpact"},
        {.type = HapticType::RigidImpact, .value = 7, .name = "RigidImpact"},
        {.type = HapticType::SoftImpact, .value = 8, .name = "SoftImpact"},
        {.type = HapticType::None, .value = 9, .name = "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(platform::HapticTypeName(c.type), c.name);
    }
    // None, at 9, is the highest listed value, so 10 and -1 lie just outside the range on either
    // side and must still give a name.
    EXPECT_EQ(platform::HapticTypeName(static_cast<HapticType>(10)), "Unknown");
    EXPECT_EQ(platform::HapticTypeName(static_cast<HapticType>(-1)), "Unknown");
}

TEST_F(HapticsTest, RequestsReachTheListenersOnlyWhileHapticsAreOn) {
    EXPECT_TRUE(Haptics::Enabled()) << "a new engine starts with haptics on";
    Haptics::Request(HapticType::Selection);
    Haptics::Request(HapticType::None); // no pulse at all
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::Enabled());
    Haptics::Request(HapticType::Selection);
    Haptics::Request(HapticType::HeavyImpact);
    // Switching back on does not deliver what was asked for meanwhile: the two requests made while
    // off are dropped, so three pulses arrive in total and not five.
    Haptics::SetEnabled(true);
    Haptics::Request(HapticType::HeavyImpact);
    Haptics::Request(HapticType::Selection);
    EXPECT_EQ(pulses, (std::vector<HapticType>{HapticType::Selection, HapticType::HeavyImpact,
                                               HapticType::Selection}));

    // Detaches the listener while the object itself lives on; the count below must stay at the
    // three pulses already recorded.
    listener.Stop();
    Haptics::Request(HapticType::Success); // nobody to feel it; must not fail
    EXPECT_EQ(pulses.size(), 3u);
}

TEST_F(HapticsTest, TheSwitchAndTheListenersBelongToTheEngine) {
    // Switched off before the second engine is created, so finding haptics on inside the block
    // shows that the new engine has a switch of its own.
    Haptics::SetEnabled(false);
    {
        Engine other;
        EXPECT_TRUE(Haptics::Enabled());
        // Haptics are on for this engine, so the switch cannot be what keeps the pulse from the
        // fixture's listener.
        Haptics::Request(HapticType::Warning);
    }
    EXPECT_TRUE(pulses.empty()) << "the other engine has no listener";
    EXPECT_FALSE(Haptics::Enabled()) << "this engine's switch is untouched";
}

} // namespace
