// ShopScene: builds the tailor's shop until scenes come from files.
#pragma once

namespace platform {
class Scene;
}

namespace app {

// The shop's skeleton: the camera rig, the five stage roots under Levels and the two backdrop walls.
void BuildShopScene(platform::Scene& scene);

} // namespace app
