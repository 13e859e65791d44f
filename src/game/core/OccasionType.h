// OccasionType: the occasion the customer dresses for, stored as its integer value.
//
// The occasion advances Wedding, Party, Conference and back to Wedding; Vacation is understood but never
// reached by the advance.
#pragma once

enum class OccasionType { Wedding = 0, Party = 1, Conference = 2, Vacation = 3 };
