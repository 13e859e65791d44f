// The command line: the input is the arguments after the program's name, separated by NUL bytes. A bad
// one may only end in a refusal with its message; the options parsed are then asked for what a run asks.
#include "app/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::string error;
    const std::optional<app::Options> options = app::CommandLine::Parse(args, error);
    if (options) {
        options->GetMode();
        options->Seconds();
        options->Size();
        options->TakesStagePictures();
    }
    return 0;
}
