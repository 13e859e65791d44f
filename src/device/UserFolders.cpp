#include "device/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace device {
namespace {

constexpr const char* kAppFolder = "hemline";

// The XDG rules say a relative XDG_*_HOME is invalid and must be ignored.
std::optional<std::string> AppFolder(const char* variable, const char* underHome) {
    std::filesystem::path base;
    if (auto xdg = UserFolders::Environment(variable); xdg && std::filesystem::path(*xdg).is_absolute()) {
        base = *xdg;
    } else if (auto home = UserFolders::Home()) {
        base = std::filesystem::path(*home) / underHome;
    } else {
        return std::nullopt;
    }
    return (base / kAppFolder).string();
}

} // namespace

std::optional<std::string> UserFolders::Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> UserFolders::Home() {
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

std::optional<std::string> UserFolders::AppData() {
    return AppFolder("XDG_DATA_HOME", ".local/share");
}

std::optional<std::string> UserFolders::AppConfig() {
    return AppFolder("XDG_CONFIG_HOME", ".config");
}

} // namespace device
