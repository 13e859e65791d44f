// WebBrowser: opens a web address in the system's browser.
//
// Only http:// and https:// addresses with something after the scheme are opened (the scheme in any
// case); anything else, or an address holding spaces or control characters, is refused with one warning
// line. An accepted address goes to the observer (the app's trace) and then to the opener the app
// installed for its device; with no opener (a headless run) it is only observed. The opener and the
// observer belong to the process, not to one engine, so the app sets them once around its run.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class WebBrowser {
public:
    using Opener = std::function<void(const std::string& url)>;
    using Observer = std::function<void(const std::string& url)>;

    WebBrowser() = delete;

    // Opens `url` when it is a web address; whether it was accepted.
    static bool Open(std::string_view url);
    // An http or https address with a host part, free of spaces and control characters.
    static bool IsWebAddress(std::string_view url);

    // What actually opens an accepted address; an empty function for none.
    static void SetOpener(Opener opener);
    // Told of every accepted address, opener or not; an empty function for none.
    static void SetObserver(Observer observer);
};

} // namespace platform
