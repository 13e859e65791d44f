// TweenType: the kinds of tween a designer can plan in a zTween list.
#pragma once

#include <string_view>

enum class TweenType { MoveTo = 0, RotateTo = 1, ScaleTo = 2 };

// "MoveTo", "RotateTo" or "ScaleTo"; "" for a value outside the enumeration.
constexpr std::string_view TweenTypeName(TweenType type) {
    switch (type) {
    case TweenType::MoveTo:
        return "MoveTo";
    case TweenType::RotateTo:
        return "RotateTo";
    case TweenType::ScaleTo:
        return "ScaleTo";
    }
    return "";
}
