// UiLayout: the once-a-frame pass that keeps screen-space UI Transforms and rectangles as one.
//
// Each root screen-space canvas is put at the screen's centre in pixels, scaled by its scaler, and each
// rectangle under it, top down, takes a move of its Transform into anchoredPosition and is placed back at
// its pivot. World-space canvases and what they hold are left to their Transforms.
#pragma once

namespace platform {

class GameObject;
class Scene;

class UiLayout {
public:
    // Lays out every live object of the scene, inactive ones included.
    static void Apply(Scene& scene);

private:
    static void Visit(GameObject& object, bool underScreenCanvas);
};

} // namespace platform
