#include "platform/services/WebBrowser.h"

#include "platform/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct BrowserState {
    std::mutex mutex;
    WebBrowser::Opener opener;
    WebBrowser::Observer observer;
};

BrowserState& State() {
    static BrowserState state;
    return state;
}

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
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

// The address as it may appear in a log line: a refused address may carry line breaks or terminal
// escapes, which must not forge or garble lines of their own.
std::string Printable(std::string_view url) {
    std::string printable;
    for (const char c : url) {
        if (IsControlOrSpace(c) && c != ' ') {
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
        return false;
    }
    Opener opener;
    Observer observer;
    {
        // Copied out, so an opener or observer may itself change them without a deadlock.
        BrowserState& state = State();
        std::lock_guard<std::mutex> guard(state.mutex);
        opener = state.opener;
        observer = state.observer;
    }
    const std::string address(url);
    if (observer) {
        observer(address);
    }
    if (opener) {
        opener(address);
    }
    return true;
}

void WebBrowser::SetOpener(Opener opener) {
    BrowserState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.opener = std::move(opener);
}

void WebBrowser::SetObserver(Observer observer) {
    BrowserState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.observer = std::move(observer);
}

} // namespace platform
