// QuietOutput: the game's log goes to the standard output and error; during a run it would bury the
// benchmark's table, so both go to /dev/null while one of these lives.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace bench {

class QuietOutput {
public:
    QuietOutput() {
        std::fflush(nullptr);
        for (int i = 0; i < 2; ++i) {
            saved_[i] = dup(kStreams[i]);
        }
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            for (int stream : kStreams) {
                dup2(null, stream);
            }
            close(null);
        }
    }
    ~QuietOutput() {
        std::fflush(nullptr);
        for (int i = 0; i < 2; ++i) {
            if (saved_[i] >= 0) {
                dup2(saved_[i], kStreams[i]);
                close(saved_[i]);
            }
        }
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    static constexpr int kStreams[2] = {STDOUT_FILENO, STDERR_FILENO};
    int saved_[2] = {-1, -1};
};

} // namespace bench
