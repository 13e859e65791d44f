// InchReading: the measuring tape's readings in inches and how the size labels write them.
//
// The breadth and wrist readings come from the pointer's place across the screen, the length reading
// from the handle's place along its parent; both are shown as a whole number of at least two digits
// followed by the inch mark.
#pragma once

#include <string>

class InchReading {
public:
    InchReading() = delete;

    // 40 at the left edge of the pointer range, 10 less at its right edge, less `measureOffset`.
    static float Across(float pointerX, float maxMeasure, float measureOffset);
    // 40 at the parent's origin, 10 more for every 0.46 of the handle's local x.
    static float Along(float handleLocalX);
    // The reading rounded (halves away from zero), at least two digits, then "''": 7.2 reads "07''".
    static std::string Text(float reading);
};
