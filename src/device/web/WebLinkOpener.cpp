/*
 * Passes each address to window.open; '_blank' asks for a new tab and 'noopener' leaves it no
 * window.opener.
 */
#include "device/web/WebLinkOpener.h"

#include <emscripten/emscripten.h>

EM_JS(void, hemline_open_link, (const char* url),
      { window['open'](UTF8ToString(url), '_blank', 'noopener'); });

namespace device::web {
void WebLinkOpener::OnWebAddressOpened(const std::string& url) {
    hemline_open_link(url.c_str());
}

} // namespace device::web
