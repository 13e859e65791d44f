/*
 * Passes http and https addresses on to the engine's events, and logs and reports the others as
 * refused. Open starts no browser itself: true means the address passed the check and was handed
 * on.
 */
#include "platform/services/WebBrowser.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/Log.h"

#include <array>
#include <cstdio>
#include <string>

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsControlOrSpace(char c) {
    // Plain char may be signed; without the cast, the bytes of non-ASCII text would be negative
    // and count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

// The address as it may appear in a log line: a refused address may carry line breaks or terminal
// escapes, which must not forge or garble lines of their own.
std::string Printable(std::string_view url) {
    std::string printable;
    for (const char c : url) {
        if (IsControlOrSpace(c) && c != ' ') {
            // Five characters hold the backslash, the x, two hex digits and the terminator: a line
            // feed becomes \x0A.
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", static_cast<unsigned char>(c));
            printable += escaped.data();
        } else {
            printable += c;
        }
    }
    return printable;
}

} // namespace

bool WebBrowser::IsWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (url.size() == schemeLength) {
        return false;
    }
    for (const char c : url) {
        if (IsControlOrSpace(c)) {
            return false;
        }
    }
    return true;
}

bool WebBrowser::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("WebBrowser: refused to open '" + Printable(url) +
                     "': only http:// and https:// addresses are opened.");
        // Listeners get the address as it was given; only the log line has its control characters
        // escaped.
        EngineContext::CurrentEvents().OnWebAddressRefused(url);
        return false;
    }
    EngineContext::CurrentEvents().OnWebAddressOpened(std::string(url));
    return true;
}

} // namespace platform
