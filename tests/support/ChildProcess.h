// ChildProcess: a program started with its arguments as given (no shell), its standard output and error
// going to one file, that the test can watch, kill and wait for.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h> // environ
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    // How a process ended.
    struct Ending {
        bool killed = false; // by SIGKILL
        int status = 0;      // the exit status, or the signal's number when it died of another signal
        bool signalled = false;

        std::string Describe() const {
            if (killed) {
                return "killed";
            }
            return signalled ? "died of signal " + std::to_string(status)
                             : "exited with status " + std::to_string(status);
        }
    };

    // Starts `arguments[0]` with the rest as its arguments, in this process's environment; throws when
    // it can not be started.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& outputPath) {
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failed));
        }
    }
    // A process still running when its owner goes is killed, so no test leaves one behind.
    ~ChildProcess() {
        if (!ending_) {
            Kill();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // True once the process has ended (and its ending is known).
    bool HasEnded() {
        if (!ending_) {
            Reap(WNOHANG);
        }
        return ending_.has_value();
    }

    // Kills the process with SIGKILL unless it has already ended, and waits for it.
    Ending Kill() {
        if (!HasEnded()) {
            ::kill(pid_, SIGKILL);
        }
        return Wait();
    }

    Ending Wait() {
        while (!ending_) {
            Reap(0);
        }
        return *ending_;
    }

    // The process's resident memory in kilobytes (VmRSS of /proc/<pid>/status); 0 once it is gone.
    long ResidentKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) {
                std::istringstream fields(line.substr(6));
                long kilobytes = 0;
                fields >> kilobytes;
                return kilobytes;
            }
        }
        return 0;
    }

private:
    void Reap(int options) {
        int status = 0;
        const pid_t reaped = waitpid(pid_, &status, options);
        if (reaped == pid_) {
            Ending ending;
            ending.signalled = WIFSIGNALED(status);
            ending.killed = ending.signalled && WTERMSIG(status) == SIGKILL;
            ending.status = ending.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
            ending_ = ending;
        } else if (reaped < 0 && errno != EINTR) {
            throw std::runtime_error(std::string("waitpid failed: ") + std::strerror(errno));
        }
    }

    pid_t pid_ = -1;
    std::optional<Ending> ending_;
};

} // namespace testing_support
