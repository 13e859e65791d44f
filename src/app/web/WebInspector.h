// WebInspector: answers the page's questions about the running game (window.hemline.inspect), for the
// browser tests and for anyone looking at a game in the browser's console. Answers are JSON texts.
#pragma once

#include <string>

namespace app {

class WebGame;

class WebInspector {
public:
    // The game asked about from now on; null for none.
    static void Attach(WebGame* game);
    // "state": frame, game time, level, money, stage, storage, and which panels show; "tap start",
    // "tap outfit", "tap next": where to tap the start button, the right outfit or the level-complete
    // panel's Next, in CSS pixels from the canvas's top left (null while it can not be tapped).
    static std::string Answer(const std::string& question);
};

} // namespace app
