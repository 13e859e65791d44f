#include "platform/data/JsonFileCache.h"

#include "platform/data/DataFiles.h"
#include "platform/data/JsonFile.h"
#include "platform/data/PackedFiles.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace platform {

std::shared_ptr<const nlohmann::json> JsonFileCache::Read(const std::string& path) {
    std::size_t bytes = 0;
    return Read(path, bytes);
}

std::shared_ptr<const nlohmann::json> JsonFileCache::Read(const std::string& path, std::size_t& bytes) {
    const auto parse = [&](Entry& entry) {
        ++parses_;
        entry.document = std::make_shared<const nlohmann::json>(JsonFile::Read(path, entry.bytes));
    };
    if (DataFiles::IsPacked(path)) {
        Entry& entry = packed_[PackedFiles::Normal(path)];
        if (entry.document == nullptr) {
            parse(entry);
        }
        bytes = entry.bytes;
        return entry.document;
    }
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    if (!error) {
        modified = std::filesystem::last_write_time(canonical, error);
    }
    if (!error) {
        size = std::filesystem::file_size(canonical, error);
    }
    if (error) {
        // Not there or not a file: the reader says what is wrong, in its own words.
        ++parses_;
        return std::make_shared<const nlohmann::json>(JsonFile::Read(path, bytes));
    }
    // The stamp is taken before the read, so a change made while reading shows as a change next time.
    Entry& entry = entries_[canonical.string()];
    if (entry.document == nullptr || entry.modified != modified || entry.size != size) {
        entry.document.reset();
        parse(entry);
        entry.modified = modified;
        entry.size = size;
    }
    bytes = entry.bytes;
    return entry.document;
}

} // namespace platform
