#include "device/StoreLocation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace device {
namespace {

constexpr const char* kAppFolder = "hemline";
constexpr const char* kFileName = "progress.db";

// A variable that is unset or empty counts as not given.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> HomeFolder() {
    if (auto home = Environment("HOME")) {
        return home;
    }
    // Services and cron jobs may run without HOME; the account still has one.
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') {
        return std::string(entry->pw_dir);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> StoreLocation::DefaultPath(std::string& error) {
    std::filesystem::path dataHome;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        dataHome = *xdg;
    } else if (auto home = HomeFolder()) {
        dataHome = std::filesystem::path(*home) / ".local" / "share";
    } else {
        error = "no home folder is known (HOME is not set and the account has none)";
        return std::nullopt;
    }
    const std::filesystem::path folder = dataHome / kAppFolder;
    if (!EnsureFolder(folder.string(), error)) {
        return std::nullopt;
    }
    return (folder / kFileName).string();
}

bool StoreLocation::EnsureFolder(const std::string& folder, std::string& error) {
    std::filesystem::path current;
    for (const auto& part : std::filesystem::path(folder)) {
        current /= part;
        if (part.empty()) {
            continue;
        }
        if (mkdir(current.c_str(), 0700) == 0) {
            continue;
        }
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
