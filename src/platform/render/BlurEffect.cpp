/*
 * Keeps the blur strength within its limits when set by code, and registers it as a field.
 */
#include "platform/render/BlurEffect.h"

#include <algorithm>

namespace platform {

void BlurEffect::SetStrength(float strength) {
    strength_ = std::clamp(strength, 0.0f, kMaximumStrength);
}

void BlurEffect::Describe(TypeBuilder<BlurEffect>& type) {
    type.Field<&BlurEffect::strength_>("strength");
}

} // namespace platform
