// DeveloperPasswordSource: where this machine keeps the developer password, read once at start-up.
//
// The environment variable HEMLINE_DEV_PASSWORD wins. Otherwise the file `dev-password` in the user's
// config folder (`$XDG_CONFIG_HOME/hemline/` when XDG_CONFIG_HOME is absolute, else
// `$HOME/.config/hemline/`), which must be a regular file of the user's own that no one else may read
// or change (chmod 600); one trailing newline is dropped. A file that is there but refused is one warning
// naming it and the fix; none at all is no warning, only a hint for whoever asks for developer mode. The
// password itself is never written anywhere.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace device {

class DeveloperPasswordSource {
public:
    static constexpr const char* kVariable = "HEMLINE_DEV_PASSWORD";
    static constexpr const char* kFileName = "dev-password";
    // Larger files are refused: no password is that long, and a wrong path should not be read whole.
    static constexpr std::size_t kMaximumFileSize = 4096;

    // The password file's path; nullopt when no home folder is known.
    static std::optional<std::string> FilePath();
    // The provisioned password; nullopt when there is none, after one warning when a file was refused.
    static std::optional<std::string> Read();
    // One line saying how to provision a password here: the variable and the file.
    static std::string ProvisioningHint();

private:
    static std::optional<std::string> ReadFile(const std::string& path);
};

} // namespace device
