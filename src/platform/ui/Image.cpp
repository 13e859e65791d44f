/*
 * Keeps the fill amount within 0..1 on both sides: the setter clamps what it stores, and the
 * getter clamps again because Describe binds the raw field, which a scene file can fill with
 * another number.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace platform {

float Image::FillAmount() const {
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Field<&Image::sprite>("sprite")
        .Field<&Image::color>("color")
        .Field<&Image::raycastTarget>("raycastTarget")
        .Field<&Image::preserveAspect>("preserveAspect")
        .Field<&Image::type>("type")
        .Field<&Image::fillMethod>("fillMethod")
        .Field<&Image::fillOrigin>("fillOrigin")
        .Field<&Image::fillAmount_>("fillAmount");
}

} // namespace platform
