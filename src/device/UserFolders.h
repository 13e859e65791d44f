// UserFolders: the user's base folders on a desktop, after the XDG base directory rules.
#pragma once

#include <optional>
#include <string>

namespace device {

class UserFolders {
public:
    // The value of an environment variable; unset or empty counts as not given.
    static std::optional<std::string> Environment(const char* name);
    // $HOME, else the account's home folder; nullopt when neither is known.
    static std::optional<std::string> Home();
    // `$XDG_DATA_HOME/hemline` when that is absolute, else `~/.local/share/hemline`; nothing is created.
    static std::optional<std::string> AppData();
    // `$XDG_CONFIG_HOME/hemline` when that is absolute, else `~/.config/hemline`; nothing is created.
    static std::optional<std::string> AppConfig();
};

} // namespace device
