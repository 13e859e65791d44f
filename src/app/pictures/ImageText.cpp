/*
 * Draws text by laying it out as glyph quads and shading each quad's pixels from the atlas's
 * distance field. Layout works with y up and the image with y down, so Write flips the box on the
 * way in and WriteGlyph flips each quad back. The field sampled at a pixel's centre becomes a
 * coverage, which Blend uses to mix the colour into the existing bytes.
 */
#include "app/pictures/ImageText.h"

#include "device/text/FontAtlas.h"
#include "device/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The atlas's distance field at a texel position, bilinear between its four neighbours.
float FieldAt(const device::FontAtlas& atlas, glm::vec2 texel) {
    // Texel centres lie at halves, so position 3.5 reads texel 3 alone.
    const glm::vec2 at = texel - 0.5f;
    // Floor, not a plain cast, keeps the fraction within 0 to 1 left of the first centre: -0.3
    // gives -1 and 0.7.
    const int x0 = static_cast<int>(std::floor(at.x));
    const int y0 = static_cast<int>(std::floor(at.y));
    const glm::vec2 f = at - glm::vec2(static_cast<float>(x0), static_cast<float>(y0));
    // Clamping repeats the border texels for neighbours outside the atlas.
    const auto sample = [&](int x, int y) {
        return static_cast<float>(
            atlas.PixelAt(std::clamp(x, 0, atlas.Width() - 1), std::clamp(y, 0, atlas.Height() - 1)));
    };
    const float top = sample(x0, y0) * (1.0f - f.x) + sample(x0 + 1, y0) * f.x;
    const float bottom = sample(x0, y0 + 1) * (1.0f - f.x) + sample(x0 + 1, y0 + 1) * f.x;
    return top * (1.0f - f.y) + bottom * f.y;
}

// At coverage 0.25, ink 59 over 255 gives 206. Alpha is left as it was.
void Blend(device::RgbaImage& image, int x, int y, glm::u8vec3 colour, float coverage) {
    const std::size_t i = image.IndexOf(x, y);
    for (int c = 0; c < 3; ++c) {
        const float mixed =
            static_cast<float>(image.pixels[i + static_cast<std::size_t>(c)]) * (1.0f - coverage) +
            static_cast<float>(colour[c]) * coverage;
        image.pixels[i + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
    }
}

// One glyph's quad: every pixel it covers, inked by how far inside the outline its centre falls.
void WriteGlyph(device::RgbaImage& image, const device::FontAtlas& atlas, const device::GlyphQuad& quad,
                glm::u8vec3 colour) {
    const glm::vec2 atlasSize(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
    const glm::vec2 texels = (quad.uvMax - quad.uvMin) * atlasSize;
    // Taken from the width alone; the floor on the divisor guards against a quad of no width.
    const float texelsPerPixel = texels.x / std::max(quad.screen.size.x, 1e-3f);
    // The field's change across one pixel: the outline is blended over that width.
    const float pixelWidth = std::max(atlas.DistanceScale() * texelsPerPixel, 1e-3f);
    // The quad's upper edge as an image row: in a 100-pixel image, a top at y 30 becomes row 70.
    const float top = static_cast<float>(image.height) - quad.screen.Max().y;
    // Bounds round outwards to take in partly covered pixels, then are cut to the image, so
    // overhanging text is clipped.
    const int x0 = std::max(0, static_cast<int>(std::floor(quad.screen.min.x)));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(quad.screen.Max().x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(top + quad.screen.size.y)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 within = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f -
                                      glm::vec2(quad.screen.min.x, top)) /
                                     quad.screen.size;
            const float field = FieldAt(atlas, (quad.uvMin + within * (quad.uvMax - quad.uvMin)) * atlasSize);
            // A field equal to the edge value gives one half. With a pixelWidth of 20, 5 above it
            // gives 0.75 and 10 below gives 0.
            const float coverage =
                std::clamp((field - static_cast<float>(atlas.OnEdge())) / pixelWidth + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(image, x, y, colour, coverage);
            }
        }
    }
}

} // namespace

void ImageText::Write(device::RgbaImage& image, const device::FontAtlas& atlas, std::string_view text,
                      float fontSize, glm::vec2 topLeft, glm::vec2 size, glm::u8vec3 colour) {
    // The layout's screen runs y up from the image's bottom edge.
    const platform::Rect box{.min = {topLeft.x, static_cast<float>(image.height) - topLeft.y - size.y},
                             .size = size};
    const device::LaidText laid =
        device::TextLayout::Lay(atlas, text, fontSize, platform::TextAlignment::MiddleCenter, box);
    for (const device::GlyphQuad& quad : laid.quads) {
        WriteGlyph(image, atlas, quad, colour);
    }
}

} // namespace app
