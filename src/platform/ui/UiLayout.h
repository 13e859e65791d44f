// UiLayout: a scene's UI layout pass, run once a frame after the tweens.
//
// UI objects' Transforms are their rectangles, so moving one needs no pass. What the pass does is follow
// changes from outside a rectangle's own Transform: it visits the scene's enabled canvases (each root
// screen-space canvas is put back at the screen's centre in pixels, scaled by its scaler, and when the
// screen or the scaler changed its rectangle, its children are moved to keep their anchored positions),
// then the rectangles whose size, anchors or pivot were written since the last pass, whose children follow
// in the same way. World-space canvases are left to their Transforms. A frame in which no UI changed
// visits the canvases only.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <vector>

namespace platform {

class Canvas;
class RectTransform;

class UiLayout : public SceneModule {
public:
    static UiLayout& Of(Scene& scene) { return scene.Module<UiLayout>(); }
    // The pass, for the engine (each frame and once a scene is loaded).
    static void Apply(Scene& scene) { Of(scene).Run(); }

    // Called by Canvas and RectTransform.
    void Join(Canvas& canvas);
    void Leave(Canvas& canvas);
    void MarkDirty(RectTransform& rect);

private:
    void Run();

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<RectTransform>> dirty_;
};

} // namespace platform
