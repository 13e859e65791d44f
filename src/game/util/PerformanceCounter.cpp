#include "game/util/PerformanceCounter.h"

#include "platform/core/Time.h"

#include <cmath>
#include <string>

namespace {

// How much of each new frame time goes into the smoothed one.
constexpr float kSmoothing = 0.1f;

// `value` with `decimals` decimals and at least `integerDigits` digits before the point, halves rounded
// away from zero as a designer's number format does (printf would round them to even).
std::string Fixed(double value, int decimals, int integerDigits) {
    const double scale = std::pow(10.0, decimals);
    const long long scaled = std::llround(std::fabs(value) * scale);
    const long long whole = scaled / static_cast<long long>(scale);
    std::string text = std::to_string(whole);
    if (static_cast<int>(text.size()) < integerDigits) {
        text.insert(0, static_cast<std::size_t>(integerDigits) - text.size(), '0');
    }
    if (decimals > 0) {
        std::string fraction = std::to_string(scaled % static_cast<long long>(scale));
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += "." + fraction;
    }
    return (value < 0.0 && scaled != 0 ? "-" : "") + text;
}

} // namespace

void PerformanceCounter::Update() {
    const platform::Time& time = platform::Time::Main();
    gameTimer += time.DeltaTime();
    deltaTime += (time.UnscaledDeltaTime() - deltaTime) * kSmoothing;
    frameRateText->text = Format(deltaTime, gameTimer);
}

std::string PerformanceCounter::Format(float deltaTime, float gameTimer) {
    // Before any real frame time has come in there is no rate to show; "inf" is what 1 / 0 reads as.
    const std::string fps = deltaTime > 0.0f ? Fixed(1.0 / static_cast<double>(deltaTime), 0, 1) : "inf";
    return Fixed(static_cast<double>(deltaTime) * 1000.0, 1, 1) + " ms (" + fps +
           " fps \nTime: " + Fixed(gameTimer, 2, 2) + ")";
}

void PerformanceCounter::Describe(platform::TypeBuilder<PerformanceCounter>& type) {
    type.Field<&PerformanceCounter::deltaTime>("deltaTime")
        .Field<&PerformanceCounter::frameRateText>("frameRateText")
        .Field<&PerformanceCounter::gameTimer>("gameTimer");
}
