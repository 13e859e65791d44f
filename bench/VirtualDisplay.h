// VirtualDisplay: an X server of the benchmark's own with its screen in memory (Xvfb), so a windowed
// run can be measured on a machine with no display. The server ends with the object.
#pragma once

#include "ChildProcess.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace bench {

class VirtualDisplay {
    // Lets Start build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // A server on a free display number with one screen of `size`; null with `error` set when Xvfb can
    // not be started or does not say which display it took.
    static std::unique_ptr<VirtualDisplay> Start(glm::ivec2 size, std::string& error);

    VirtualDisplay(Token token, std::unique_ptr<ChildProcess> server, std::string name);
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    // What DISPLAY names it: ":1".
    const std::string& Name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

} // namespace bench
