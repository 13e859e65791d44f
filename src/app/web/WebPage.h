// WebPage: what the game tells the page around its canvas (web/index.html): that the first frame is
// drawn (the loading bar goes, and the page's timing mark is set), and that progress will not be kept.
#pragma once

#include <string>

namespace app {

class WebPage {
public:
    static void FirstFrameDrawn();
    static void ShowStorageNote(const std::string& message);
    // The game could not start; the page shows `message` in place of the canvas.
    static void ShowFailure(const std::string& message);
};

} // namespace app
