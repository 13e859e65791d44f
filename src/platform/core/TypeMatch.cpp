/*
 * Runs the test once for an exact type not yet answered and keeps the result, growing the table
 * first if needed.
 */
#include "platform/core/TypeMatch.h"

#include "platform/core/ComponentType.h"

namespace platform {

bool TypeMatch::Learn(const Component& component) {
    const std::uint32_t exact = component.typeIndex_;
    if (exact >= answers_.size()) {
        answers_.resize(ComponentType::Count(), kUnknown);
    }
    answers_[exact] = test_(component) ? kIs : kIsNot;
    return answers_[exact] == kIs;
}

} // namespace platform
