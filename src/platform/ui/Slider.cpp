/*
 * Keeps a number within a range and shows it as a share of a fill rectangle. The setters note the
 * constrained value, write their field and call Settle, which constrains the stored value, updates
 * the fill and only then calls the bindings. Describe binds the fields directly, past the setters,
 * so values that come in that way first reach the fill on enabling.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::Constrain(float value) const {
    // Written out rather than std::clamp: a designer's range may be upside down, and then the minimum wins.
    float constrained = value;
    if (constrained > maxValue_) {
        constrained = maxValue_;
    }
    // With a minimum of 10 and a maximum of 0, a value of 5 becomes 0 above and 10 here.
    if (constrained < minValue_) {
        constrained = minValue_;
    }
    return wholeNumbers_ ? std::nearbyint(constrained) : constrained;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_) {
        return 0.0f;
    }
    const float fraction = (Value() - minValue_) / (maxValue_ - minValue_);
    return std::clamp(fraction, 0.0f, 1.0f);
}

void Slider::SetMinValue(float minValue) {
    const float before = Value();
    minValue_ = minValue;
    Settle(before, true);
}

void Slider::SetMaxValue(float maxValue) {
    const float before = Value();
    maxValue_ = maxValue;
    Settle(before, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    const float before = Value();
    wholeNumbers_ = wholeNumbers;
    Settle(before, true);
}

void Slider::Set(float value, bool notify) {
    const float before = Value();
    value_ = value;
    Settle(before, notify);
}

void Slider::Settle(float before, bool notify) {
    // The constrained value replaces the stored one: 8 cut to 5 by a lower maximum stays 5 when
    // the maximum rises again.
    value_ = Constrain(value_);
    UpdateFill();
    // Asking for 7 at a maximum of 5 while already at 5 calls nothing.
    if (notify && value_ != before) {
        InvokeBindings(onValueChanged, value_, *this, "onValueChanged");
    }
}

void Slider::OnEnable() {
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.Get();
    if (fill == nullptr) {
        return;
    }
    const float fraction = NormalizedValue();
    glm::vec2 anchorMin(0.0f);
    glm::vec2 anchorMax(1.0f);
    Image* image = fill->GetComponent<Image>();
    // A filled image draws the share itself, so its rectangle keeps the full 0..1 anchors.
    if (image != nullptr && image->type == ImageType::Filled) {
        image->SetFillAmount(fraction);
    } else {
        const bool horizontal =
            direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
        const int axis = horizontal ? 0 : 1;
        if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
            // The far edge stays at 1 and the near one moves: a fraction of 0.25 gives anchors
            // 0.75 to 1.
            anchorMin[axis] = 1.0f - fraction;
        } else {
            anchorMax[axis] = fraction;
        }
    }
    fill->SetAnchorMin(anchorMin);
    fill->SetAnchorMax(anchorMax);
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Field<&Slider::interactable>("interactable")
        .Field<&Slider::direction>("direction")
        .Field<&Slider::minValue_>("minValue")
        .Field<&Slider::maxValue_>("maxValue")
        .Field<&Slider::wholeNumbers_>("wholeNumbers")
        .Field<&Slider::value_>("value")
        .Field<&Slider::fillRect>("fillRect")
        .Field<&Slider::onValueChanged>("onValueChanged");
}

} // namespace platform
