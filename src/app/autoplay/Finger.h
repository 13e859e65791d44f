// Finger: the bot's one pointer, queued through the engine's input like a player's touch.
//
// Every action goes to platform::Input and takes effect at the start of the next frame. The finger
// remembers whether it is down and where, so drivers can lift it before starting something new.
#pragma once

#include <glm/vec2.hpp>

namespace app {

class Finger {
public:
    void Press(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void Release();
    bool IsDown() const { return down_; }
    glm::vec2 Position() const { return position_; }

private:
    bool down_ = false;
    glm::vec2 position_{0.0f};
};

} // namespace app
