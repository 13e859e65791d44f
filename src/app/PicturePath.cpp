/*
 * Vets a picture's destination ahead of writing: CheckFile only looks, while PrepareFolder may
 * create folders. Both finish with the same write-permission test, and each false result comes
 * with a message in `error`.
 */
#include "app/PicturePath.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace app {
namespace {

bool Writable(const std::filesystem::path& folder, const std::string& what, std::string& error) {
    if (access(folder.c_str(), W_OK) != 0) {
        error = what + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool PicturePath::CheckFile(const std::string& path, std::string& error) {
    const std::string what = "can not write " + path;
    std::error_code ec;
    // A file that does not exist yet passes: with `ec` given, the test returns false instead of
    // throwing.
    if (std::filesystem::is_directory(path, ec)) {
        error = what + ": it is a folder";
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as shot.png has an empty parent, so the current folder is tested;
    // out/shot.png gives out.
    if (folder.empty()) {
        folder = ".";
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        error = what + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    return Writable(folder, what, error);
}

bool PicturePath::PrepareFolder(const std::string& path, std::string& error) {
    const std::string what = "can not write into " + path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A folder that already exists leaves `ec` clear, so the unused return value would not tell
    // success from failure.
    if (ec) {
        error = what + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        error = what + ": it is not a folder";
        return false;
    }
    return Writable(path, what, error);
}

} // namespace app
