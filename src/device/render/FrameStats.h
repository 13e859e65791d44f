// FrameStats: what one rendered frame cost the GPU's driver, for benchmarks and tests.
#pragma once

namespace device::render {

struct FrameStats {
    int drawCalls = 0;
    long triangles = 0;
};

} // namespace device::render
