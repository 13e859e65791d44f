// Sprite: a picture the UI can show, named as an Image names it, with the pixel size of its texture.
//
// An image names its picture by resource name only; what lays pictures out by their own size (a coin
// sized from its picture, a bar as big as an item's picture) needs the texture's size too, so a sprite
// gives both.
#pragma once

#include "platform/data/TypeBuilder.h"

#include <string>

namespace platform {

struct Sprite {
    // The picture's resource name; empty when no picture is set.
    std::string name;
    int width = 0;
    int height = 0;

    bool IsSet() const { return !name.empty(); }

    static void Describe(TypeBuilder<Sprite>& type) {
        type.Field<&Sprite::name>("name").Field<&Sprite::width>("width").Field<&Sprite::height>("height");
    }
};

} // namespace platform
