/*
 * Walks the scene's canvases and turns their images, texts and input fields into a UiDrawList, in
 * the order they are to be painted. Build first stores the screen size, the held object and the
 * main camera, which the later steps read. OrderCanvases then sorts the root canvases, and Walk
 * descends each one with a Frame that carries the transform, tint and sizes down to the children.
 * The Draw methods turn components into quads, falling back to plain shapes when a sprite or the
 * font is absent.
 */
#include "device/render/UiDrawListBuilder.h"

#include "device/render/UiCanvasSpace.h"
#include "device/render/UiSpriteSource.h"
#include "device/text/FontAtlas.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>

namespace device::render {
namespace {

using platform::Rect;

// Panels are rounded 24 px on a 540 px wide screen; the radius scales with the canvas.
constexpr float kPanelRadiusPerWidth = 24.0f / 540.0f;
// A world-space canvas has no screen width to go by: its panels round a quarter of their shorter side.
constexpr float kWorldPanelRadiusPerSide = 0.25f;
// Text typed into a field: ink, half the field's height, set in from its left edge.
constexpr float kFieldFontPerHeight = 0.5f;
constexpr float kFieldInsetPerHeight = 0.3f;
constexpr platform::Color kInk{0.231f, 0.188f, 0.286f, 1.0f};

// The weights sum to 1, so white gives 1 and kInk about 0.2. Alpha does not count.
float Luminance(glm::vec4 colour) {
    return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
}

// Cuts the quad to the image's fill amount along its method, from its origin; what the fragment sees is cut
// alike, so a rounded shape or a picture is cut, not squeezed.
void Fill(UiQuad& quad, const platform::Image& image) {
    const float amount = image.FillAmount();
    const int axis = image.fillMethod == platform::FillMethod::Horizontal ? 0 : 1;
    const bool fromFar = image.fillOrigin == 1;
    // A quarter filled from the far end keeps 0.75 to 1: a rectangle from 100 with length 200
    // becomes one from 250 with length 50, and coordinates -100 to 100 become 50 to 100.
    const float low = fromFar ? 1.0f - amount : 0.0f;
    const float high = fromFar ? 1.0f : amount;
    const float start = quad.rect.min[axis];
    const float length = quad.rect.size[axis];
    const float coordStart = quad.coordAtMin[axis];
    const float coordLength = quad.coordAtMax[axis] - coordStart;
    quad.rect.min[axis] = start + length * low;
    quad.rect.size[axis] = length * (high - low);
    quad.coordAtMin[axis] = coordStart + coordLength * low;
    quad.coordAtMax[axis] = coordStart + coordLength * high;
}

// The largest rectangle of the picture's shape centred in `rect`.
Rect Fit(const Rect& rect, int width, int height) {
    // An empty picture or rectangle has no usable aspect, so the rectangle comes back unchanged
    // and nothing is divided by zero.
    if (width <= 0 || height <= 0 || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return rect;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    glm::vec2 size = rect.size;
    // A square picture in a 200 by 100 rectangle is limited by height and becomes 100 by 100; in a
    // 100 by 200 one, width limits it.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    return {.min = rect.Center() - size * 0.5f, .size = size};
}

// Climbs from the object to its root, putting each name in front, which gives a path such as
// /Canvas/Panel/Icon.
std::string PathOf(const platform::GameObject& object) {
    std::string path;
    for (const platform::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        path.insert(0, "/" + t->GetGameObject().Name());
    }
    return path;
}

// The live components of `object` that are a T, in order, without the list GetComponents would make.
template <class T, class Visit>
void ForEachLive(const platform::GameObject& object, Visit&& visit) {
    for (const std::shared_ptr<platform::Component>& component : object.Components()) {
        if (const T* found = dynamic_cast<const T*>(component.get());
            found != nullptr && found->IsActiveAndEnabled()) {
            visit(*found);
        }
    }
}

// One live control that is switched off is enough to make the object not interactable; an object
// with no live control counts as interactable. Parents are not looked at here, as Walk hands their
// dimming down.
bool Interactable(const platform::GameObject& object) {
    bool interactable = true;
    ForEachLive<platform::Button>(object, [&](const platform::Button& b) { interactable &= b.interactable; });
    ForEachLive<platform::Slider>(object, [&](const platform::Slider& s) { interactable &= s.interactable; });
    ForEachLive<platform::InputField>(object,
                                      [&](const platform::InputField& f) { interactable &= f.interactable; });
    return interactable;
}

bool HasLiveButton(const platform::GameObject& object) {
    bool found = false;
    ForEachLive<platform::Button>(object, [&](const platform::Button&) { found = true; });
    return found;
}

} // namespace

// The texture must hold this atlas's picture, because glyph coordinates come from the atlas. A
// null atlas is allowed: DrawLabel then draws bars.
UiDrawListBuilder::UiDrawListBuilder(const FontAtlas* atlas, unsigned fontTexture)
    : atlas_(atlas), fontTexture_(fontTexture) {}

void UiDrawListBuilder::Build(platform::Scene& scene, UiDrawList& list) {
    list.Clear();
    // OrderCanvases and Walk read the screen size and the camera, so both are set before either
    // runs.
    screen_ = platform::Screen::Size();
    // Without a current engine context nothing counts as held, and buttons draw unpressed.
    held_ = platform::EngineContext::HasCurrent()
                ? platform::EngineContext::Current().Module<platform::PointerRouter>().Captured()
                : nullptr;
    scene.FindObjectsOfType(cameras_);
    camera_ = platform::Camera::MainAmong(cameras_);
    OrderCanvases(scene);
    for (const Ordered& ordered : ordered_) {
        const platform::Canvas& canvas = *ordered.canvas;
        Frame frame;
        frame.screenSpace = !ordered.world;
        if (ordered.world) {
            // The camera is not null here, since OrderCanvases leaves out world canvases when
            // there is none.
            frame.toClip = UiCanvasSpace::WorldToClip(*camera_, screen_);
            const glm::vec2 size = canvas.CanvasSize();
            frame.panelRadius = kWorldPanelRadiusPerSide * std::min(size.x, size.y);
        } else {
            // The canvas covers the screen whatever its parents' pose: its objects go through it, at the
            // screen's centre scaled by its scaler, not through the world.
            const glm::mat4 placed =
                glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(screen_ * 0.5f, 0.0f)),
                           glm::vec3(canvas.ScaleFactor()));
            // Read from the right: world to the canvas's own units, then scaled and moved to the
            // screen's centre in pixels, then to clip space. The canvas's origin on a 1080 by 1920
            // screen lands on pixel (540, 960), which is clip (0, 0).
            frame.toClip =
                UiCanvasSpace::ScreenToClip(screen_) * placed * canvas.GetTransform().WorldToLocalMatrix();
            // A canvas 1080 units wide gets a radius of 48 and 2 units per design pixel.
            frame.panelRadius = kPanelRadiusPerWidth * canvas.CanvasSize().x;
            frame.unitsPer540Pixel = canvas.CanvasSize().x / 540.0f;
        }
        Walk(canvas.GetGameObject(), frame, list);
    }
    // Comes after the last canvas, so every label of this frame has been laid out by then.
    texts_.EndFrame();
}

