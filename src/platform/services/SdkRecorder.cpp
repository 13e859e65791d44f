#include "platform/services/SdkRecorder.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace platform {

SdkRecorder::Recorder& SdkRecorder::Current() {
    static Recorder recorder;
    return recorder;
}

void SdkRecorder::Install(Recorder recorder) {
    Current() = std::move(recorder);
}

void SdkRecorder::Record(std::string_view event, const nlohmann::json& record) {
    // A copy, so a recorder that installs another while it runs does not pull itself from under its feet.
    const Recorder recorder = Current();
    if (recorder) {
        recorder(event, record);
    }
}

} // namespace platform
