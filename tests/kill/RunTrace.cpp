/*
 * Turns a trace of one JSON object per line into store writes, complaints and a start level, in a
 * single pass. The queries then scan the writes, which stay in trace order, so "first" and "last"
 * mean position in the trace. Each returns nullopt when no write qualifies.
 */
#include "kill/RunTrace.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

namespace kill_test {
namespace {

constexpr std::string_view kLevelStart = "LevelStartEvent:-";

} // namespace

RunTrace RunTrace::Read(const std::string& path) {
    RunTrace run;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        // A successful getline sets eof only when input ran out before a newline.
        if (in.eof()) {
            // No newline after it: the kill came while the line was written.
            break;
        }
        const nlohmann::json line = nlohmann::json::parse(text);
        const long frame = line.at("frame").get<long>();
        // Lines of every kind count here, so a mere log line of a later frame also proves earlier
        // writes done.
        run.lastFrame_ = std::max(run.lastFrame_, frame);
        const std::string& kind = line.at("kind").get_ref<const std::string&>();
        if (kind == "store" && line.at("value").is_number_integer()) {
            run.writes_.push_back({.frame = frame, .key = line.at("key"), .value = line.at("value")});
        } else if (kind == "log") {
            const std::string& message = line.at("msg").get_ref<const std::string&>();
            if (line.at("level") != "info") {
                run.complaints_.push_back(line.at("level").get<std::string>() + ": " + message);
            } else if (!run.startLevel_ && message.starts_with(kLevelStart)) {
                run.startLevel_ = std::stoi(message.substr(kLevelStart.size()));
            }
        }
    }
    return run;
}

// Later matches overwrite earlier ones. With lastFrame_ 1 neither frame 0 nor frame 1 counts; with
// lastFrame_ 2 both do.
std::optional<int> RunTrace::LastDoneValue(const std::string& key) const {
    std::optional<int> value;
    for (const Write& write : writes_) {
        // Frame 0's writes are committed with frame 1's, at its end.
        const bool done = write.frame < lastFrame_ && (write.frame > 0 || lastFrame_ > 1);
        if (write.key == key && done) {
            value = write.value;
        }
    }
    return value;
}

std::optional<int> RunTrace::LargestValue(const std::string& key) const {
    std::optional<int> value;
    for (const Write& write : writes_) {
        if (write.key == key) {
            // The first match is compared with itself, so negative values work too.
            value = std::max(value.value_or(write.value), write.value);
        }
    }
    return value;
}

std::optional<int> RunTrace::FirstValue(const std::string& key) const {
    const auto first =
        std::find_if(writes_.begin(), writes_.end(), [&](const Write& w) { return w.key == key; });
    return first == writes_.end() ? std::nullopt : std::optional<int>(first->value);
}

} // namespace kill_test
