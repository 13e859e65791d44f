#include "device/audio/ClipSynthWorker.h"

#include "device/audio/ClipSynth.h"

namespace device::audio {

ClipSynthWorker::ClipSynthWorker() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

ClipSynthWorker::~ClipSynthWorker() {
    thread_.request_stop();
    wake_.notify_all();
}

void ClipSynthWorker::Request(Clip clip, bool urgent) {
    if (!clip) {
        return;
    }
    {
        const std::scoped_lock lock(mutex_);
        if (urgent) {
            waiting_.push_front(std::move(clip));
        } else {
            waiting_.push_back(std::move(clip));
        }
    }
    wake_.notify_one();
}

std::vector<std::pair<ClipSynthWorker::Clip, PcmSound>> ClipSynthWorker::TakeMade() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(made_, {});
}

void ClipSynthWorker::AwaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

void ClipSynthWorker::Run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!wake_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
            break;
        }
        Clip clip = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        lock.unlock();
        PcmSound sound = ClipSynth::Synthesise(*clip);
        lock.lock();
        made_.emplace_back(std::move(clip), std::move(sound));
        busy_ = false;
        if (waiting_.empty()) {
            idle_.notify_all();
        }
    }
}

} // namespace device::audio
