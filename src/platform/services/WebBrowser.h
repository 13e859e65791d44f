// WebBrowser: opens a web address in the system's browser.
//
// Only http:// and https:// addresses with something after the scheme are opened (the scheme in any
// case); anything else, or an address holding spaces or control characters, is refused with one warning
// line. Both are told to the running engine's listeners (EngineEvents::OnWebAddressOpened and
// OnWebAddressRefused): the app's trace, and whatever opens addresses on the device; a headless run
// only traces them.
#pragma once

#include <string_view>

namespace platform {

class WebBrowser {
public:
    WebBrowser() = delete;

    // Opens `url` when it is a web address; whether it was accepted.
    static bool Open(std::string_view url);
    // An http or https address with a host part, free of spaces and control characters.
    static bool IsWebAddress(std::string_view url);
};

} // namespace platform
