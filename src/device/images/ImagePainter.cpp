#include "device/images/ImagePainter.h"

#include "device/images/ShapeDistance.h"

#include <glm/common.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace device::images {
namespace {

// Row by row: the index of (x, y) in a block `size` wide.
std::size_t Cell(glm::ivec2 size, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x);
}

// Rounds of spreading painted colours into the clear pixels next to them.
constexpr int kBleedRounds = 6;

// `colour` (straight alpha) over the premultiplied `pixel`, covering `cover` of it.
void Over(glm::vec4& pixel, glm::vec4 colour, float cover) {
    const float a = colour.a * cover;
    if (a <= 0.0f) {
        return;
    }
    pixel = glm::vec4(glm::vec3(colour) * a, a) + pixel * (1.0f - a);
}

// How much of a shadow's `blur` wide soft edge covers a point `distance` from it; `blur` at least 1.
float Soft(float distance, float blur) {
    const float t = glm::clamp(0.5f - distance / blur, 0.0f, 1.0f);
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
        taps.push_back({.cell = cell, .along = glm::clamp(g - static_cast<float>(cell), 0.0f, 1.0f)});
    }
    return taps;
}

// Keeps the painted pixels inside (or outside) the field of `grid`, which covers `size` from `origin`;
// beyond the grid the shape covers nothing.
void Clip(ShapeClip clip, const std::vector<float>& grid, glm::ivec2 origin, glm::ivec2 size, int width,
          int height, std::vector<glm::vec4>& pixels) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::ivec2 g{x - origin.x, y - origin.y};
            const bool inGrid = g.x >= 0 && g.y >= 0 && g.x < size.x && g.y < size.y;
            const float cover = inGrid ? glm::clamp(0.5f - grid[Cell(size, g.x, g.y)], 0.0f, 1.0f) : 0.0f;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] *= clip == ShapeClip::Inside ? cover : 1.0f - cover;
        }
    }
}

void PaintShape(const ImageShape& shape, int width, int height, std::vector<glm::vec4>& pixels) {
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
    const std::vector<float> grid = field.Grid(origin, size, blur);
    if (shape.clip != ShapeClip::None) {
        Clip(shape.clip, grid, origin, size, width, height, pixels);
        return;
    }
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    if (shape.shadow) {
        columns = Taps(x0, x1, offset.x, origin.x, size.x);
        rows = Taps(y0, y1, offset.y, origin.y, size.y);
    }
    const float softness = std::max(blur, 1.0f);
    for (int y = y0; y < y1; ++y) {
        glm::vec4* painted = &pixels[Cell({width, height}, 0, y)];
        const float* distances = &grid[Cell(size, 0, y - origin.y)];
        for (int x = x0; x < x1; ++x) {
            glm::vec4& pixel = painted[x];
            const float d = distances[x - origin.x];
            const float cover = glm::clamp(0.5f - d, 0.0f, 1.0f);
            glm::vec4 colour = shape.colour;
            if (cover > 0.0f && shape.border > 0.0f) {
                colour = glm::mix(shape.borderColour, shape.colour,
                                  glm::clamp(0.5f - (d + shape.border), 0.0f, 1.0f));
            }
            // Wholly covered by an opaque colour, the pixel shows nothing of what lies under it: its
            // shadow is not worked out.
            const bool hidden = cover == 1.0f && colour.a == 1.0f;
            if (shape.shadow && !hidden) {
                // Bilinear between the pixel centres of the grid.
                const Tap& across = columns[static_cast<std::size_t>(x - x0)];
                const Tap& down = rows[static_cast<std::size_t>(y - y0)];
                const auto at = [&](int dx, int dy) {
                    return grid[Cell(size, across.cell + dx, down.cell + dy)];
                };
                const float far = glm::mix(glm::mix(at(0, 0), at(1, 0), across.along),
                                           glm::mix(at(0, 1), at(1, 1), across.along), down.along);
                Over(pixel, shape.shadow->colour, Soft(far, softness));
            }
            if (cover <= 0.0f) {
                continue;
            }
            Over(pixel, colour, cover);
        }
    }
}

// The four neighbours of a pixel.
constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Calls `visit(nx, ny)` for each neighbour of (x, y) inside a block `size` wide and high.
template <class Visit>
void ForEachNeighbour(glm::ivec2 size, int x, int y, Visit&& visit) {
    for (const auto& o : kNeighbours) {
        const int nx = x + o[0];
        const int ny = y + o[1];
        if (nx >= 0 && ny >= 0 && nx < size.x && ny < size.y) {
            visit(nx, ny);
        }
    }
}

