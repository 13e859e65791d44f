#include "platform/services/Secrets.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {

std::optional<std::string>& Secrets::DeveloperPassword() {
    static std::optional<std::string> password;
    return password;
}

std::string& Secrets::Hint() {
    static std::string hint;
    return hint;
}

void Secrets::SetDeveloperPasswordHint(std::string hint) {
    Hint() = std::move(hint);
}

const std::string& Secrets::DeveloperPasswordHint() {
    return Hint();
}

void Secrets::Wipe(std::string& text) {
    // Through a volatile pointer, so the compiler cannot drop stores to memory about to be freed.
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = '\0';
    }
    text.clear();
}

void Secrets::SetDeveloperPassword(std::optional<std::string> password) {
    std::optional<std::string>& held = DeveloperPassword();
    if (held) {
        Wipe(*held);
        held.reset();
    }
    if (!password) {
        return;
    }
    // An empty password would let an empty field log in: treat it as none.
    if (!password->empty()) {
        // A copy, not a move: a moved-from short string keeps its bytes in the parameter's buffer.
        held = *password;
    }
    Wipe(*password);
}

bool Secrets::HasDeveloperPassword() {
    return DeveloperPassword().has_value();
}

bool Secrets::MatchesDeveloperPassword(std::string_view typed) {
    const std::optional<std::string>& held = DeveloperPassword();
    if (!held) {
        return false;
    }
    return ConstantTimeEquals(*held, typed);
}

bool Secrets::ConstantTimeEquals(std::string_view a, std::string_view b) {
    const std::size_t length = std::max(a.size(), b.size());
    // Any length difference leaves bits set here, whatever the bytes say.
    std::size_t difference = a.size() ^ b.size();
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0U;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0U;
        difference |= static_cast<std::size_t>(x ^ y);
    }
    return difference == 0;
}

} // namespace platform
