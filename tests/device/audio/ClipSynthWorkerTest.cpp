// Tests of ClipSynthWorker: every clip asked for comes out once with its samples, and one asked for
// urgently goes before those still waiting.
#include "device/audio/ClipSynthWorker.h"
#include "device/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using device::audio::ClipSynthWorker;
using platform::AudioClip;

namespace {

TEST(ClipSynthWorker, MakesEveryClipAskedForAndAnUrgentOneBeforeThoseWaiting) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    clips.reserve(6);
    for (int i = 0; i < 6; ++i) {
        clips.push_back(std::make_shared<AudioClip>("Long" + std::to_string(i), 2.0f));
    }
    const auto urgent = std::make_shared<AudioClip>("Click", 0.05f);
    ClipSynthWorker worker;
    for (const auto& clip : clips) {
        worker.Request(clip, false);
    }
    worker.Request(urgent, true);
    worker.AwaitIdle();

    const auto made = worker.TakeMade();
    ASSERT_EQ(made.size(), clips.size() + 1);
    std::vector<std::string> order;
    for (const auto& [clip, sound] : made) {
        order.push_back(clip->Name());
        EXPECT_EQ(sound.samples.size(),
                  device::audio::ClipSynth::SampleCount(clip->Length(), sound.sampleRate));
    }
    // The first long clip may already be in hand when the click is asked for; no other goes before it.
    const auto click = std::find(order.begin(), order.end(), "Click") - order.begin();
    EXPECT_LE(click, 1);
    EXPECT_TRUE(worker.TakeMade().empty()) << "each clip is handed over once";
}

} // namespace
