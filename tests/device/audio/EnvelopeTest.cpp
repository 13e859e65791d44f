// Tests of Envelope: the level through attack, decay, sustain and a release that ends with the note.
#include "device/audio/Envelope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Envelope, RisesFallsToItsSustainAndFadesOutByTheEndOfTheNote) {
    // 0.1 s up, 0.2 s down to 0.5, held, then 0.4 s of release ending at 1 s.
    const device::audio::Envelope envelope(0.1f, 0.2f, 0.5f, 0.4f, 1.0f);
    struct Case {
        float seconds;
        float level;
    };
    const std::vector<Case> cases = {
        {.seconds = -0.1f, .level = 0.0f}, {.seconds = 0.0f, .level = 0.0f},
        {.seconds = 0.05f, .level = 0.5f}, {.seconds = 0.1f, .level = 1.0f},
        {.seconds = 0.2f, .level = 0.75f}, {.seconds = 0.4f, .level = 0.5f},
        {.seconds = 0.6f, .level = 0.5f},  {.seconds = 0.8f, .level = 0.25f},
        {.seconds = 1.0f, .level = 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(envelope.At(c.seconds), c.level, 1e-4f) << "at " << c.seconds << " s";
    }
}

TEST(Envelope, ANoteShorterThanItsAttackAndReleaseStillFadesInAndOut) {
    const device::audio::Envelope envelope(0.2f, 0.0f, 1.0f, 0.2f, 0.1f);
    EXPECT_NEAR(envelope.At(0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(envelope.At(0.05f), 1.0f, 1e-4f) << "the peak halfway, where attack meets release";
    EXPECT_NEAR(envelope.At(0.0999f), 0.0f, 0.01f);
}

} // namespace
