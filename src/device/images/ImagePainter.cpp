#include "device/images/ImagePainter.h"

#include "device/images/FloatOps.h"
#include "device/images/ShapeDistance.h"

#include <glm/ext/vector_int2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// The loops here run once per pixel and shape, so they work on plain floats and pointers (FloatOps): a
// browser's build is made for size, and there every small vector operation and iterator left to the
// library would be a call.
namespace device::images {
namespace {

using FloatOps::Byte;
using FloatOps::Clamp;
using FloatOps::Mix;

constexpr std::size_t kChannels = RgbaImage::kChannels;

// Row by row: the index of (x, y) in a block `size` wide.
std::size_t Cell(glm::ivec2 size, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x);
}

// Rounds of spreading painted colours into the clear pixels next to them.
constexpr int kBleedRounds = 6;

// The colour (r, g, b) with alpha `a`, straight, over the premultiplied `pixel`, covering `cover` of it.
[[gnu::always_inline]] inline void Over(float* pixel, float r, float g, float b, float a, float cover) {
    const float alpha = a * cover;
    if (alpha <= 0.0f) {
        return;
    }
    const float keep = 1.0f - alpha;
    pixel[0] = r * alpha + pixel[0] * keep;
    pixel[1] = g * alpha + pixel[1] * keep;
    pixel[2] = b * alpha + pixel[2] * keep;
    pixel[3] = alpha + pixel[3] * keep;
}

// How much of a shadow's `blur` wide soft edge covers a point `distance` from it; `blur` at least 1.
[[gnu::always_inline]] inline float Soft(float distance, float blur) {
    const float t = Clamp(0.5f - distance / blur, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Where a shadow reads the field for one row or column of pixels: the grid cell before the point and
// how far on from it the point lies, between the grid's pixel centres.
struct Tap {
    int cell = 0;
    float along = 0.0f;
};

// The taps for pixels `from` to `to` on one axis, the shadow moved by `offset`, of a grid `cells` long
// starting at pixel `origin`.
std::vector<Tap> Taps(int from, int to, float offset, int origin, int cells) {
    std::vector<Tap> taps;
    taps.reserve(static_cast<std::size_t>(std::max(to - from, 0)));
    for (int i = from; i < to; ++i) {
        const float g = static_cast<float>(i) + 0.5f - offset - static_cast<float>(origin) - 0.5f;
        const int cell = std::clamp(static_cast<int>(std::floor(g)), 0, cells - 2);
        taps.push_back({.cell = cell, .along = Clamp(g - static_cast<float>(cell), 0.0f, 1.0f)});
    }
    return taps;
}

// Keeps the painted pixels inside (or outside) the field of `grid`, which covers `size` from `origin`;
// beyond the grid the shape covers nothing.
void Clip(ShapeClip clip, const float* grid, glm::ivec2 origin, glm::ivec2 size, int width, int height,
          float* pixels) {
    const bool inside = clip == ShapeClip::Inside;
    float* pixel = pixels;
    for (int y = 0; y < height; ++y) {
        const int gy = y - origin.y;
        const bool rowInGrid = gy >= 0 && gy < size.y;
        const float* distances = rowInGrid ? grid + Cell(size, 0, gy) : nullptr;
        for (int x = 0; x < width; ++x, pixel += kChannels) {
            const int gx = x - origin.x;
            const bool inGrid = rowInGrid && gx >= 0 && gx < size.x;
            const float cover = inGrid ? Clamp(0.5f - distances[gx], 0.0f, 1.0f) : 0.0f;
            const float keep = inside ? cover : 1.0f - cover;
            pixel[0] *= keep;
            pixel[1] *= keep;
            pixel[2] *= keep;
            pixel[3] *= keep;
        }
    }
}

// What painting one row of a shape's block reads: the field along the row, and for a shadow the whole
// grid (`stride` cells a row), where each pixel of the row reads it and how soft its edge is.
struct Row {
    const float* distances = nullptr;
    const float* cells = nullptr;
    std::size_t stride = 0;
    const Tap* columns = nullptr;
    const Tap* down = nullptr;
    float softness = 1.0f;
};

// The shape, and its shadow under it, over `count` pixels from `pixel`.
void PaintRow(const ImageShape& shape, const Row& row, int count, float* pixel) {
    const glm::vec4 fill = shape.colour;
    const glm::vec4 edge = shape.borderColour;
    const float border = shape.border;
    const glm::vec4 shade = shape.shadow ? shape.shadow->colour : glm::vec4(0.0f);
    for (int i = 0; i < count; ++i, pixel += kChannels) {
        const float d = row.distances[i];
        const float cover = Clamp(0.5f - d, 0.0f, 1.0f);
        float r = fill.r;
        float g = fill.g;
        float b = fill.b;
        float a = fill.a;
        if (cover > 0.0f && border > 0.0f) {
            const float t = Clamp(0.5f - (d + border), 0.0f, 1.0f);
            r = Mix(edge.r, fill.r, t);
            g = Mix(edge.g, fill.g, t);
            b = Mix(edge.b, fill.b, t);
            a = Mix(edge.a, fill.a, t);
        }
        // Wholly covered by an opaque colour, the pixel shows nothing of what lies under it: its shadow
        // is not worked out.
        const bool hidden = cover == 1.0f && a == 1.0f;
        if (row.down != nullptr && !hidden) {
            // Bilinear between the pixel centres of the grid.
            const Tap& across = row.columns[i];
            const float* near = row.cells + static_cast<std::size_t>(row.down->cell) * row.stride +
                                static_cast<std::size_t>(across.cell);
            const float far = Mix(Mix(near[0], near[1], across.along),
                                  Mix(near[row.stride], near[row.stride + 1], across.along), row.down->along);
            Over(pixel, shade.r, shade.g, shade.b, shade.a, Soft(far, row.softness));
        }
        if (cover > 0.0f) {
            Over(pixel, r, g, b, a, cover);
        }
    }
}

void PaintShape(const ImageShape& shape, int width, int height, float* pixels) {
    const ShapeDistance field(shape);
    // The shadow reads the field this far from each pixel.
    const glm::vec2 offset = shape.shadow ? shape.shadow->offset : glm::vec2(0.0f);
    const float blur = shape.shadow ? shape.shadow->blur : 0.0f;
    const int reach =
        static_cast<int>(std::ceil(blur + std::max(std::abs(offset.x), std::abs(offset.y)))) + 1;
    glm::vec2 low;
    glm::vec2 high;
    field.Bounds(static_cast<float>(reach), low, high);
    const int x0 = std::max(0, static_cast<int>(std::floor(std::max(low.x, -1.0f))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::max(low.y, -1.0f))));
    const int x1 = std::min(width, static_cast<int>(std::ceil(std::min(high.x, static_cast<float>(width)))));
    const int y1 =
        std::min(height, static_cast<int>(std::ceil(std::min(high.y, static_cast<float>(height)))));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // The field over the block, and round it as far as the shadow reads.
    const glm::ivec2 origin{x0 - reach, y0 - reach};
    const glm::ivec2 size{x1 - x0 + 2 * reach, y1 - y0 + 2 * reach};
    const std::unique_ptr<float[]> grid = field.Grid(origin, size, blur);
    if (shape.clip != ShapeClip::None) {
        Clip(shape.clip, grid.get(), origin, size, width, height, pixels);
        return;
    }
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    if (shape.shadow) {
        columns = Taps(x0, x1, offset.x, origin.x, size.x);
        rows = Taps(y0, y1, offset.y, origin.y, size.y);
    }
    const float softness = std::max(blur, 1.0f);
    const auto stride = static_cast<std::size_t>(size.x);
    for (int y = y0; y < y1; ++y) {
        const Tap* down = shape.shadow ? &rows[static_cast<std::size_t>(y - y0)] : nullptr;
        PaintRow(shape,
                 {.distances = grid.get() + Cell(size, x0 - origin.x, y - origin.y),
                  .cells = grid.get(),
                  .stride = stride,
                  .columns = columns.data(),
                  .down = down,
                  .softness = softness},
                 x1 - x0, pixels + Cell({width, height}, x0, y) * kChannels);
    }
}

// The cells next to cell `i`, at (x, y) of a picture `size` wide and high, that lie inside it: left,
// right, above, below, as many as it returns.
[[gnu::always_inline]] inline int Neighbours(std::size_t i, int x, int y, glm::ivec2 size,
                                             std::size_t* around) {
    int count = 0;
    const auto width = static_cast<std::size_t>(size.x);
    if (x > 0) {
        around[count++] = i - 1;
    }
    if (x + 1 < size.x) {
        around[count++] = i + 1;
    }
    if (y > 0) {
        around[count++] = i - width;
    }
    if (y + 1 < size.y) {
        around[count++] = i + width;
    }
    return count;
}

// The clear cells (`known` 0) next to a known one, row by row.
std::vector<std::size_t> FirstEdge(const std::uint8_t* known, glm::ivec2 size) {
    std::vector<std::size_t> edge;
    const auto width = static_cast<std::ptrdiff_t>(size.x);
    for (int y = 0; y < size.y; ++y) {
        const std::uint8_t* row = known + Cell(size, 0, y);
        for (int x = 0; x < size.x; ++x) {
            if (row[x] != 0) {
                continue;
            }
            const bool near = (x > 0 && row[x - 1] != 0) || (x + 1 < size.x && row[x + 1] != 0) ||
                              (y > 0 && row[x - width] != 0) || (y + 1 < size.y && row[x + width] != 0);
            if (near) {
                edge.push_back(Cell(size, x, y));
            }
        }
    }
    return edge;
}

// Round by round, the clear pixels next to known ones (`known` 1) take their average and become known;
// only the edge of what is known is visited, so the cost follows the edges' length, not the picture's
// size.
void Bleed(float* colours, std::uint8_t* known, glm::ivec2 size) {
    std::vector<std::size_t> edge = FirstEdge(known, size);
    std::vector<std::size_t> next;
    const auto width = static_cast<std::size_t>(size.x);
    std::size_t around[4] = {};
    for (int round = 0; round < kBleedRounds && !edge.empty(); ++round) {
        const std::size_t* cell = edge.data();
        const std::size_t* last = cell + edge.size();
        for (; cell != last; ++cell) {
            const std::size_t i = *cell;
            const int count =
                Neighbours(i, static_cast<int>(i % width), static_cast<int>(i / width), size, around);
            float r = 0.0f;
            float g = 0.0f;
            float b = 0.0f;
            float found = 0.0f;
            for (int k = 0; k < count; ++k) {
                if (known[around[k]] == 1) {
                    const float* colour = colours + around[k] * kChannels;
                    r += colour[0];
                    g += colour[1];
                    b += colour[2];
                    found += 1.0f;
                }
            }
            float* colour = colours + i * kChannels;
            const float shared = std::max(found, 1.0f);
            colour[0] = r / shared;
            colour[1] = g / shared;
            colour[2] = b / shared;
            colour[3] = 0.0f;
        }
        // Known after the round, so a round reads only what was known before it; 2 marks the next edge.
        for (cell = edge.data(); cell != last; ++cell) {
            known[*cell] = 1;
        }
        next.clear();
        for (cell = edge.data(); cell != last; ++cell) {
            const std::size_t i = *cell;
            const int count =
                Neighbours(i, static_cast<int>(i % width), static_cast<int>(i / width), size, around);
            for (int k = 0; k < count; ++k) {
                if (known[around[k]] == 0) {
                    known[around[k]] = 2;
                    next.push_back(around[k]);
                }
            }
        }
        for (const std::size_t i : next) {
            known[i] = 0;
        }
        edge.swap(next);
    }
}

// The painted pixels turned, in place, into straight colours, spread into the clear ones round them;
// clear pixels further away take the picture's average colour.
void Unpremultiply(float* pixels, glm::ivec2 size) {
    const std::size_t count = Cell(size, 0, size.y);
    const auto cells = std::make_unique<std::uint8_t[]>(count);
    std::uint8_t* known = cells.get();
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float painted = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float* pixel = pixels + i * kChannels;
        const float a = pixel[3];
        if (a > 0.5f / 255.0f) {
            pixel[0] /= a;
            pixel[1] /= a;
            pixel[2] /= a;
            r += pixel[0];
            g += pixel[1];
            b += pixel[2];
            known[i] = 1;
            painted += 1.0f;
        }
    }
    if (painted == static_cast<float>(count)) {
        return;
    }
    // What the clear pixels held is never read: each is bled into or takes the average.
    Bleed(pixels, known, size);
    if (painted > 0.0f) {
        r /= painted;
        g /= painted;
        b /= painted;
    } else {
        r = g = b = 1.0f;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (known[i] != 1) {
            float* pixel = pixels + i * kChannels;
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
            pixel[3] = 0.0f;
        }
    }
}

} // namespace

RgbaImage ImagePainter::Paint(const ImageRecipe& recipe) {
    RgbaImage image;
    image.width = recipe.width;
    image.height = recipe.height;
    const glm::ivec2 size{recipe.width, recipe.height};
    const std::size_t values = Cell(size, 0, size.y) * kChannels;
    // Premultiplied colours, four floats a pixel, clear to start with.
    const auto pixels = std::make_unique<float[]>(values);
    for (const ImageShape& shape : recipe.shapes) {
        PaintShape(shape, recipe.width, recipe.height, pixels.get());
    }
    Unpremultiply(pixels.get(), size);
    // Not cleared: every byte is written.
    const auto bytes = std::unique_ptr<std::uint8_t[]>(new std::uint8_t[values]);
    const float* from = pixels.get();
    std::uint8_t* to = bytes.get();
    for (std::size_t i = 0; i < values; ++i) {
        to[i] = Byte(from[i]);
    }
    // Copied in whole: a vector filled byte by byte costs a call a byte in a build made for size.
    image.pixels.assign(bytes.get(), bytes.get() + values);
    return image;
}

} // namespace device::images
