// hemline in the browser: the page passes its address's query as arguments (?autoplay=perfect&seed=7
// gives --autoplay perfect --seed 7); `--fast` lets the bot play as fast as the browser can.
#include "PackedAssets.h"
#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/web/WebPage.h"
#include "app/web/WebRun.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The game's data files are inside the program: there is no file system to read them from.
    try {
        app::InstallPackedAssets();
    } catch (const std::exception& e) {
        std::cerr << "hemline: " << e.what() << "\n";
        app::WebPage::ShowFailure(std::string("The game's data is damaged: ") + e.what());
        return app::kExitBadData;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto fast = std::find(args.begin(), args.end(), "--fast");
    const bool isFast = fast != args.end();
    if (isFast) {
        args.erase(fast);
    }
    std::string error;
    const auto options = app::CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "hemline: " << error << "\n";
        app::WebPage::ShowFailure("The page's address asks for something the game does not know: " + error);
        return app::kExitBadArguments;
    }
    return app::WebRun::Start(*options, isFast);
}
