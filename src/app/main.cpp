// hemline: the game's executable.
#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/MemoryReserve.h"

#include <iostream>
#include <new>

int main(int argc, char** argv) {
    app::MemoryReserve::Keep();
    try {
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
        return app::GameRunner::Run(*options);
    } catch (const std::bad_alloc&) {
        // Whatever asked for the memory, the game can not go on without it; say so instead of aborting.
        std::cerr << "hemline: out of memory\n";
        return app::kExitOutOfMemory;
    }
}
