// Application: what the platform reports about the running program (its product name).
#pragma once

#include <string>

namespace platform {

class Application {
public:
    Application() = delete;

    // "Hemline" unless the app (or a test) set another name.
    static std::string ProductName();
    static void SetProductName(std::string name);
};

} // namespace platform
