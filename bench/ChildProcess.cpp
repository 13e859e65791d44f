/*
 * Starts a program with posix_spawnp and follows it by polling wait4 until it ends. Start prepares
 * the arguments, environment and output redirection, then wraps the new pid in an object. HasEnded
 * is the one place that reaps the child and stores its status and usage; Wait, Stop and the
 * destructor all go through it before they signal the pid.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bench {
namespace {

// This process's environment with `overrides` set over it.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    // The compared name keeps its "=", so an override "PATH=/x" replaces the entry "PATH=/bin" but
    // leaves "PATHS=/y" alone.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('=') + 1);
        bool overridden = false;
        for (const std::string& override : overrides) {
            overridden = overridden || override.starts_with(name);
        }
        if (!overridden) {
            entries.push_back(text);
        }
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// posix_spawn takes C strings; they point into `strings`, which must outlive them.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    // The spawn call finds the end of the argument and environment lists by this null entry.
    pointers.push_back(nullptr);
    return pointers;
}

// The spawn's file actions, released however the start ends.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void Set(const ChildOptions& options) {
        const char* output = options.outputPath.empty() ? "/dev/null" : options.outputPath.c_str();
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The actions run in the child in the order they were added, so descriptor 1 must already
        // be the output file here. Sharing one open file gives both streams one write position,
        // and neither overwrites the other.
        posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
        if (options.passedDescriptor >= 0) {
            // dup2 clears close-on-exec, so the child keeps it whatever ours has.
            posix_spawn_file_actions_adddup2(&actions_, options.passedDescriptor, 3);
        }
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                  const ChildOptions& options, std::string& error) {
    if (arguments.empty()) {
        error = "no program to run";
        return nullptr;
    }
    // These copies give Pointers writable strings, and they have to stay alive until the spawn
    // call returns.
    std::vector<std::string> argumentStrings = arguments;
    std::vector<std::string> environmentStrings = Environment(options.environment);
    const std::vector<char*> argv = Pointers(argumentStrings);
    const std::vector<char*> envp = Pointers(environmentStrings);
    FileActions actions;
    actions.Set(options);
    pid_t id = 0;
    // The error number is the return value and not errno, which is why strerror is given `failed`.
    const int failed = posix_spawnp(&id, argv[0], actions.Get(), nullptr, argv.data(), envp.data());
    if (failed != 0) {
        error = "cannot run " + arguments[0] + ": " + std::strerror(failed);
        return nullptr;
    }
    return std::make_unique<ChildProcess>(Token{}, id);
}

ChildProcess::ChildProcess(Token /*token*/, pid_t id) : id_(id) {}

ChildProcess::~ChildProcess() {
    // Wait follows the kill so that the child is also reaped and leaves no zombie behind.
    if (!HasEnded()) {
        kill(id_, SIGKILL);
        Wait(10.0);
    }
}

bool ChildProcess::HasEnded() {
    // Once reaped, the pid may be given to another process, so a second wait4 or a later kill must
    // not use it.
    if (ended_) {
        return true;
    }
    int status = 0;
    pid_t reaped = 0;
    do {
        // WNOHANG makes this return 0 at once while the child still runs.
        reaped = wait4(id_, &status, WNOHANG, &usage_);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) {
        return false;
    }
    ended_ = true;
    // An exit with 3 gives 3, a death by SIGKILL (9) gives 137, and a failed wait4 gives 128.
    status_ = reaped < 0 ? 128 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

int ChildProcess::Wait(double seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!HasEnded()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(id_, SIGKILL);
            // This loop has no time limit of its own: it relies on SIGKILL, which a process can't
            // catch or ignore.
            while (!HasEnded()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return status_;
}

double ChildProcess::PrivateMegabytes() const {
    std::ifstream status("/proc/" + std::to_string(id_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("RssAnon:")) {
            // "RssAnon: 2048 kB" gives 2.0: strtod skips the leading blanks and stops at the unit.
            return std::strtod(line.c_str() + std::strlen("RssAnon:"), nullptr) / 1024.0; // kilobytes
        }
    }
    return 0.0;
}

void ChildProcess::Stop() {
    if (!HasEnded()) {
        // A child that ignores SIGTERM is killed by Wait after ten seconds.
        kill(id_, SIGTERM);
        Wait(10.0);
    }
}

} // namespace bench