// Round by round, the clear pixels next to known ones (`known` 1) take their average and become known;
// only the edge of what is known is visited, so the cost follows the edges' length, not the picture's
// size.
void Bleed(std::vector<glm::vec4>& colours, std::vector<std::uint8_t>& known, glm::ivec2 size) {
    std::vector<glm::ivec2> edge;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (known[Cell(size, x, y)] != 0) {
                continue;
            }
            bool near = false;
            ForEachNeighbour(size, x, y, [&](int nx, int ny) { near |= known[Cell(size, nx, ny)] != 0; });
            if (near) {
                edge.emplace_back(x, y);
            }
        }
    }
    std::vector<glm::ivec2> next;
    for (int round = 0; round < kBleedRounds && !edge.empty(); ++round) {
        for (const glm::ivec2& p : edge) {
            glm::vec3 sum{0.0f};
            float found = 0.0f;
            ForEachNeighbour(size, p.x, p.y, [&](int nx, int ny) {
                if (known[Cell(size, nx, ny)] == 1) {
                    sum += glm::vec3(colours[Cell(size, nx, ny)]);
                    found += 1.0f;
                }
            });
            colours[Cell(size, p.x, p.y)] = glm::vec4(sum / std::max(found, 1.0f), 0.0f);
        }
        // Known after the round, so a round reads only what was known before it; 2 marks the next edge.
        for (const glm::ivec2& p : edge) {
            known[Cell(size, p.x, p.y)] = 1;
        }
        next.clear();
        for (const glm::ivec2& p : edge) {
            ForEachNeighbour(size, p.x, p.y, [&](int nx, int ny) {
                if (known[Cell(size, nx, ny)] == 0) {
                    known[Cell(size, nx, ny)] = 2;
                    next.emplace_back(nx, ny);
                }
            });
        }
        for (const glm::ivec2& p : next) {
            known[Cell(size, p.x, p.y)] = 0;
        }
        edge.swap(next);
    }
}

// The painted pixels turned, in place, into straight colours, spread into the clear ones round them;
// clear pixels further away take the picture's average colour.
void Unpremultiply(std::vector<glm::vec4>& pixels, glm::ivec2 size) {
    std::vector<std::uint8_t> known(pixels.size(), 0);
    glm::vec3 sum{0.0f};
    float count = 0.0f;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        glm::vec4& pixel = pixels[i];
        if (pixel.a > 0.5f / 255.0f) {
            pixel = glm::vec4(glm::vec3(pixel) / pixel.a, pixel.a);
            known[i] = 1;
            sum += glm::vec3(pixel);
            count += 1.0f;
        }
    }
    if (count == static_cast<float>(pixels.size())) {
        return;
    }
    // What the clear pixels held is never read: each is bled into or takes the average.
    Bleed(pixels, known, size);
    const glm::vec3 average = count > 0.0f ? sum / count : glm::vec3(1.0f);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (known[i] != 1) {
            pixels[i] = glm::vec4(average, 0.0f);
        }
    }
}

// Rounded to the nearest byte, halves up as std::lround does; the fraction of a value this small is
// exact, and no library call is made per channel.
std::uint8_t Byte(float value) {
    const float scaled = glm::clamp(value, 0.0f, 1.0f) * 255.0f;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

} // namespace

RgbaImage ImagePainter::Paint(const ImageRecipe& recipe) {
    RgbaImage image;
    image.width = recipe.width;
    image.height = recipe.height;
    std::vector<glm::vec4> pixels(
        static_cast<std::size_t>(recipe.width) * static_cast<std::size_t>(recipe.height), glm::vec4(0.0f));
    for (const ImageShape& shape : recipe.shapes) {
        PaintShape(shape, recipe.width, recipe.height, pixels);
    }
    Unpremultiply(pixels, {recipe.width, recipe.height});
    image.pixels.resize(pixels.size() * RgbaImage::kChannels);
    std::uint8_t* bytes = image.pixels.data();
    for (const glm::vec4& colour : pixels) {
        bytes[0] = Byte(colour.r);
        bytes[1] = Byte(colour.g);
        bytes[2] = Byte(colour.b);
        bytes[3] = Byte(colour.a);
        bytes += RgbaImage::kChannels;
    }
    return image;
}

} // namespace device::images
