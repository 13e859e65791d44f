// ColourSpace: the sRGB transfer curve. Scene colours are authored as a screen shows them (display
// colours); light is added up in linear space, and the picture is encoded again on its way out.
#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace device::render {

class ColourSpace {
public:
    static float ToLinear(float display) {
        return display <= 0.04045f ? display / 12.92f : std::pow((display + 0.055f) / 1.055f, 2.4f);
    }
    static float ToDisplay(float linear) {
        return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    }
    // Alpha is coverage, not light: it stays as it is.
    static glm::vec4 ToLinear(glm::vec4 display) {
        return {ToLinear(display.r), ToLinear(display.g), ToLinear(display.b), display.a};
    }
    static glm::vec3 ToLinear(glm::vec3 display) {
        return {ToLinear(display.r), ToLinear(display.g), ToLinear(display.b)};
    }
};

} // namespace device::render
