/*
 * Loads one image library from the assets folder and its palette, then feeds the renderer from it
 * twice: the textures, and the sprites packed for the UI.
 */
#include "app/ImageAssets.h"

#include "app/Assets.h"
#include "device/images/ImageLibrary.h"
#include "device/images/ImageTextureSource.h"
#include "device/images/SpriteSheet.h"
#include "device/render/Renderer.h"
#include "device/render/UiSpriteAtlas.h"

#include <memory>

namespace app {

void ImageAssets::Attach(device::render::Renderer& renderer) {
    const std::string root = Assets::Root();
    // An exception from this load leaves before either setter runs.
    const auto library = device::images::ImageLibrary::Load(root + "/images", root + "/palette.json");
    renderer.SetTextures(std::make_unique<device::images::ImageTextureSource>(library));
    renderer.SetSprites(std::make_unique<device::render::UiSpriteAtlas>(
        device::images::SpriteSheet::Pack(library.Sprites())));
}

} // namespace app