// World canvases come first, farthest to nearest, then screen canvases by rising sortingOrder, so
// the screen UI covers the world UI.
void UiDrawListBuilder::OrderCanvases(platform::Scene& scene) {
    scene.FindObjectsOfType(canvases_);
    ordered_.clear();
    glm::mat4 view(1.0f);
    if (camera_ != nullptr) {
        view = UiCanvasSpace::WorldToClip(*camera_, screen_);
    }
    for (platform::Canvas* canvas : canvases_) {
        // Nested canvases are skipped because Walk reaches them through their root; listing them
        // too would draw them twice.
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) {
            continue;
        }
        const bool world = canvas->renderMode == platform::CanvasRenderMode::WorldSpace;
        if (world && camera_ == nullptr) {
            continue;
        }
        // The farthest world canvas first: its clip w is its depth ahead of the camera.
        const float key = world ? -(view * glm::vec4(canvas->GetTransform().Position(), 1.0f)).w
                                : static_cast<float>(canvas->sortingOrder);
        ordered_.push_back(
            {.canvas = canvas, .world = world, .key = key, .index = static_cast<int>(ordered_.size())});
    }
    // Depths 10 and 3 have keys -10 and -3, so the farther canvas sorts first. std::sort may swap
    // equal elements, so the index settles ties in the order the canvases were found.
    std::sort(ordered_.begin(), ordered_.end(), [](const Ordered& a, const Ordered& b) {
        if (a.world != b.world) {
            return a.world;
        }
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return a.index < b.index;
    });
}

