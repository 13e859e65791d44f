// VirtualDisplay: an X server of its own (Xvfb) for a test that opens the game window, so window tests
// run on machines with no display (CI). Xvfb picks a free display number and reports it, so tests in
// parallel never share one.
#pragma once

#include <cerrno>
#include <csignal>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

class VirtualDisplay {
public:
    // Starts Xvfb and waits (up to `timeoutMs`) for it to say which display it serves; Name() is empty
    // when it did not start.
    explicit VirtualDisplay(int timeoutMs = 10000) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (server_ > 0) {
            name_ = ReadNumber(fds[0], timeoutMs);
        }
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }

private:
    // Xvfb writes the number and a newline once it accepts connections.
    static std::string ReadNumber(int fd, int timeoutMs) {
        std::string number;
        pollfd wait{.fd = fd, .events = POLLIN, .revents = 0};
        char c = 0;
        while (poll(&wait, 1, timeoutMs) > 0 && read(fd, &c, 1) == 1) {
            if (c == '\n') {
                return number.empty() ? "" : ":" + number;
            }
            number += c;
        }
        return "";
    }

    pid_t server_ = -1;
    std::string name_;
};

} // namespace testing_support
