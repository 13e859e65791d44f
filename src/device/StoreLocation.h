// StoreLocation: where the progress database lives on a desktop, following the XDG base directories.
//
// `$XDG_DATA_HOME/hemline/progress.db` when XDG_DATA_HOME is an absolute path, otherwise
// `$HOME/.local/share/hemline/progress.db`. Missing folders are created private to the user (0700).
#pragma once

#include <optional>
#include <string>

namespace device {

class StoreLocation {
public:
    // The default database path with its folder created; nullopt with `error` set when that fails.
    static std::optional<std::string> DefaultPath(std::string& error);
    // Creates `folder` and its missing parents with mode 0700; existing folders are left as they are.
    static bool EnsureFolder(const std::string& folder, std::string& error);
};

} // namespace device