// Draws an object before its children, so children lie on top. The frame is passed by value:
// changes made here reach the descendants but not the siblings.
void UiDrawListBuilder::Walk(const platform::GameObject& object, Frame frame, UiDrawList& list) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A disabled nested canvas hides its whole subtree, not just itself.
    if (const platform::Canvas* nested = object.GetComponent<platform::Canvas>();
        nested != nullptr && !nested->IsRootCanvas() && !nested->Enabled()) {
        return;
    }
    // Darkens only this object's own images; the tint and the sink below travel in the frame and
    // so reach its children too.
    float shade = 1.0f;
    if (!Interactable(object)) {
        // Multiplies into the inherited tint, so a disabled control inside another disabled one is
        // dimmed twice.
        frame.tint *= glm::vec4(glm::vec3(kDimmedShade), kDimmedAlpha);
    } else if (held_ == &object && HasLiveButton(object)) {
        shade = kPressedShade;
        if (frame.screenSpace) {
            // The sink is given for a 540 px wide screen, so it doubles on one of 1080. It is
            // applied on the right of the matrix, moving world positions before they enter the
            // canvas's space.
            const float sink = kPressedSink / 540.0f * screen_.x;
            frame.toClip = frame.toClip * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -sink, 0.0f));
        }
    }
    // An object without a RectTransform draws nothing itself, but its children are still visited.
    if (const platform::RectTransform* rect = object.GetComponent<platform::RectTransform>()) {
        const glm::mat4 toClip = frame.toClip * object.GetTransform().LocalToWorldMatrix();
        // Images go first so that text on the same object is drawn over them.
        ForEachLive<platform::Image>(object, [&](const platform::Image& image) {
            DrawImage(image, *rect, toClip, frame, shade, list);
        });
        ForEachLive<platform::Text>(
            object, [&](const platform::Text& text) { DrawText(text, *rect, toClip, frame, list); });
        ForEachLive<platform::InputField>(object, [&](const platform::InputField& field) {
            DrawInputField(field, *rect, toClip, frame, list);
        });
    }
    for (const platform::Transform* child : object.GetTransform().Children()) {
        Walk(child->GetGameObject(), frame, list);
    }
}

void UiDrawListBuilder::DrawImage(const platform::Image& image, const platform::RectTransform& rect,
                                  const glm::mat4& toClip, const Frame& frame, float shade,
                                  UiDrawList& list) {
    const glm::vec4 colour = image.color * frame.tint * glm::vec4(glm::vec3(shade), 1.0f);
    // Invisible images leave before the sprite lookup, so they never cause a missing-sprite
    // warning.
    if (colour.a <= 0.0f) {
        return;
    }
    UiQuad quad;
    quad.rect = rect.LocalRect();
    quad.colour = colour;
    // Three cases follow: a sprite that was found, a name that gave none and gets a placeholder,
    // and an empty name, which keeps the quad's default solid mode.
    const UiSprite* sprite =
        image.sprite.empty() || sprites_ == nullptr ? nullptr : sprites_->Find(image.sprite);
    if (sprite != nullptr) {
        const int margin = sprite->margin;
        if (image.preserveAspect) {
            // Only the picture inside the margin counts for the shape: 64 by 48 with a margin of 8
            // is fitted as 48 by 32.
            quad.rect = Fit(quad.rect, sprite->width - 2 * margin, sprite->height - 2 * margin);
        }
        quad.mode = UiMode::Sprite;
        quad.texture = sprite->texture;
        quad.coordAtMin = sprite->uvAtMin;
        quad.coordAtMax = sprite->uvAtMax;
        if (image.type == platform::ImageType::Sliced && sprite->slice > 0) {
            AddSliced(quad, *sprite, toClip, list);
            return;
        }
        if (margin > 0) {
            // The picture's margin lies outside the rectangle, at the picture's scale.
            const glm::vec2 inner(static_cast<float>(sprite->width - 2 * margin),
                                  static_cast<float>(sprite->height - 2 * margin));
            // For a sprite 120 wide with a margin of 10, the inner 100 fills a rectangle of 200,
            // so each side grows by 20. The lower bound of 1 avoids dividing by zero when the
            // margins use up the picture.
            const glm::vec2 grow =
                static_cast<float>(margin) * quad.rect.size / glm::max(inner, glm::vec2(1.0f));
            quad.rect = {.min = quad.rect.min - grow, .size = quad.rect.size + 2.0f * grow};
        }
    } else if (!image.sprite.empty()) {
        WarnMissingSprite(image);
        // Buttons are pills; other pictures rounded panels.
        const glm::vec2 half = quad.rect.size * 0.5f;
        const float shorter = std::min(half.x, half.y);
        // The radius never exceeds half the shorter side, which is what gives a button its round
        // ends.
        const float radius =
            HasLiveButton(image.GetGameObject()) ? shorter : std::min(shorter, frame.panelRadius);
        quad.mode = UiMode::RoundedRect;
        // Coordinates are distances from the centre in canvas units, because the shader folds the
        // four corners into one with abs.
        quad.coordAtMin = -half;
        quad.coordAtMax = half;
        quad.shape = glm::vec4(half, std::max(radius, 0.0f), 0.0f);
        // Added before the panel so that it lies beneath. A filled image gets none, as its quad is
        // still uncut here and the shadow would show the full shape.
        if (image.type == platform::ImageType::Simple) {
            AddShadow(quad, toClip, frame.unitsPer540Pixel, list);
        }
    }
    // Has to follow the steps that set the rectangle and coordinates, since it cuts both together.
    if (image.type == platform::ImageType::Filled) {
        Fill(quad, image);
    }
    // A fill amount of zero leaves a quad with no area, which is dropped here.
    if (quad.rect.size.x != 0.0f && quad.rect.size.y != 0.0f) {
        list.Add(toClip, quad);
    }
}

