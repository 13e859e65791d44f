// UiSpriteSource: where the UI finds the pictures images name.
//
// The renderer asks by name each frame; a source answers with a texture already on the GPU and the part
// of it the picture covers. Until a source knows a name, the image draws as a rounded placeholder.
#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace device::render {

struct UiSprite {
    unsigned texture = 0;
    // Texture coordinates at the picture's lower-left and upper-right corners.
    glm::vec2 uvAtMin{0.0f, 0.0f};
    glm::vec2 uvAtMax{1.0f, 1.0f};
    // The picture's own size in pixels, for images that keep its shape.
    int width = 0;
    int height = 0;
    // Pixels at each edge that keep their size when a Sliced image stretches the picture (nine-slice).
    int slice = 0;
    // Pixels at each edge drawn outside the image's rectangle (a soft shadow's room).
    int margin = 0;
};

class UiSpriteSource {
public:
    virtual ~UiSpriteSource() = default;
    // The picture called `name`, or nullptr when there is none by that name.
    virtual const UiSprite* Find(std::string_view name) const = 0;
};

} // namespace device::render
