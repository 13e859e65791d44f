// Text: a text label, on the UI (with a RectTransform) or in the world.
//
// The device draws `text` at fontSize in `color`, placed in the label's rectangle by `alignment`: one of
// nine anchor points, a vertical position (Upper, Middle, Lower) and a horizontal one (Left, Center,
// Right). "\n" breaks a line.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <string>

namespace platform {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    float fontSize = 14.0f;
    Color color = colors::kBlack;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Labels usually let presses through to what lies under them.
    bool raycastTarget = false;

    static void Describe(TypeBuilder<Text>& type);
};

} // namespace platform
