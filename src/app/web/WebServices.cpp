// The browser's PlatformServices: progress in the page's localStorage, no analytics file, and links in
// a new tab; no developer password.
#include "app/PlatformServices.h"
#include "app/web/WebPage.h"
#include "device/web/WebLinkOpener.h"
#include "device/web/WebLocalStore.h"
#include "platform/engine/Engine.h"

namespace app {

bool PlatformServices::OpenProgressStore(const Options& /*options*/, platform::Engine& engine) {
    engine.SetStore(device::web::WebLocalStore::Open(&WebPage::ShowStorageNote));
    return true;
}

std::optional<std::string> PlatformServices::AnalyticsFile(const Options& /*options*/,
                                                           std::string& /*error*/) {
    // Events still reach the log and the analytics stand-ins; a page has no file to append them to.
    return std::string();
}

std::unique_ptr<platform::EngineEvents> PlatformServices::MakeWebOpener() {
    return std::make_unique<device::web::WebLinkOpener>();
}

// A page has nowhere private to keep a secret: developer mode stays locked in the browser.
std::optional<std::string> PlatformServices::DeveloperPassword() {
    return std::nullopt;
}

std::string PlatformServices::DeveloperPasswordHint() {
    return "developer mode is not provisioned in the browser's game; use the desktop build";
}

} // namespace app
