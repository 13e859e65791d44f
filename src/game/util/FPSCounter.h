// FPSCounter: an on-screen frame rate, "N FPS", counted over half-second periods of real time.
//
// Real time ignores the time scale, so a paused game still shows its rate. The label is the one on the
// same object, which it needs.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"

#include <string>

namespace TARSEL {

class FPSCounter : public platform::Component {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";

    // Frames in the current period, the one that ends it included.
    int m_FpsAccumulator = 0;
    // Real time since start-up at which the current period ends.
    float m_FpsNextPeriod = 0.0f;
    int m_CurrentFps = 0;
    platform::Handle<platform::Text> m_Text;

    // The label's text for `fps`.
    static std::string Display(int fps);

    static void Describe(platform::TypeBuilder<FPSCounter>& type);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace TARSEL
