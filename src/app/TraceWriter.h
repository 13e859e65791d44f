// TraceWriter: one JSON object per line for everything a player or an outside service would observe.
//
// Every line has `t` (seconds of game time since the process started), `frame` and `kind`. From its
// opening it listens to its engine and writes `log`, `store`, `scene`, `sound`, `haptic` and `url` lines
// as they happen; the analytics recorder adds `analytics` lines, and the run one `summary` line last.
#pragma once

#include "device/OwnedFile.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

namespace platform {
class Engine;
}

namespace app {

class TraceWriter final : public platform::EngineEvents {
public:
    // Opens `path` ("-" is standard output) and listens to `engine`; on failure returns nullptr with
    // `error` set.
    static std::unique_ptr<TraceWriter> Open(const std::string& path, platform::Engine& engine,
                                             std::string& error);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Writes a line of `kind` with the fields of `fields` (an object).
    void Write(const std::string& kind, const nlohmann::json& fields);

    bool OnLog(platform::LogLevel level, std::string_view message) override;
    void OnSceneLoading(const std::string& name) override;
    void OnSoundPlayed(const platform::Component& player, std::string_view clip) override;
    void OnSoundStopped(const platform::Component& player, std::string_view clip) override;
    void OnHaptic(platform::HapticType type) override;
    void OnWebAddressOpened(const std::string& url) override;
    void OnStoreWritten(const std::string& key, const std::variant<int, std::string>& value) override;

private:
    // `owned` is empty when the trace goes to standard output, which the process keeps.
    TraceWriter(std::FILE* file, device::OwnedFile owned, platform::Engine& engine);

    std::FILE* file_;
    device::OwnedFile owned_;
    platform::Engine& engine_;
    // Scenes loaded so far: a second load of one is a reload.
    std::set<std::string> loaded_;
    platform::EventSubscription listening_;
};

} // namespace app
