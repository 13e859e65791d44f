// OccasionType: the occasion the customer dresses for, stored as its integer value.
//
// The occasion advances Wedding, Party, Conference and back to Wedding; only these have scenes.
// Vacation is understood in scene files but never reached by the advance, and a store that holds it
// (or any other value) plays the wedding instead.
#pragma once

enum class OccasionType { Wedding = 0, Party = 1, Conference = 2, Vacation = 3 };

// The occasions the advance goes through: the values 0 to kPlayedOccasions - 1.
inline constexpr int kPlayedOccasions = 3;
