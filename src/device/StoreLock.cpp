/*
 * Guards a store with a non-blocking exclusive flock on the file beside it. Acquire opens that
 * file, locks it, writes the process id and only then hands the lock to the caller; a StoreLock
 * owns the descriptor from the moment it is open, so each later failure closes it. The written id
 * serves the error message alone: the flock decides who holds the store.
 */
#include "device/StoreLock.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace device {
namespace {

// The holder's process id as written in the lock file; empty when it has not been written yet.
std::string HolderOf(int fd) {
    std::array<char, 32> text{};
    const ssize_t n = pread(fd, text.data(), text.size() - 1, 0);
    if (n <= 0) {
        return {};
    }
    std::string_view holder(text.data(), static_cast<std::size_t>(n));
    // WritePid ends the id with a newline, so "4242\n" is cut to "4242" for the message.
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.remove_suffix(1);
    }
    return std::string(holder);
}

// Call only with the lock held, or the holder's id is overwritten. Emptying the file first matters
// when the new id is shorter: "977\n" written over "12345\n" would leave a stray "5\n" behind.
bool WritePid(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    return ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

} // namespace

StoreLock::Outcome StoreLock::Acquire(const std::string& storePath, std::optional<StoreLock>& lock,
                                      std::string& error) {
    const std::string path = PathFor(storePath);
    // There is no O_TRUNC because the file may belong to a running holder whose id must stay
    // readable. O_CLOEXEC keeps the lock from living on in a program started from this one, and
    // O_NOFOLLOW refuses a symbolic link in the file's place.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        const int reason = errno;
        const std::filesystem::path parent = std::filesystem::path(storePath).parent_path();
        const std::string folder = parent.empty() ? std::string(".") : parent.string();
        // EACCES can come from the folder or from the lock file itself; the access check picks the
        // message that names the right one.
        if (reason == EACCES && access(folder.c_str(), W_OK | X_OK) != 0) {
            error = "the folder " + folder + " can not be written: " + std::strerror(reason);
        } else {
            error = "cannot open its lock file " + path + ": " + std::strerror(reason);
        }
        return Outcome::Failed;
    }
    StoreLock held(fd);
    int locked = 0;
    while ((locked = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error = "is in use by " +
                    (holder.empty() ? std::string("another process") : "process " + holder) +
                    " (its lock file is " + path + ")";
            return Outcome::InUse;
        }
        error = "cannot lock " + path + ": " + std::strerror(reason);
        return Outcome::Failed;
    }
    if (!WritePid(fd)) {
        const int reason = errno;
        error = "cannot write its lock file " + path + ": " + std::strerror(reason);
        return Outcome::Failed;
    }
    // The move leaves -1 in the local object, so its destructor does not close the descriptor and
    // drop the lock just taken.
    lock.emplace(std::move(held));
    return Outcome::Held;
}

StoreLock::StoreLock(StoreLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) {
        // Closing drops the lock; the file stays for the next run to lock.
        close(fd_);
    }
}

} // namespace device
