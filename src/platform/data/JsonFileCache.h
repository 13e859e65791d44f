// JsonFileCache: parsed data files kept for reading again, each for as long as its file stays as it was.
//
// A scene is built again at every reload from the same files; parsing them is most of the work. A file
// is parsed again when its size or modification time differs from when it was parsed, so a designer who
// edits a file sees the edit at the next reload. (On a file system whose times tick in whole seconds, an
// edit that keeps the size within the second of the last read is not seen until the file changes again.)
// Entries are keyed by the file's canonical path, so two names of one file share one entry. A file of the
// packed table (PackedFiles) never changes, so it is parsed once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

namespace platform {

class JsonFileCache {
public:
    // The file's JSON, as JsonFile::Read gives it (and with its faults); parsed only when the file is new
    // to the cache or has changed.
    std::shared_ptr<const nlohmann::json> Read(const std::string& path);
    // As Read, and how many bytes the file holds (held when it was parsed) into `bytes`.
    std::shared_ptr<const nlohmann::json> Read(const std::string& path, std::size_t& bytes);
    // How many files have been parsed (not answered from the cache).
    int Parses() const { return parses_; }

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::shared_ptr<const nlohmann::json> document;
        // As read, which may differ from `size` when the file changed between the stamp and the read.
        std::size_t bytes = 0;
    };

    std::unordered_map<std::string, Entry> entries_;
    // By the packed table's own name for the file.
    std::unordered_map<std::string, Entry> packed_;
    int parses_ = 0;
};

} // namespace platform
