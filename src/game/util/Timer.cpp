/*
 * Adds game time to a running total each frame and rewrites the label from it. Pausing and
 * resuming only switch the component's enabled state, so the total carries on from where it
 * stopped.
 */
#include "game/util/Timer.h"

#include "platform/core/Time.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace TARSEL {

void Timer::Awake() {
    timerText = GetComponent<platform::Text>();
    SetEnabled(false);
}

void Timer::Update() {
    gameTimer += platform::Time::Main().DeltaTime();
    // A designer may leave the label out; the clock still counts.
    if (timerText) {
        timerText->text = Format(gameTimer);
    }
}

std::string Timer::Format(float seconds) {
    // For 3725 s, 3725 / 60 is 62 and 62 % 60 is 2; fmod leaves 5, so the text is "02 : 05".
    const int minutes = (static_cast<int>(seconds) / 60) % 60;
    const int wholeSeconds = static_cast<int>(std::fmod(seconds, 60.0f));
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02d : %02d", minutes, wholeSeconds);
    return text.data();
}

void Timer::PauseTimer() {
    SetEnabled(false);
}

void Timer::ResumeTimer() {
    SetEnabled(true);
}

void Timer::Describe(platform::TypeBuilder<Timer>& type) {
    type.Field<&Timer::gameTimer>("gameTimer")
        .Field<&Timer::timerText>("timerText")
        .Method<&Timer::PauseTimer>("PauseTimer")
        .Method<&Timer::ResumeTimer>("ResumeTimer");
}

} // namespace TARSEL
