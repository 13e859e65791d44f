// ClipSynthWorker: synthesises clips on a thread of its own, so the game's first frame does not wait for
// the music. Clips come out in the order asked for, except that one asked for urgently (it is being
// played) goes before all that wait. Where there are no threads (a browser build without them) it makes
// one clip at each TakeMade instead, so no frame pays for more than one.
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
    void Run();
    // The first waiting clip made, on the calling thread; false when none waits. Takes the lock itself.
    bool MakeNext(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Clip> waiting_;
    std::vector<std::pair<Clip, PcmSound>> made_;
    bool busy_ = false;
    bool stopping_ = false;
    // Last, so the thread starts after everything it uses.
    std::thread thread_;
};

} // namespace device::audio
