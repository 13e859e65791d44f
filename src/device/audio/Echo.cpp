#include "device/audio/Echo.h"

#include <cmath>
#include <cstddef>

namespace device::audio {

void Echo::Apply(const platform::EchoRecipe& echo, float sampleRate, bool circular,
                 std::vector<float>& samples) {
    const std::size_t count = samples.size();
    const auto delay = static_cast<std::size_t>(std::lround(echo.delay * sampleRate));
    if (echo.mix <= 0.0f || delay == 0 || count == 0 || (circular && delay >= count)) {
        return;
    }
    // wet[n] = dry[n - delay] + feedback * wet[n - delay]. Round a loop, the first turn's values stand in
    // for the wet sound before the start; each further turn shrinks the error by the feedback once more.
    std::vector<float> wet(count, 0.0f);
    const int turns = circular ? 4 : 1;
    for (int turn = 0; turn < turns; ++turn) {
        for (std::size_t n = 0; n < count; ++n) {
            if (n < delay && !circular) {
                continue;
            }
            const std::size_t from = (n + count - delay % count) % count;
            wet[n] = samples[from] + echo.feedback * wet[from];
        }
    }
    for (std::size_t n = 0; n < count; ++n) {
        samples[n] += echo.mix * wet[n];
    }
}

} // namespace device::audio
