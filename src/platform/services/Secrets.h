// Secrets: values the running game must check against but never show, such as the developer password.
//
// The app provisions them at start-up from outside the program (the device layer reads them); the engine
// only holds them in memory for the run. They are never written to the log, the trace or the store, and
// a check compares every byte, so the time it takes does not tell how much of a guess was right.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Secrets {
public:
    // Replaces the developer password; nullopt or an empty text leaves none, so no text matches.
    static void SetDeveloperPassword(std::optional<std::string> password);
    static bool HasDeveloperPassword();
    // How to provision a password on this machine, told when someone asks for developer mode and there
    // is none: only a developer looks for it, so a player's start-up stays quiet.
    static void SetDeveloperPasswordHint(std::string hint);
    static const std::string& DeveloperPasswordHint();
    // Whether `typed` is the developer password, exactly (bytes, so letter case counts). False with none.
    static bool MatchesDeveloperPassword(std::string_view typed);
    // Compares every byte of the longer text with no early exit; a length difference alone fails.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);

private:
    // Overwrites the held text before it is let go, so no copy lingers in freed memory.
    static void Wipe(std::string& text);

    static std::optional<std::string>& DeveloperPassword();
    static std::string& Hint();
};

} // namespace platform
