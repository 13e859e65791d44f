// DesktopWebOpener: opens web addresses on a desktop by starting `xdg-open URL`.
//
// The program is started directly with an argument list (never through a shell), so nothing in an
// address is interpreted. Opening does not wait for the program: finished ones are collected on the
// next open and when the opener goes, and one that fails to start or exits with an error is logged as a
// warning. The checks on which addresses may be opened are the engine's (platform::WebBrowser); attached
// to an engine, it opens every address the engine accepted.
#pragma once

#include "platform/core/EngineEvents.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace device {

class DesktopWebOpener final : public platform::EngineEvents {
public:
    // `program` is looked up on PATH unless it holds a '/'.
    explicit DesktopWebOpener(std::string program = "xdg-open");
    ~DesktopWebOpener() override;
    DesktopWebOpener(const DesktopWebOpener&) = delete;
    DesktopWebOpener& operator=(const DesktopWebOpener&) = delete;

    // Starts the program on `url` and returns at once; false (with a warning) when it could not start.
    bool Open(const std::string& url);
    void OnWebAddressOpened(const std::string& url) override { Open(url); }
    // Waits until every started program has finished; for tests and orderly shutdowns.
    void WaitForAll();
    // Programs started and not yet collected.
    std::size_t Pending() const { return running_.size(); }

private:
    // Collects finished programs; with `block`, waits for each.
    void Collect(bool block);

    std::string program_;
    std::vector<pid_t> running_;
};

} // namespace device
