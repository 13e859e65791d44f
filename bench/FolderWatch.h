// FolderWatch: notices the moment a file in a folder is written and closed (or moved in), through
// inotify, so a child's first output is timed when it happens rather than when someone looks.
#pragma once

#include <functional>
#include <string>

namespace bench {

class FolderWatch {
public:
    // Watches `folder`; Valid() is false when inotify can not.
    explicit FolderWatch(const std::string& folder);
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch();

    bool Valid() const { return watch_ >= 0; }
    // Waits until `name` in the folder has been closed after writing or moved in, for as long as
    // `worthWaiting` says yes (asked every few milliseconds) and at most `seconds`; true when it was.
    bool WaitFor(const std::string& name, double seconds, const std::function<bool()>& worthWaiting);

private:
    // True when the events read name `name`.
    bool ReadEvents(const std::string& name);

    int descriptor_ = -1;
    int watch_ = -1;
};

} // namespace bench