void UiDrawListBuilder::AddSliced(const UiQuad& body, const UiSprite& sprite, const glm::mat4& toClip,
                                  UiDrawList& list) {
    // A picture pixel is a canvas unit, unless the rectangle is too small for the edges: then they shrink
    // alike so they still meet.
    const auto slice = static_cast<float>(sprite.slice);
    const auto margin = static_cast<float>(sprite.margin);
    float scale = 1.0f;
    // With slice 30 and margin 10, each edge shows 20 units inside the rectangle. A rectangle 30
    // wide and 100 high gives 30 / 40 = 0.75, so both edges shrink to 15 and just meet. When the
    // slice does not exceed the margin the scale stays 1, which avoids a zero or negative divisor.
    if (slice > margin) {
        scale = std::min({1.0f, body.rect.size.x / (2.0f * (slice - margin)),
                          body.rect.size.y / (2.0f * (slice - margin))});
    }
    // The outer lines sit outside the rectangle by the scaled margin, so the picture's margin
    // falls beyond its border.
    const glm::vec2 low = body.rect.min - margin * scale;
    const glm::vec2 high = body.rect.Max() + margin * scale;
    const float edge = slice * scale;
    const float xs[4] = {low.x, low.x + edge, high.x - edge, high.x};
    const float ys[4] = {low.y, low.y + edge, high.y - edge, high.y};
    const glm::vec2 uvLow = sprite.uvAtMin;
    const glm::vec2 uvHigh = sprite.uvAtMax;
    // A slice of 16 in a sprite 64 wide takes a quarter of its coordinate range. The edges keep
    // this share even when they are drawn smaller.
    const glm::vec2 uvEdge = (uvHigh - uvLow) * glm::vec2(slice / static_cast<float>(sprite.width),
                                                          slice / static_cast<float>(sprite.height));
    const float us[4] = {uvLow.x, uvLow.x + uvEdge.x, uvHigh.x - uvEdge.x, uvHigh.x};
    const float vs[4] = {uvLow.y, uvLow.y + uvEdge.y, uvHigh.y - uvEdge.y, uvHigh.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            UiQuad part = body;
            part.rect = {.min = {xs[column], ys[row]},
                         .size = {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            // When the edges meet, the middle strip has no width or height left and is skipped.
            if (part.rect.size.x <= 0.0f || part.rect.size.y <= 0.0f) {
                continue;
            }
            part.coordAtMin = {us[column], vs[row]};
            part.coordAtMax = {us[column + 1], vs[row + 1]};
            list.Add(toClip, part);
        }
    }
}

void UiDrawListBuilder::AddShadow(const UiQuad& panel, const glm::mat4& toClip, float unitsPer540Pixel,
                                  UiDrawList& list) {
    // Shadow sizes are scaled by this value, so without a positive one there is no shadow to draw.
    if (unitsPer540Pixel <= 0.0f) {
        return;
    }
    const float blur = kShadowBlur * unitsPer540Pixel;
    UiQuad shadow = panel;
    // The quad grows by the blur on every side to give the fade room, while shape keeps the
    // panel's half size and radius. The coordinates grow with the quad, so the outline stays the
    // panel's size.
    const glm::vec2 half = panel.rect.size * 0.5f + blur;
    shadow.rect = {.min = panel.rect.Center() - half - glm::vec2(0.0f, kShadowDrop * unitsPer540Pixel),
                   .size = half * 2.0f};
    shadow.coordAtMin = -half;
    shadow.coordAtMax = half;
    // The shader spreads the edge over this width, half inside the outline and half outside.
    shadow.shape.w = blur;
    // Follows the panel's alpha, so a faded panel casts a fainter shadow.
    shadow.colour = kInk * glm::vec4(1.0f, 1.0f, 1.0f, kShadowAlpha * panel.colour.a);
    list.Add(toClip, shadow);
}

void UiDrawListBuilder::DrawText(const platform::Text& text, const platform::RectTransform& rect,
                                 const glm::mat4& toClip, const Frame& frame, UiDrawList& list) {
    const glm::vec4 colour = text.color * frame.tint;
    // Judged after tinting, so a light label that is dimmed below the threshold loses its shadow.
    const float shadowDrop =
        Luminance(colour) >= kLightText ? kTextShadowDrop * frame.unitsPer540Pixel : 0.0f;
    DrawLabel(&text, text.text, text.fontSize, text.alignment, rect.LocalRect(), colour, toClip, shadowDrop,
              list);
}

void UiDrawListBuilder::DrawInputField(const platform::InputField& field, const platform::RectTransform& rect,
                                       const glm::mat4& toClip, const Frame& frame, UiDrawList& list) {
    Rect box = rect.LocalRect();
    // A field 400 wide and 100 high gets an inset of 30, a text box 340 wide and a font size of
    // 50. The clamp keeps a very narrow field from getting a negative width.
    const float inset = kFieldInsetPerHeight * box.size.y;
    box.min.x += inset;
    box.size.x = std::max(box.size.x - 2.0f * inset, 0.0f);
    DrawLabel(&field, field.DisplayText(), kFieldFontPerHeight * box.size.y,
              platform::TextAlignment::MiddleLeft, box, kInk * frame.tint, toClip, 0.0f, list);
}

void UiDrawListBuilder::DrawLabel(const void* owner, const std::string& text, float fontSize,
                                  platform::TextAlignment alignment, const Rect& box, glm::vec4 colour,
                                  const glm::mat4& toClip, float shadowDrop, UiDrawList& list) {
    if (text.empty() || colour.a <= 0.0f || fontSize <= 0.0f) {
        return;
    }
    if (atlas_ == nullptr) {
        // No font: a faint bar where the text would be, so the label still shows.
        UiQuad bar;
        // Centred on the box's height at 0.6 of the font size, and as wide as the box whatever the
        // text's length or alignment.
        bar.rect = {.min = {box.min.x, box.Center().y - fontSize * 0.3f},
                    .size = {box.size.x, fontSize * 0.6f}};
        bar.colour = colour * glm::vec4(1.0f, 1.0f, 1.0f, 0.3f);
        list.Add(toClip, bar);
        return;
    }
    // Laid out once and used for both the shadow and the text, which therefore match glyph for
    // glyph.
    const std::vector<GlyphQuad>& glyphs = texts_.Lay(owner, *atlas_, text, fontSize, alignment, box);
    const auto add = [&](glm::vec2 offset, glm::vec4 tone, float fade) {
        for (const GlyphQuad& glyph : glyphs) {
            UiQuad quad;
            quad.rect = {.min = glyph.screen.min + offset, .size = glyph.screen.size};
            // The atlas's rows run down from its top, the rectangle's up from its bottom.
            quad.coordAtMin = {glyph.uvMin.x, glyph.uvMax.y};
            quad.coordAtMax = {glyph.uvMax.x, glyph.uvMin.y};
            // Widens the glyph's soft edge; 0 leaves the usual one-pixel smoothing.
            quad.shape.w = fade;
            quad.mode = UiMode::Glyph;
            quad.colour = tone;
            quad.texture = fontTexture_;
            list.Add(toClip, quad);
        }
    };
    // The whole shadow goes in before any glyph of the text, so no letter's shadow falls on its
    // neighbour.
    if (shadowDrop > 0.0f) {
        add({0.0f, -shadowDrop}, kInk * glm::vec4(1.0f, 1.0f, 1.0f, kTextShadowAlpha * colour.a),
            kTextShadowFade);
    }
    add(glm::vec2(0.0f), colour, 0.0f);
}

// Warns once per sprite name for as long as the builder lives. Other images with the same missing
// sprite stay silent, so the path names only the first one met.
void UiDrawListBuilder::WarnMissingSprite(const platform::Image& image) {
    if (warnedSprites_.contains(image.sprite)) {
        return;
    }
    warnedSprites_.insert(image.sprite);
    platform::Log::Warning("UI: no sprite '" + image.sprite + "' for the Image on " +
                           PathOf(image.GetGameObject()) + "; drawing a rounded placeholder in its colour");
}

} // namespace device::render
