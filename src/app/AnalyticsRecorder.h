// AnalyticsRecorder: keeps the events the outside SDKs' stand-ins report during a run.
//
// While it lives it listens to its engine's analytics events. Each event is appended as one JSON line to
// its file (the analytics.jsonl beside the progress store) and, when the run is traced, written as an
// "analytics" trace line with the event's level and attempt where it has them. A file that can not be written
// is warned about once; play goes on and the trace still gets every event.
#pragma once

#include "device/OwnedFile.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class EngineContext;
}

namespace app {

class TraceWriter;

class AnalyticsRecorder final : public platform::EngineEvents {
public:
    // Listens to `engine`; `path` empty keeps no file, `trace` null writes no trace lines.
    AnalyticsRecorder(platform::EngineContext& engine, std::string path, TraceWriter* trace);
    // Stops listening and closes the file.
    ~AnalyticsRecorder() override;
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    void OnAnalyticsEvent(std::string_view event, const nlohmann::json& record) override;

    // analytics.jsonl in the folder of the store file `storePath`, or of the default store when it is
    // empty; nullopt with `error` set when no data folder is known.
    static std::optional<std::string> FileBeside(const std::string& storePath, std::string& error);

private:
    void WriteLine(const std::string& line);
    void GiveUpOnFile(const std::string& reason);

    std::string path_;
    TraceWriter* trace_;
    device::OwnedFile file_;
    bool fileFailed_ = false;
    platform::EventSubscription listening_;
};

} // namespace app
