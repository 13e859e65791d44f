/*
 * Turns analytics events from the engine into JSON lines in a file and, when a trace is given,
 * shorter trace entries. The constructor registers the listener; after that each event goes to the
 * trace first and then to the file, which is opened on the first write. A file error ends file
 * writing for good, while the trace goes on.
 */
#include "app/AnalyticsRecorder.h"

#include "app/TraceWriter.h"
#include "device/StoreLocation.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

namespace app {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

} // namespace

AnalyticsRecorder::AnalyticsRecorder(platform::EngineContext& engine, std::string path, TraceWriter* trace)
    : path_(std::move(path)), trace_(trace), listening_(engine.AddListener(*this)) {}

AnalyticsRecorder::~AnalyticsRecorder() {
    listening_.Cancel();
}

void AnalyticsRecorder::OnAnalyticsEvent(std::string_view event, const nlohmann::json& record) {
    nlohmann::json line = {{"event", event}};
    // A record with its own "event" key overrides the name set above.
    line.update(record);
    if (trace_ != nullptr) {
        nlohmann::json fields = {{"event", event}};
        for (const char* key : {"level", "attempt"}) {
            if (record.contains(key)) {
                fields[key] = record[key];
            }
        }
        trace_->Write("analytics", fields);
    }
    // Invalid UTF-8 is replaced, since dump would otherwise throw; no indentation keeps each event
    // on one line.
    WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void AnalyticsRecorder::WriteLine(const std::string& line) {
    // An empty path turns the file off without a warning.
    if (path_.empty() || fileFailed_) {
        return;
    }
    if (file_ == nullptr) {
        // Appended: the file keeps the events of every launch.
        file_.reset(std::fopen(path_.c_str(), "a"));
        if (file_ == nullptr) {
            GiveUpOnFile(std::strerror(errno));
            return;
        }
    }
    // Flushing every line leaves finished events with the system even if the process later
    // crashes.
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() ||
        std::fflush(file_.get()) != 0) {
        GiveUpOnFile(std::strerror(errno));
    }
}

void AnalyticsRecorder::GiveUpOnFile(const std::string& reason) {
    // Set once and never cleared here, so the warning is not repeated for every event.
    fileFailed_ = true;
    file_.reset();
    platform::Log::Warning("Analytics events can not be written to " + path_ + ": " + reason +
                           "; play goes on without keeping them.");
}

std::optional<std::string> AnalyticsRecorder::FileBeside(const std::string& storePath, std::string& error) {
    // For example, "saves/progress.db" gives "saves/analytics.jsonl"; the default store location
    // is looked up only when the path is empty.
    if (!storePath.empty()) {
        return (std::filesystem::path(storePath).parent_path() / kFileName).string();
    }
    const std::optional<std::string> store = device::StoreLocation::DefaultPath(error);
    if (!store) {
        return std::nullopt;
    }
    return (std::filesystem::path(*store).parent_path() / kFileName).string();
}

} // namespace app
