/*
 * Reports when a named file in a folder is finished, using a non-blocking inotify descriptor.
 * Events queue up from construction on, so a file written between the constructor and WaitFor is
 * still noticed.
 */
#include "FolderWatch.h"

#include <array>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace bench {

FolderWatch::FolderWatch(const std::string& folder) : descriptor_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (descriptor_ >= 0) {
        watch_ = inotify_add_watch(descriptor_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
}

FolderWatch::~FolderWatch() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

bool FolderWatch::WaitFor(const std::string& name, double seconds,
                          const std::function<bool()>& worthWaiting) {
    constexpr int kLookMilliseconds = 5;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    pollfd readable{descriptor_, POLLIN, 0};
    while (Valid() && std::chrono::steady_clock::now() < giveUp) {
        // ReadEvents empties the queue, so events for other names are dropped and a later wait for
        // one of those won't see them.
        if (poll(&readable, 1, kLookMilliseconds) > 0 && ReadEvents(name)) {
            return true;
        }
        if (!worthWaiting()) {
            // It may have written the file just before it stopped.
            return ReadEvents(name);
        }
    }
    return false;
}

bool FolderWatch::ReadEvents(const std::string& name) {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool seen = false;
    ssize_t got = 0;
    // With the queue empty the non-blocking read returns -1, which ends the loop.
    while ((got = read(descriptor_, buffer.data(), buffer.size())) > 0) {
        for (ssize_t at = 0; at < got;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof(event));
            const char* eventName = buffer.data() + at + sizeof(inotify_event);
            seen = seen || (event.len > 0 && name == eventName);
            // Records vary in length: `len` counts the name with its null padding, so a 16-byte
            // header with a `len` of 16 moves on by 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
        }
    }
    return seen;
}

} // namespace bench
