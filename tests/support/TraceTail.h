// TraceTail: the lines a trace file has gained since the last look, while the run writing it goes on.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace testing_support {

class TraceTail {
public:
    explicit TraceTail(std::string path) : path_(std::move(path)) {}

    // The complete lines written since the last call; a line still being written waits for the next.
    std::vector<std::string> NewLines() {
        std::vector<std::string> lines;
        std::error_code error;
        // Looking at the size first keeps a watch that looks often cheap.
        const auto size = std::filesystem::file_size(path_, error);
        if (error || static_cast<std::streamoff>(size) <= read_) {
            return lines;
        }
        std::ifstream in(path_, std::ios::binary);
        in.seekg(read_);
        for (std::string line; std::getline(in, line);) {
            if (in.eof()) {
                break; // no newline yet
            }
            read_ += static_cast<std::streamoff>(line.size()) + 1;
            lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    std::string path_;
    std::streamoff read_ = 0;
};

} // namespace testing_support
