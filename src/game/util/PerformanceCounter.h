// PerformanceCounter: an on-screen read-out of the smoothed frame time, the frame rate it makes, and the
// game time since the counter started.
//
// The frame time is smoothed on real (unscaled) frame durations, so a paused game still shows how fast
// it draws; the time line is game time. It needs its label (frameRateText) set by the designer.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

#include <string>

class PerformanceCounter : public platform::Component {
public:
    // Smoothed frame time, seconds.
    float deltaTime = 0.0f;
    platform::Handle<platform::Text> frameRateText;
    // Seconds of game time.
    float gameTimer = 0.0f;

    // "16.7 ms (60 fps \nTime: 05.20)" for a smoothed frame time of 0.0167 s after 5.2 s.
    static std::string Format(float deltaTime, float gameTimer);

    static void Describe(platform::TypeBuilder<PerformanceCounter>& type);

protected:
    void Update() override;
};
