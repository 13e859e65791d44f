// Adjust: a stand-in for the attribution SDK: its component and its start.
//
// The game puts the component on a scene object of its own and starts the SDK with a configuration. The
// component keeps its object for the whole run, as the SDK's own object does. Each start is an analytics
// event, "attribution_start" with the configuration's settings; the token appears only as its length.
#pragma once

#include "platform/core/Component.h"
#include "platform/services/AdjustConfig.h"

namespace platform {

class Adjust : public Component {
public:
    // Starts attribution with `config`.
    static void StartSdk(const AdjustConfig& config);

protected:
    void Awake() override;
};

} // namespace platform
