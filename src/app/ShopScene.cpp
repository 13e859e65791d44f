/*
 * Lays out bare, named objects in the scene it is given: a camera under a raised, tilted rig, the
 * stage roots and two walls, with one stage and one wall left active.
 */
#include "app/ShopScene.h"

#include "platform/Scene.h"

namespace app {

void BuildShopScene(platform::Scene& scene) {
    platform::GameObject& rig = scene.CreateObject("MainCamera");
    rig.GetTransform().SetPosition({0.0f, 3.0f, 8.0f});
    rig.GetTransform().SetEulerAngles({20.0f, 180.0f, 0.0f});
    scene.CreateObject("Camera", rig);

    platform::GameObject& levels = scene.CreateObject("Levels");
    for (const char* stage : {"Entry", "Measurement", "Cutting", "Sewing", "CompleteOutfit"}) {
        scene.CreateObject(stage, levels).SetActive(false);
    }
    // Entry is created first, so it is child 0; reordering the list changes the opening stage.
    levels.GetTransform().GetChild(0).GetGameObject().SetActive(true);

    scene.CreateObject("WeddingWall");
    scene.CreateObject("OtherWall").SetActive(false);
}

} // namespace app
