// UiDrawListBuilder: the CPU half of the UI: walks a scene's canvases into a UiDrawList, touching no GL.
//
// Order is the classic engine's: world-space canvases first (drawn in the world over the 3D view, the
// farthest first), then screen-space canvases by sortingOrder, lower first, equal ones in creation order;
// within a canvas its hierarchy, a parent before its children and siblings in order, and on one object
// its images before its labels. Only root canvases start a walk; a nested canvas draws with its parent
// unless its Canvas is disabled, which hides what it holds.
//
// Rectangles go to clip space through the object's Transform (its position, rotation and scale relative
// to its canvas) applied to its RectTransform's local rectangle, so a turned or scaled rectangle draws
// turned or scaled. A screen-space canvas sits at the screen's centre whatever its parents' pose.
// A world-space canvas goes through the main camera's matrices (UiCanvasSpace), per vertex, so it is
// drawn in the world with perspective, not merely placed at a screen point; it is not depth tested
// against the 3D view (the UI pass draws over it).
//
// Colours are the display colours the scene picked (the classic engine's UI is authored that way), with
// straight alpha. A picture's margin (room for its shadow) is drawn outside the image's rectangle, and a
// Sliced image keeps its picture's edges at one canvas unit a pixel. A Button held by the pointer draws its
// own images 6% darker and its whole tree sunk 4 px (at 540 px wide); a Button, Slider or InputField that is
// not interactable draws its tree dimmed.
#pragma once

#include "device/render/UiDrawList.h"
#include "device/render/UiTextCache.h"

#include <glm/mat4x4.hpp>

#include <string>
#include <unordered_set>
#include <vector>

namespace platform {
class Canvas;
class Camera;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Scene;
class Text;
} // namespace platform

namespace device {
class FontAtlas;
}

namespace device::render {

class UiSpriteSource;
struct UiSprite;

class UiDrawListBuilder {
public:
    // `atlas` may be null (no font): labels then draw as faint bars where their lines would be.
    UiDrawListBuilder(const FontAtlas* atlas, unsigned fontTexture);

    // Where sprites come from; null (the start) means none is known yet.
    void SetSprites(const UiSpriteSource* sprites) { sprites_ = sprites; }

    // This frame's UI of `scene` into `list` (cleared first).
    void Build(platform::Scene& scene, UiDrawList& list);

    // Darkening of a held button and how far it sinks, in pixels of a 540 px wide screen.
    static constexpr float kPressedShade = 0.94f;
    static constexpr float kPressedSink = 4.0f;
    // What a control that is not interactable is multiplied by.
    static constexpr float kDimmedShade = 0.78f;
    static constexpr float kDimmedAlpha = 0.5f;
    // A placeholder panel's soft shadow, in pixels of a 540 px wide screen, and its ink's alpha.
    static constexpr float kShadowBlur = 8.0f;
    static constexpr float kShadowDrop = 3.0f;
    static constexpr float kShadowAlpha = 0.2f;
    // Light labels get a soft ink shadow this far below them, so they read over any view or panel.
    static constexpr float kTextShadowDrop = 2.0f;
    static constexpr float kTextShadowAlpha = 0.45f;
    static constexpr float kTextShadowFade = 0.12f;
    static constexpr float kLightText = 0.7f;

private:
    // What a subtree is drawn with.
    struct Frame {
        glm::mat4 toClip{1.0f};
        glm::vec4 tint{1.0f};
        // Corner radius of a placeholder panel, in canvas units.
        float panelRadius = 0.0f;
        // Canvas units per pixel of a 540 px wide screen, for shadows; 0 draws none (world space).
        float unitsPer540Pixel = 0.0f;
        bool screenSpace = true;
    };
    struct Ordered {
        platform::Canvas* canvas = nullptr;
        bool world = false;
        float key = 0.0f;
        int index = 0;
    };

    void OrderCanvases(platform::Scene& scene);
    void Walk(const platform::GameObject& object, Frame frame, UiDrawList& list);
    void DrawImage(const platform::Image& image, const platform::RectTransform& rect, const glm::mat4& toClip,
                   const Frame& frame, float shade, UiDrawList& list);
    void DrawLabel(const void* owner, const std::string& text, float fontSize,
                   platform::TextAlignment alignment, const platform::Rect& box, glm::vec4 colour,
                   const glm::mat4& toClip, float shadowDrop, UiDrawList& list);
    void DrawText(const platform::Text& text, const platform::RectTransform& rect, const glm::mat4& toClip,
                  const Frame& frame, UiDrawList& list);
    void DrawInputField(const platform::InputField& field, const platform::RectTransform& rect,
                        const glm::mat4& toClip, const Frame& frame, UiDrawList& list);
    void WarnMissingSprite(const platform::Image& image);
    // `body`'s picture in nine parts: the corners at the picture's size, the edges stretched one way and
    // the middle both, the picture's margin outside `body`.
    static void AddSliced(const UiQuad& body, const UiSprite& sprite, const glm::mat4& toClip,
                          UiDrawList& list);
    static void AddShadow(const UiQuad& panel, const glm::mat4& toClip, float unitsPer540Pixel,
                          UiDrawList& list);

    const FontAtlas* atlas_;
    unsigned fontTexture_;
    const UiSpriteSource* sprites_ = nullptr;
    UiTextCache texts_;
    std::unordered_set<std::string> warnedSprites_;
    // Kept between frames so a frame allocates nothing.
    std::vector<platform::Canvas*> canvases_;
    std::vector<platform::Camera*> cameras_;
    std::vector<Ordered> ordered_;
    const platform::GameObject* held_ = nullptr;
    platform::Camera* camera_ = nullptr;
    glm::vec2 screen_{0.0f};
};

} // namespace device::render
