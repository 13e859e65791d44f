// Timer: an elapsed-time clock on a text label, shown as "minutes : seconds" (hours are dropped).
//
// It starts stopped: the clock runs only between ResumeTimer and PauseTimer, on game time, so it also
// stops with the time scale. The label is the one on the same object.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

#include <string>

namespace TARSEL {

class Timer : public platform::Component {
public:
    // Seconds of game time while running.
    float gameTimer = 0.0f;
    platform::Handle<platform::Text> timerText;

    // Stops the clock; the label keeps what it shows.
    void PauseTimer();
    void ResumeTimer();

    // "MM : SS" for `seconds`: whole minutes modulo 60 and whole seconds, two digits each at least.
    static std::string Format(float seconds);

    static void Describe(platform::TypeBuilder<Timer>& type);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace TARSEL
