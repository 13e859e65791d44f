// Sprite: a picture the UI can show, named as an Image names it, with the pixel size of its texture.
//
// The engine's images name their pictures by resource name only; the rewards need the texture's own size
// too (a coin sized from its picture, an item bar as big as the item's picture), so a picture is given as
// both.
#pragma once

#include "platform/data/TypeBuilder.h"

#include <string>

namespace TARSEL {

struct Sprite {
    // The picture's resource name; empty when no picture is set.
    std::string name;
    int width = 0;
    int height = 0;

    bool IsSet() const { return !name.empty(); }

    static void Describe(platform::TypeBuilder<Sprite>& type) {
        type.Field("name", &Sprite::name).Field("width", &Sprite::width).Field("height", &Sprite::height);
    }
};

} // namespace TARSEL
