// ShapeDistance: the signed distance, in pixels, from a point to an ImageShape's edge (negative inside).
//
// Made once per shape: a smooth line is sampled into a polyline and every line's running lengths are
// kept, so asking at each pixel is cheap.
#pragma once

#include "device/images/ImageShape.h"

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace device::images {

class ShapeDistance {
public:
    explicit ShapeDistance(const ImageShape& shape);

    // The signed distance at the centre of every pixel of the `size` block from `origin`, row by row;
    // pixels more than `reach` outside the shape may read as far away. A line is measured segment by
    // segment over only the pixels near each, so a long smooth line costs about its own area.
    std::unique_ptr<float[]> Grid(glm::ivec2 origin, glm::ivec2 size, float reach) const;
    // The pixels the shape can cover, grown by `grow`: min and max corners; patterns cover everything.
    void Bounds(float grow, glm::vec2& min, glm::vec2& max) const;

private:
    // A line's segment from point i - 1 to point i: what every pixel's distance to it starts from.
    struct Segment {
        glm::vec2 a{0.0f};
        glm::vec2 along{0.0f};
        float length = 0.0f;
        // The line's length run up to `a`.
        float run = 0.0f;
    };

    std::unique_ptr<float[]> RectGrid(glm::ivec2 origin, glm::ivec2 size) const;
    std::unique_ptr<float[]> CircleGrid(glm::ivec2 origin, glm::ivec2 size) const;
    std::unique_ptr<float[]> LineGrid(glm::ivec2 origin, glm::ivec2 size, float reach) const;
    std::unique_ptr<float[]> PolygonGrid(glm::ivec2 origin, glm::ivec2 size, float reach) const;
    std::unique_ptr<float[]> PatternGrid(glm::ivec2 origin, glm::ivec2 size) const;
    Segment SegmentFrom(std::size_t i) const;
    // The distance to `segment`, dashes counted.
    float SegmentAt(const Segment& segment, float px, float py) const;

    const ImageShape& shape_;
    // A line's or polygon's corners (a smooth line sampled) and, for a line, the length run up to each.
    std::vector<glm::vec2> points_;
    std::vector<float> run_;
    // A line's dash period and dash, fitted round a closed line.
    float period_ = 0.0f;
    float on_ = 0.0f;
};

} // namespace device::images
