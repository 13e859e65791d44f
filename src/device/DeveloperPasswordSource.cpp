#include "device/DeveloperPasswordSource.h"

#include "device/UserFolders.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace device {
namespace {

std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

void Refuse(const std::string& path, const std::string& reason, const std::string& fix) {
    platform::Log::Warning("Developer password file " + path + " is refused: " + reason + ". " + fix +
                           " Developer mode stays locked.");
}

// Closes the file however the read ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Whether what was opened is a regular file of this user's that no one else may read or change; refuses it if
// not.
bool IsPrivateFile(int fd, const std::string& path, const std::string& chmodFix) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int reason = errno;
        Refuse(path, std::string("it cannot be examined (") + std::strerror(reason) + ")", chmodFix);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        Refuse(path, "it is not a regular file", "Put the password in a plain file there.");
        return false;
    }
    if (info.st_uid != geteuid()) {
        Refuse(path, "it belongs to another user",
               "Make it your own file (chown) and run chmod 600 " + path + ".");
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        Refuse(path, "group or others may read or change it (mode " + Octal(info.st_mode) + ")", chmodFix);
        return false;
    }
    return true;
}

// The file's text up to the end or until it holds more than `limit` bytes; nullopt after refusing a failed
// read.
std::optional<std::string> ReadBeyond(int fd, std::size_t limit, const std::string& path,
                                      const std::string& chmodFix) {
    std::string text;
    char buffer[512];
    while (text.size() <= limit) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int reason = errno;
            Refuse(path, std::string("it cannot be read (") + std::strerror(reason) + ")", chmodFix);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    // The password's bytes do not stay behind on the stack.
    std::memset(buffer, 0, sizeof buffer);
    return text;
}

} // namespace

std::optional<std::string> DeveloperPasswordSource::FilePath() {
    const std::optional<std::string> folder = UserFolders::AppConfig();
    if (!folder) {
        return std::nullopt;
    }
    return (std::filesystem::path(*folder) / kFileName).string();
}

std::optional<std::string> DeveloperPasswordSource::Read() {
    if (auto fromEnvironment = UserFolders::Environment(kVariable)) {
        return fromEnvironment;
    }
    const std::optional<std::string> path = FilePath();
    if (!path) {
        return std::nullopt;
    }
    return ReadFile(*path);
}

std::string DeveloperPasswordSource::ProvisioningHint() {
    const std::string locked = "Developer mode is locked: no developer password is provisioned. Set ";
    const std::optional<std::string> path = FilePath();
    if (!path) {
        return locked + kVariable + " (no config folder is known: HOME is not set).";
    }
    return locked + kVariable + ", or write the password to " + *path + " and run chmod 600 " + *path + ".";
}

std::optional<std::string> DeveloperPasswordSource::ReadFile(const std::string& path) {
    const std::string chmodFix = "Run chmod 600 " + path + ".";
    // Non-blocking, so a pipe put at the path cannot hang the start; the checks are on what was opened.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        const int reason = errno;
        // No file is no password, not a problem: the hint tells a developer how when they ask.
        if (reason != ENOENT) {
            Refuse(path, std::string("it cannot be opened (") + std::strerror(reason) + ")", chmodFix);
        }
        return std::nullopt;
    }
    if (!IsPrivateFile(file.Get(), path, chmodFix)) {
        return std::nullopt;
    }
    std::optional<std::string> contents = ReadBeyond(file.Get(), kMaximumFileSize, path, chmodFix);
    if (!contents) {
        return std::nullopt;
    }
    std::string text = std::move(*contents);
    if (text.size() > kMaximumFileSize) {
        Refuse(path, "it is larger than " + std::to_string(kMaximumFileSize) + " bytes",
               "Put only the password in it.");
        return std::nullopt;
    }
    // Editors end the last line with a newline; the password does not include it.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    if (text.empty()) {
        Refuse(path, "it is empty", "Write the password in it.");
        return std::nullopt;
    }
    return text;
}

} // namespace device
