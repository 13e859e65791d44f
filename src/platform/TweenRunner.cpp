// Placeholder until the tween engine lands; replaced in full.
#include "platform/TweenRunner.h"

namespace platform {
struct TweenState {};
TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;
void TweenRunner::Advance(float, float) {}
void TweenRunner::Clear() {
    tweens_.clear();
}
void TweenRunner::StopAll(const GameObject&) {}
int TweenRunner::CountOf(const GameObject&) const {
    return 0;
}
int TweenRunner::Count() const {
    return 0;
}
} // namespace platform
