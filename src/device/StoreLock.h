// StoreLock: one running game per progress store, held as an exclusive flock on `<store>.lock` for as long
// as the store is open, with the holder's process id written in it.
//
// The operating system drops the lock with the process, so a file left by a killed run is no lock: the
// next run takes it over. The file itself stays; removing it could let two runs lock two different files.
#pragma once

#include <optional>
#include <string>

namespace device {

class StoreLock {
public:
    enum class Outcome { Held, InUse, Failed };

    // Takes the lock of the store at `storePath`; Held on success, otherwise `error` says why (for InUse,
    // which process holds it).
    static Outcome Acquire(const std::string& storePath, std::optional<StoreLock>& lock, std::string& error);

    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

    static std::string PathFor(const std::string& storePath) { return storePath + ".lock"; }

private:
    explicit StoreLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

} // namespace device
