// SdkRecorder: where the stand-ins of the outside SDKs report every call the game makes to them.
//
// Nothing goes over a network: each call becomes one event, a name and a small record, handed to the one
// recorder installed (the app's analytics file and trace, or a test). With none installed the calls go
// nowhere. Records never carry secrets such as an app token.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace platform {

class SdkRecorder {
public:
    using Recorder = std::function<void(std::string_view event, const nlohmann::json& record)>;

    // The one receiver of the events; an empty function for none.
    static void Install(Recorder recorder);
    // Hands `event` with `record` (an object) to the installed recorder, if any.
    static void Record(std::string_view event, const nlohmann::json& record);

private:
    static Recorder& Current();
};

} // namespace platform
