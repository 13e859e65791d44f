// ClipSynthWorker: synthesises clips on a thread of its own, so the game's first frame does not wait for
// the music. Clips come out in the order asked for, except that one asked for urgently (it is being
// played) goes before all that wait.
#pragma once

#include "device/audio/PcmSound.h"
#include "platform/audio/AudioClip.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace device::audio {

class ClipSynthWorker {
public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    ClipSynthWorker();
    // Waits for the clip in hand, drops those still waiting.
    ~ClipSynthWorker();
    ClipSynthWorker(const ClipSynthWorker&) = delete;
    ClipSynthWorker& operator=(const ClipSynthWorker&) = delete;

    void Request(Clip clip, bool urgent);
    // The clips made since the last call, with their samples.
    std::vector<std::pair<Clip, PcmSound>> TakeMade();
    // Blocks until every clip asked for so far is made.
    void AwaitIdle();

private:
    void Run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Clip> waiting_;
    std::vector<std::pair<Clip, PcmSound>> made_;
    bool busy_ = false;
    // Last, so the thread starts after everything it uses and stops before it goes.
    std::jthread thread_;
};

} // namespace device::audio
