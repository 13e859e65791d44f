/*
 * Turns the user's data folder into a database path whose folder exists. DefaultPath gets the
 * folder from UserFolders, lets EnsureFolder create what is missing, and only then appends the
 * file name, so a returned path has its parent in place. The database file itself is not created
 * here.
 */
#include "device/StoreLocation.h"

#include "device/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace device {
namespace {

constexpr const char* kFileName = "progress.db";

} // namespace

std::optional<std::string> StoreLocation::DefaultPath(std::string& error) {
    const std::optional<std::string> folder = UserFolders::AppData();
    if (!folder) {
        error = "no home folder is known (HOME is not set and the account has none)";
        return std::nullopt;
    }
    if (!EnsureFolder(*folder, error)) {
        return std::nullopt;
    }
    return (std::filesystem::path(*folder) / kFileName).string();
}

bool StoreLocation::EnsureFolder(const std::string& folder, std::string& error) {
    std::filesystem::path current;
    for (const auto& part : std::filesystem::path(folder)) {
        current /= part;
        // A trailing slash yields an empty last part, which names no further folder.
        if (part.empty()) {
            continue;
        }
        // Creating first and checking only on failure leaves no gap in which another process
        // making the same folder could cause an error.
        if (mkdir(current.c_str(), 0700) == 0) {
            continue;
        }
        // Kept before stat runs, since stat may overwrite errno.
        const int reason = errno;
        struct stat info {};
        if (reason == EEXIST && stat(current.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        if (reason == EEXIST) {
            error =
                "cannot create folder " + current.string() + ": a file that is not a folder is in the way";
        } else {
            error = "cannot create folder " + current.string() + ": " + std::strerror(reason);
        }
        return false;
    }
    return true;
}

} // namespace device
