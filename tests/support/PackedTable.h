// PackedTable: a packed table of files (platform::PackedFiles) that a test installs from texts it gives,
// holding their bytes for as long as it is installed, and removes when the test is done.
#pragma once

#include "platform/data/PackedFiles.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class PackedTable {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;

    // Each file as (path, bytes).
    explicit PackedTable(const Files& files) {
        for (const auto& [path, bytes] : files) {
            paths_.push_back(path);
            entries_.push_back({.path = {}, .offset = bytes_.size(), .size = bytes.size()});
            bytes_ += bytes;
        }
        // The paths are final now, so their views stay valid.
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            entries_[i].path = paths_[i];
        }
        platform::PackedFiles::Install(bytes_, entries_);
    }
    ~PackedTable() { platform::PackedFiles::Remove(); }
    PackedTable(const PackedTable&) = delete;
    PackedTable& operator=(const PackedTable&) = delete;

private:
    std::vector<std::string> paths_;
    std::vector<platform::PackedFiles::File> entries_;
    std::string bytes_;
};

} // namespace testing_support
