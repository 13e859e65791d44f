// WebLinkOpener: opens the web addresses the engine accepted (http and https only, checked by
// platform::WebBrowser) in a new browser tab that can not reach back into the game's page.
#pragma once

#include "platform/core/EngineEvents.h"

namespace device::web {

class WebLinkOpener final : public platform::EngineEvents {
public:
    void OnWebAddressOpened(const std::string& url) override;
};

} // namespace device::web
