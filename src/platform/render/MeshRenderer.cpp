/*
 * Holds what a mesh is drawn with and guards access to its one texture offset by name. Setter and
 * getter both go through the same name check, so an unknown name warns once per renderer,
 * whichever of them meets it first.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <array>
#include <string>

namespace platform {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Field<&MeshRenderer::mesh>("mesh")
        .Field<&MeshRenderer::color>("color")
        .Field<&MeshRenderer::texture>("texture")
        .Field<&MeshRenderer::textureOffset>("textureOffset");
}

bool MeshRenderer::IsBuiltInShape(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kShapes = {"box",      "sphere", "capsule",
                                                                "cylinder", "cone",   "plane"};
    // The match is exact and case-sensitive: "box" is found, "Box" is not.
    for (std::string_view shape : kShapes) {
        if (shape == name) {
            return true;
        }
    }
    return false;
}

bool MeshRenderer::KnowsTexture(std::string_view textureName) const {
    if (textureName == kMainTexture) {
        return true;
    }
    // Once per name: the game scrolls textures every frame of a tween.
    if (warnedTextures_.insert(std::string(textureName)).second) {
        Log::Warning("MeshRenderer on " + GetGameObject().Name() + ": the material has no texture '" +
                     std::string(textureName) + "' (only '" + std::string(kMainTexture) + "').");
    }
    return false;
}

void MeshRenderer::SetTextureOffset(std::string_view textureName, glm::vec2 offset) {
    if (KnowsTexture(textureName)) {
        textureOffset = offset;
    }
}

glm::vec2 MeshRenderer::GetTextureOffset(std::string_view textureName) const {
    // An unknown name reads as no offset, not as the main texture's.
    return KnowsTexture(textureName) ? textureOffset : glm::vec2(0.0f);
}

bool MeshRenderer::IsVisible() const {
    // Both are needed: an enabled renderer still does not show while its object or a parent is
    // inactive.
    return Enabled() && GetGameObject().ActiveInHierarchy();
}

} // namespace platform
