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

float Soft(float distance, float blur) {
    const float t = glm::clamp(0.5f - distance / std::max(blur, 1.0f), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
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
    const auto sample = [&](glm::vec2 p) {
        // Bilinear between the pixel centres of the grid.
        const glm::vec2 g = p - glm::vec2(origin) - 0.5f;
        const glm::ivec2 i = glm::clamp(glm::ivec2(glm::floor(g)), glm::ivec2(0), size - 2);
        const glm::vec2 f = glm::clamp(g - glm::vec2(i), 0.0f, 1.0f);
        const auto at = [&](int x, int y) { return grid[Cell(size, x, y)]; };
        return glm::mix(glm::mix(at(i.x, i.y), at(i.x + 1, i.y), f.x),
                        glm::mix(at(i.x, i.y + 1), at(i.x + 1, i.y + 1), f.x), f.y);
    };
    if (shape.clip != ShapeClip::None) {
        Clip(shape.clip, grid, origin, size, width, height, pixels);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            glm::vec4& pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x)];
            if (shape.shadow) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                Over(pixel, shape.shadow->colour, Soft(sample(p - offset), blur));
            }
            const float d = grid[Cell(size, x - origin.x, y - origin.y)];
            const float cover = glm::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0.0f) {
                continue;
            }
            glm::vec4 colour = shape.colour;
            if (shape.border > 0.0f) {
                colour = glm::mix(shape.borderColour, shape.colour,
                                  glm::clamp(0.5f - (d + shape.border), 0.0f, 1.0f));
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
            bool near = false;
            ForEachNeighbour(size, x, y, [&](int nx, int ny) { near |= known[Cell(size, nx, ny)] != 0; });
            if (known[Cell(size, x, y)] == 0 && near) {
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

// Straight colours of the painted pixels, spread into the clear ones round them; clear pixels further
// away take the picture's average colour.
std::vector<glm::vec4> Unpremultiplied(const std::vector<glm::vec4>& pixels, glm::ivec2 size) {
    std::vector<glm::vec4> colours(pixels.size(), glm::vec4(0.0f));
    std::vector<std::uint8_t> known(pixels.size(), 0);
    glm::vec3 sum{0.0f};
    float count = 0.0f;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i].a > 0.5f / 255.0f) {
            colours[i] = glm::vec4(glm::vec3(pixels[i]) / pixels[i].a, pixels[i].a);
            known[i] = 1;
            sum += glm::vec3(colours[i]);
            count += 1.0f;
        }
    }
    if (count == static_cast<float>(pixels.size())) {
        return colours;
    }
    Bleed(colours, known, size);
    const glm::vec3 average = count > 0.0f ? sum / count : glm::vec3(1.0f);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (known[i] != 1) {
            colours[i] = glm::vec4(average, 0.0f);
        }
    }
    return colours;
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f));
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
    const std::vector<glm::vec4> colours = Unpremultiplied(pixels, {recipe.width, recipe.height});
    image.pixels.resize(colours.size() * RgbaImage::kChannels);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (int c = 0; c < RgbaImage::kChannels; ++c) {
            image.pixels[i * RgbaImage::kChannels + static_cast<std::size_t>(c)] = Byte(colours[i][c]);
        }
    }
    return image;
}

} // namespace device::images
