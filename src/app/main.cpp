// hemline: the game's executable. Until the window exists, every run is headless.
#include "app/CommandLine.h"
#include "app/GameRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "hemline: " << error << "\n" << app::CommandLine::Usage();
        return app::kExitBadArguments;
    }
    if (options->help) {
        std::cout << app::CommandLine::Usage();
        return app::kExitOk;
    }
    if (!options->headless) {
        std::cout << "hemline: the game window is not built yet; running the headless game instead.\n";
    }
    return app::GameRunner::Run(*options);
}
