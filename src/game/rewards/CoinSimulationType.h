// CoinSimulationType: how a coin burst spawns its coins.
#pragma once

namespace TARSEL {

// Stored as its integer value in scene files.
enum class CoinSimulationType {
    // One after another at the origin, each flying off as it appears.
    Linear = 0,
    // All spread over the area first, then flying off together.
    Crowd = 1,
    // Spread over the area, each flying off a moment after it appears.
    Both = 2
};

} // namespace TARSEL
