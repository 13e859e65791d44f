// Slider: a value between minValue and maxValue, shown by a fill rectangle.
//
// The value always lies within the range (and is a whole number with wholeNumbers; halves round to the
// even number), also when the scene file says otherwise. Each change calls onValueChanged with the new
// value as the argument of bindings that give none. The fill follows the value: when fillRect carries
// a Filled Image, its fillAmount is the value's fraction of the range; otherwise fillRect's anchors span
// that fraction of the slider along `direction`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/MethodBinding.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
public:
    // Whether the player may drag it; code sets the value either way.
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    std::vector<MethodBinding> onValueChanged;

    float Value() const { return Constrain(value_); }
    // Calls onValueChanged when the value changes.
    void SetValue(float value);
    // Sets the value (and the fill) without calling onValueChanged.
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // Changing the range or wholeNumbers brings the value into line, and notifies when that moves it.
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetWholeNumbers(bool wholeNumbers);

    static void Describe(TypeBuilder<Slider>& type);

protected:
    void OnEnable() override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    // Brings the stored value into line with the range, updates the fill, and notifies (when asked) if
    // the value differs from `before`.
    void Settle(float before, bool notify);
    void UpdateFill();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace platform
