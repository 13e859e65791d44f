/*
 * Counts Update calls against the real-time clock and, when a period ends, turns the count into a
 * rate and writes it to the label fetched in Awake.
 */
#include "game/util/FPSCounter.h"

#include "platform/core/Time.h"

namespace TARSEL {

void FPSCounter::Awake() {
    m_FpsNextPeriod = static_cast<float>(platform::Time::Main().RealtimeSinceStartup()) + fpsMeasurePeriod;
    m_Text = GetComponent<platform::Text>();
}

void FPSCounter::Update() {
    ++m_FpsAccumulator;
    if (platform::Time::Main().RealtimeSinceStartup() > static_cast<double>(m_FpsNextPeriod)) {
        // With 30 frames in a 0.5 s period this gives 30 / 0.5 = 60; the cast drops any fraction.
        m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        // One period on, even after a long stall: the periods that follow are short until it catches up.
        m_FpsNextPeriod += fpsMeasurePeriod;
        m_Text->text = Display(m_CurrentFps);
    }
}

std::string FPSCounter::Display(int fps) {
    std::string text = display;
    // The pattern must contain "{0}": without it find returns npos and replace throws
    // std::out_of_range.
    return text.replace(text.find("{0}"), 3, std::to_string(fps));
}

void FPSCounter::Describe(platform::TypeBuilder<FPSCounter>& type) {
    type.Field<&FPSCounter::m_FpsAccumulator>("m_FpsAccumulator")
        .Field<&FPSCounter::m_FpsNextPeriod>("m_FpsNextPeriod")
        .Field<&FPSCounter::m_CurrentFps>("m_CurrentFps")
        .Field<&FPSCounter::m_Text>("m_Text");
}

} // namespace TARSEL
