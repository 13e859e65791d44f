/*
 * Starts an Xvfb child process and learns its display number through a pipe. Start makes the pipe,
 * hands the write end to the child, and waits on the read end for a line of text, which becomes
 * the display name. The object then owns the process and stops it when destroyed.
 */
#include "VirtualDisplay.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace bench {
namespace {

// How long a server may take to say it is ready.
constexpr int kReadyMilliseconds = 10000;

// The line Xvfb writes to its -displayfd once it accepts clients; empty when none comes.
std::string ReadDisplayNumber(int descriptor) {
    std::string number;
    pollfd readable{descriptor, POLLIN, 0};
    // The timeout applies to each wait for a byte, not to the whole line.
    while (poll(&readable, 1, kReadyMilliseconds) > 0) {
        char c = 0;
        const ssize_t got = read(descriptor, &c, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A read of zero means the write end was closed, so no more digits can come.
        if (got <= 0 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
}

} // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(glm::ivec2 size, std::string& error) {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error = "cannot make a pipe for Xvfb";
        return nullptr;
    }
    const std::string screen = std::to_string(size.x) + "x" + std::to_string(size.y) + "x24";
    auto server = ChildProcess::Start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
                                      ChildOptions{.passedDescriptor = ends[1]}, error);
    // The parent's copy must go before reading: while it stays open, a server that exits early
    // gives no end of file and the wait runs to its timeout.
    close(ends[1]);
    const std::string number = server != nullptr ? ReadDisplayNumber(ends[0]) : "";
    close(ends[0]);
    if (server == nullptr) {
        return nullptr;
    }
    if (number.empty()) {
        error = "Xvfb did not say which display it took";
        return nullptr;
    }
    return std::make_unique<VirtualDisplay>(Token{}, std::move(server), ":" + number);
}

VirtualDisplay::VirtualDisplay(Token /*token*/, std::unique_ptr<ChildProcess> server, std::string name)
    : server_(std::move(server)), name_(std::move(name)) {}

VirtualDisplay::~VirtualDisplay() {
    server_->Stop();
}

} // namespace bench
