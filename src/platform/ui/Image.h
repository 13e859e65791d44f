// Image: a picture on the UI, tinted by a colour, drawn whole or filled part of the way.
//
// A Sliced image keeps its picture's edges (the sprite's slice) at their size and stretches only the
// middle, so a rounded panel keeps its corners at any size. A Filled image shows fillAmount (0..1) of its
// picture along fillMethod, growing from fillOrigin: for Horizontal 0 is the left edge and 1 the right, for
// Vertical 0 is the bottom and 1 the top. The device draws it; raycastTarget says whether it catches pointer
// presses.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <string>

namespace platform {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical };

class Image : public Component {
public:
    // The picture's resource name; empty draws a plain rectangle of the colour.
    std::string sprite;
    Color color = colors::kWhite;
    bool raycastTarget = true;
    // Fits the picture inside the rectangle keeping its shape, instead of stretching it.
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    // Always within 0..1, also when the scene file says otherwise.
    float FillAmount() const;
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder<Image>& type);

private:
    float fillAmount_ = 1.0f;
};

} // namespace platform
