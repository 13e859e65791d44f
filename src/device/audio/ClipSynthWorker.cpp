/*
 * Moves clips from a waiting queue through ClipSynth::Synthesise to a list of finished sounds,
 * with one mutex guarding both ends. Request fills the queue, TakeMade empties the list, and
 * MakeNext does the step between them. It runs on the worker's loop or, without threads, inside
 * the caller's own TakeMade or AwaitIdle.
 */
#include "device/audio/ClipSynthWorker.h"

#include "device/audio/ClipSynth.h"

namespace device::audio {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreaded = false;
#else
constexpr bool kThreaded = true;
#endif

} // namespace

ClipSynthWorker::ClipSynthWorker() {
    if constexpr (kThreaded) {
        thread_ = std::thread([this] { Run(); });
    }
}

ClipSynthWorker::~ClipSynthWorker() {
    {
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notify.
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ClipSynthWorker::Request(Clip clip, bool urgent) {
    if (!clip) {
        return;
    }
    {
        const std::scoped_lock lock(mutex_);
        if (urgent) {
            // Of two urgent clips still waiting, the later one is made first.
            waiting_.push_front(std::move(clip));
        } else {
            waiting_.push_back(std::move(clip));
        }
    }
    wake_.notify_one();
}

std::vector<std::pair<ClipSynthWorker::Clip, PcmSound>> ClipSynthWorker::TakeMade() {
    std::unique_lock lock(mutex_);
    if constexpr (!kThreaded) {
        MakeNext(lock);
    }
    return std::exchange(made_, {});
}

void ClipSynthWorker::AwaitIdle() {
    std::unique_lock lock(mutex_);
    if constexpr (!kThreaded) {
        while (MakeNext(lock)) {
        }
        return;
    }
    idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

bool ClipSynthWorker::MakeNext(std::unique_lock<std::mutex>& lock) {
    if (waiting_.empty()) {
        return false;
    }
    Clip clip = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    // Synthesis runs unlocked so callers are not held up by it. Meanwhile busy_ tells AwaitIdle
    // that an empty queue does not yet mean finished.
    lock.unlock();
    PcmSound sound = ClipSynth::Synthesise(*clip);
    lock.lock();
    made_.emplace_back(std::move(clip), std::move(sound));
    busy_ = false;
    if (waiting_.empty()) {
        idle_.notify_all();
    }
    return true;
}

void ClipSynthWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) {
            break;
        }
        MakeNext(lock);
    }
}

} // namespace device::audio
