// MeshRenderer: draws a named mesh with a simple material (colour, texture, texture offset).
//
// Only data for the device's renderer. The mesh is one of the procedural shapes ("box", "sphere",
// "capsule", "cylinder", "cone", "plane") or the name of a composite the renderer assembles from them.
// The renderer is switched on and off with the component's enabled flag; designers place some meshes
// with theirs off for the game to switch on later.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class MeshRenderer : public Component {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";

    std::string mesh = "box";
    Color color = colors::kWhite;
    // The main texture's resource name; empty draws plain colour.
    std::string texture;
    // Shift of the main texture in texture coordinates; the game scrolls it.
    glm::vec2 textureOffset{0.0f, 0.0f};

    static void Describe(TypeBuilder<MeshRenderer>& type);

    // True for the procedural shapes the renderer builds itself.
    static bool IsBuiltInShape(std::string_view name);
    // Sets the offset of the material's texture `textureName`. The material has one texture,
    // kMainTexture; any other name logs a warning, once per name, and changes nothing.
    void SetTextureOffset(std::string_view textureName, glm::vec2 offset);
    // The offset of `textureName`; zero (and a warning, once per name) for a texture the material lacks.
    glm::vec2 GetTextureOffset(std::string_view textureName) const;
    // Drawn this frame: enabled and on an object active in the hierarchy.
    bool IsVisible() const;

private:
    bool KnowsTexture(std::string_view textureName) const;

    mutable std::set<std::string, std::less<>> warnedTextures_;
};

} // namespace platform
