// BlurEffect: the background blur behind the UI, with a strength from 0 (none) to 3.
//
// The device blurs what the enabled BlurSource components show; the game only drives the strength and
// switches the source.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class BlurEffect : public Component {
public:
    static constexpr float kMaximumStrength = 3.0f;

    float Strength() const { return strength_; }
    // Clamped to 0..3.
    void SetStrength(float strength);

    static void Describe(TypeBuilder<BlurEffect>& type);

private:
    float strength_ = 0.0f;
};

// The source the blur takes its picture from; switched on and off with the component's enabled flag.
class BlurSource : public Component {};

} // namespace platform
