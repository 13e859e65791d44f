// RunTrace: what one killed run's trace reported: its store writes with their frames, the level it
// started at, and any warning or error it logged.
//
// A write is done for certain once the trace holds a line of a later frame: the game commits a frame's
// writes at the end of that frame (what the first scene's loading writes, traced as frame 0, with the
// first frame). Writes of the last frame traced may have been lost with the kill.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kill_test {

class RunTrace {
public:
    struct Write {
        long frame = 0;
        std::string key;
        int value = 0;
    };

    // Reads the trace at `path`; a missing file reads as a run that traced nothing, and a last line the
    // kill cut short is left out.
    static RunTrace Read(const std::string& path);

    // The last value written to `key` in a frame before the last one traced.
    std::optional<int> LastDoneValue(const std::string& key) const;
    // The largest value written to `key`, in any frame.
    std::optional<int> LargestValue(const std::string& key) const;
    // The first value written to `key`.
    std::optional<int> FirstValue(const std::string& key) const;
    // The level of the first "LevelStartEvent:-N" the run logged: where it began.
    const std::optional<int>& StartLevel() const { return startLevel_; }
    // Warnings and errors the run logged; a clean run logs none.
    const std::vector<std::string>& Complaints() const { return complaints_; }

private:
    std::vector<Write> writes_;
    long lastFrame_ = -1;
    std::optional<int> startLevel_;
    std::vector<std::string> complaints_;
};

} // namespace kill_test
