/*
 * Answers questions about paths and reads files from two sources, the packed files first and the
 * disk second. A path that PackedFiles owns is settled there: if it is not found in the pack, it
 * counts as missing and the disk is not asked. Read reports failure through its Fault, while
 * KindOf and Files use the error code, which they clear on entry.
 */
#include "platform/data/DataFiles.h"

#include "platform/data/PackedFiles.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

DataFiles::Fault ReadDisk(const std::string& path, std::string& bytes, std::size_t most) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return DataFiles::Fault::Unreadable;
    }
    // Read whole into one buffer of the file's size: a stream copy would copy the bytes twice more.
    bytes.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file skips the block and gives empty bytes with no fault. The limit is inclusive:
    // with most at 10, a file of 10 bytes is read and one of 11 is refused.
    if (size > 0) {
        // Checked before any byte is read, so an oversized file costs no memory.
        if (static_cast<std::uintmax_t>(size) > most ||
            static_cast<std::uintmax_t>(size) >= bytes.max_size()) {
            return DataFiles::Fault::TooLarge;
        }
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        // Cut to what was really read, so no zero padding is left if the file shrank meanwhile: 80
        // bytes read of 100 leave 80.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    return DataFiles::Fault::None;
}

std::vector<std::string> ListDisk(const std::string& folder, DataFiles::Depth depth, std::error_code& error) {
    std::vector<std::string> files;
    const auto add = [&files](const fs::directory_entry& entry) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) {
            files.push_back(entry.path().string());
        }
    };
    if (depth == DataFiles::Depth::Tree) {
        fs::recursive_directory_iterator it(folder, error);
        // The error is tested before the iterator is used. A failure midway ends the walk with
        // error set and the files found so far returned.
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            add(*it);
        }
    } else {
        fs::directory_iterator it(folder, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            add(*it);
        }
    }
    return files;
}

} // namespace

DataFiles::Kind DataFiles::KindOf(const std::string& path, std::error_code& error) {
    error.clear();
    if (PackedFiles::Find(path)) {
        return Kind::File;
    }
    if (PackedFiles::HasFolder(path)) {
        return Kind::Folder;
    }
    if (PackedFiles::Owns(path)) {
        return Kind::Missing;
    }
    const fs::file_status status = fs::status(path, error);
    // Must come before the test of error: status may set the code for a path that does not exist,
    // yet here absence is an answer and not a failure.
    if (status.type() == fs::file_type::not_found) {
        error.clear();
        return Kind::Missing;
    }
    if (error) {
        return Kind::Other;
    }
    if (fs::is_regular_file(status)) {
        return Kind::File;
    }
    return fs::is_directory(status) ? Kind::Folder : Kind::Other;
}

bool DataFiles::IsFile(const std::string& path) {
    std::error_code error;
    // A failed status query yields Other, so it reads as false and the error is dropped.
    return KindOf(path, error) == Kind::File;
}

bool DataFiles::IsFolder(const std::string& path) {
    std::error_code error;
    return KindOf(path, error) == Kind::Folder;
}

bool DataFiles::IsPacked(const std::string& path) {
    return PackedFiles::Owns(path);
}

DataFiles::Fault DataFiles::Read(const std::string& path, std::string& bytes, std::size_t most) {
    if (const auto packed = PackedFiles::Find(path)) {
        // Tested before the assignment, so a refusal leaves the caller's bytes as they were.
        if (packed->size() > most) {
            return Fault::TooLarge;
        }
        bytes.assign(packed->begin(), packed->end());
        return Fault::None;
    }
    return PackedFiles::Owns(path) ? Fault::Unreadable : ReadDisk(path, bytes, most);
}

std::vector<std::string> DataFiles::Files(const std::string& folder, Depth depth, std::error_code& error) {
    error.clear();
    std::vector<std::string> files;
    if (PackedFiles::HasFolder(folder)) {
        files = PackedFiles::FilesIn(folder, depth == Depth::Tree);
    } else if (PackedFiles::Owns(folder)) {
        // As a listing of a folder that is not there fails.
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    } else {
        files = ListDisk(folder, depth, error);
    }
    // Directory iteration has no set order, so sorting makes the result repeatable. Paths compare
    // element by element: "a/b" comes before "a.b", though as plain strings they would go the
    // other way round.
    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b) { return fs::path(a) < fs::path(b); });
    return files;
}

} // namespace platform
