#include "app/web/WebPage.h"

#include <emscripten/emscripten.h>

// The page's own functions, when it has them (names quoted so the minifier keeps them).
EM_JS(void, hemline_page_call, (const char* name, const char* text), {
    var page = window['hemlinePage'];
    var name = UTF8ToString(name);
    if (page && page[name]) {
        page[name](UTF8ToString(text));
    }
});

namespace app {
void WebPage::FirstFrameDrawn() {
    hemline_page_call("firstFrame", "");
}

void WebPage::ShowStorageNote(const std::string& message) {
    hemline_page_call("storageUnavailable", message.c_str());
}

void WebPage::ShowFailure(const std::string& message) {
    hemline_page_call("failed", message.c_str());
}

} // namespace app
