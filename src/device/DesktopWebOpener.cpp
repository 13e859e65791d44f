#include "device/DesktopWebOpener.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace device {

DesktopWebOpener::DesktopWebOpener(std::string program) : program_(std::move(program)) {}

DesktopWebOpener::~DesktopWebOpener() {
    // A browser started by the program may keep it alive; quitting the game must not wait for it.
    Collect(false);
}

bool DesktopWebOpener::Open(const std::string& url) {
    Collect(false);
    // posix_spawnp takes non-const strings; these copies live until it returns.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        platform::Log::Warning("Could not open '" + url + "': " + program_ + ": " + std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void DesktopWebOpener::WaitForAll() {
    Collect(true);
}

void DesktopWebOpener::Collect(bool block) {
    std::vector<pid_t> stillRunning;
    for (const pid_t pid : running_) {
        int status = 0;
        pid_t done = 0;
        do {
            done = waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) {
            stillRunning.push_back(pid);
            continue;
        }
        if (done < 0) {
            // Someone else collected it (a SIGCHLD handler, say); nothing more to learn.
            continue;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            platform::Log::Warning(program_ + " could not open a web address (exit status " +
                                   std::to_string(WEXITSTATUS(status)) + ").");
        } else if (WIFSIGNALED(status)) {
            platform::Log::Warning(program_ + " was stopped by signal " + std::to_string(WTERMSIG(status)) +
                                   " while opening a web address.");
        }
    }
    running_ = std::move(stillRunning);
}

} // namespace device
