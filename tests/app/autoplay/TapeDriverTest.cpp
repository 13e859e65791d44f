// The bot at the tape, where what it may do is the tape's own rule: the pointer band the handle follows.
#include "app/autoplay/AutoplayFixture.h"
#include "app/autoplay/AutoplayPolicy.h"
#include "app/autoplay/Bot.h"
#include "game/core/GameKeys.h"
#include "game/stages/MeasureHand.h"
#include "platform/input/Input.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using app::AutoplayPolicy;
using app::Bot;

class TapeDriverTest : public testing_support::AutoplayFixture {};

TEST_F(TapeDriverTest, TheFingerGoesUpToTheEdgeOfThePointerBandTheTapeFollowsAndNoFurther) {
    // The wrist's zone (x -1.55 to -1.35) lies by the band's low edge, where the handle stands at about
    // x -1.62: the tight policy's goal past the zone is beyond the band, and the handle (radius 0.05)
    // leaves the zone only once the finger is within a few pixels of that edge.
    testing_support::MeasureLayout layout;
    layout.wristZoneX = -1.45;
    Open(1, 0, layout);
    const double start = engine.GetTime().GameTime();
    Bot bot(AutoplayPolicy(AutoplayPolicy::Kind::Tight), 1, std::nullopt);
    const MeasureHand* tape = engine.ActiveScene().FindObjectOfType<MeasureHand>();
    ASSERT_NE(tape, nullptr);
    float lowest = std::numeric_limits<float>::max();
    int outside = 0;
    EXPECT_EQ(PlayUntil(bot, start + 60.0,
                        [&] {
                            if (tape->measureCounter == MeasureHand::kWrist) {
                                const float x = platform::Input::Main().MousePosition().x;
                                lowest = std::min(lowest, x);
                                outside += tape->PointerBand().Contains(x) ? 0 : 1;
                            }
                            return tape->measureCounter > MeasureHand::kWrist;
                        }),
              Bot::State::Playing)
        << bot.Waiting();
    ASSERT_GT(tape->measureCounter, MeasureHand::kWrist) << bot.Waiting();
    // Noted outside its zone, on the side the finger took it.
    EXPECT_TRUE(GameKeys::kIsTight.Read(Store()));
    EXPECT_EQ(tape->angry->ParticleCount(), 1);
    EXPECT_EQ(outside, 0);
    const MeasureHand::Band band = tape->PointerBand();
    EXPECT_EQ(lowest, std::nextafter(band.low, band.high));
}

} // namespace
