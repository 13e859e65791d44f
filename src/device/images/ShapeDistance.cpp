/*
 * Turns one shape into grids of signed distances, one float per pixel centre. The constructor
 * flattens a line's or polygon's points and fits the dashes; Grid then picks a measuring routine
 * by the shape's kind, and nothing changes the object after that. Lines and polygons start from a
 * grid of very far values and lower it only near their edges, while rectangles and circles work
 * out every pixel directly. The shape is held by reference, so it must outlive this object and
 * stay unchanged, or the flattened points no longer match it.
 */
#include "device/images/ShapeDistance.h"

#include "device/images/FloatOps.h"
#include "platform/physics/PathCurve.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace device::images {
namespace {

using FloatOps::Abs;
using FloatOps::Clamp;
using FloatOps::Length;
using FloatOps::Max;
using FloatOps::Min;

// Row by row: the index of (x, y) in a block `size` wide.
std::size_t Cell(glm::ivec2 size, int x, int y) {
    // Both factors are widened before multiplying, so a large block does not overflow int. With x
    // = 0 and y = size.y this is the cell count: 4 by 3 gives 3 * 4 + 0 = 12.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x);
}

// Finite, not infinity; taking off a radius or half width of ordinary size is lost in rounding, so
// a far cell stays far.
constexpr float kFar = std::numeric_limits<float>::max();
// Samples of a smooth line per point it passes through.
constexpr int kSamplesPerPoint = 12;

// A box of half size (hx, hy) round the origin, its corners rounded by `radius`, from (px, py).
float Box(float px, float py, float hx, float hy, float radius) {
    const float qx = Abs(px) - hx + radius;
    const float qy = Abs(py) - hy + radius;
    // Outside, the first term is the distance to the corner or side; inside, the second is minus
    // the distance to the nearest side. With half size (4, 2) and no radius, (7, 6) gives q = (3,
    // 4) and 5, and the origin gives -2.
    return Length(Max(qx, 0.0f), Max(qy, 0.0f)) + Min(Max(qx, qy), 0.0f) - radius;
}

// The centre of pixel `i` of a block starting at pixel `from`, along one axis.
float Centre(int from, int i) {
    return static_cast<float>(from + i) + 0.5f;
}

// Room for a grid of `size`, not cleared: every cell is written before it is read.
std::unique_ptr<float[]> Room(glm::ivec2 size) {
    // A plain new float[] leaves the cells unset, where std::make_unique<float[]> would zero them
    // all first.
    return std::unique_ptr<float[]>(new float[Cell(size, 0, size.y)]);
}

// A grid of `size` with every cell `value`.
std::unique_ptr<float[]> Cells(glm::ivec2 size, float value) {
    auto cells = Room(size);
    float* cell = cells.get();
    const std::size_t count = Cell(size, 0, size.y);
    for (std::size_t i = 0; i < count; ++i) {
        cell[i] = value;
    }
    return cells;
}

// `distance(x, y)` at the centre of every pixel of the `size` block from `origin`, row by row.
template <class Distance>
std::unique_ptr<float[]> Fill(glm::ivec2 origin, glm::ivec2 size, const Distance& distance) {
    auto grid = Room(size);
    for (int y = 0; y < size.y; ++y) {
        float* row = grid.get() + Cell(size, 0, y);
        const float py = Centre(origin.y, y);
        for (int x = 0; x < size.x; ++x) {
            row[x] = distance(Centre(origin.x, x), py);
        }
    }
    return grid;
}

// Distance from `value` to the nearest multiple of `period` shifted by `phase`.
float Periodic(float value, float period, float phase) {
    const float t = value - phase;
    // With period 5 and phase 1, value 12 gives t = 11, whose nearest multiple is 10, so the
    // result is 1. The period divides, so it must not be 0.
    return std::abs(t - period * std::round(t / period));
}

} // namespace

ShapeDistance::ShapeDistance(const ImageShape& shape) : shape_(shape) {
    // The other kinds are measured from the shape's own fields and leave points_, run_ and the
    // dashes empty.
    if (shape.kind != ShapeKind::Line && shape.kind != ShapeKind::Polygon) {
        return;
    }
    if (shape.smooth && shape.points.size() > 2) {
        std::vector<glm::vec3> points;
        points.reserve(shape.points.size());
        for (const glm::vec2& p : shape.points) {
            points.emplace_back(p, 0.0f);
        }
        const bool closed = shape.closed || shape.kind == ShapeKind::Polygon;
        const platform::PathCurve curve(points, closed);
        // Both ends are sampled, so 4 points give 48 steps and 49 samples.
        const int samples = kSamplesPerPoint * static_cast<int>(points.size());
        for (int i = 0; i <= samples; ++i) {
            const glm::vec3 p = curve.PointAt(static_cast<float>(i) / static_cast<float>(samples));
            points_.emplace_back(p.x, p.y);
        }
    } else {
        points_ = shape.points;
        // Repeating the first point makes the closing stretch an ordinary segment that also counts
        // in run_. A polygon does not need it, as PolygonGrid wraps from its last point to its
        // first.
        if (shape.closed && shape.kind == ShapeKind::Line && !points_.empty()) {
            points_.push_back(points_.front());
        }
    }
    // run_[i] is the length from the first point to point i, so the last entry is the whole
    // length. Points (0, 0), (3, 4), (3, 10) give 0, 5, 11.
    run_.resize(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        run_[i] = run_[i - 1] + glm::distance(points_[i - 1], points_[i]);
    }
    // Without a gap period_ stays 0, which SegmentAt takes to mean a solid line.
    if (shape.dash.y > 0.0f) {
        period_ = shape.dash.x + shape.dash.y;
        on_ = shape.dash.x;
        if (shape.closed && run_.back() > 0.0f) {
            // A whole number of dashes round a closed line, so no seam shows where it starts.
            const float count = std::max(std::round(run_.back() / period_), 1.0f);
            // A dash of 6 and a gap of 4 round a length of 104 give 10.4 periods, rounded to 10;
            // the stretch is 1.04, the period 10.4 and the dash 6.24. The count is at least 1, so
            // a very short loop does not divide by 0.
            const float stretch = run_.back() / count / period_;
            period_ *= stretch;
            on_ *= stretch;
        }
    }
}

std::unique_ptr<float[]> ShapeDistance::Grid(glm::ivec2 origin, glm::ivec2 size, float reach) const {
    switch (shape_.kind) {
    case ShapeKind::Rect:
        return RectGrid(origin, size);
    case ShapeKind::Circle:
        return CircleGrid(origin, size);
    case ShapeKind::Line:
        return LineGrid(origin, size, reach);
    case ShapeKind::Polygon:
        if (points_.size() >= 3) {
            return PolygonGrid(origin, size, reach);
        }
        // Fewer than three points enclose nothing, so every pixel reads as far outside.
        return Cells(size, kFar - shape_.radius);
    default:
        return PatternGrid(origin, size);
    }
}

std::unique_ptr<float[]> ShapeDistance::RectGrid(glm::ivec2 origin, glm::ivec2 size) const {
    const ImageShape& s = shape_;
    const glm::vec2 centre = s.at + s.size * 0.5f;
    const glm::vec2 half = s.size * 0.5f;
    // The radius is capped at half the shorter side: 10 by 4 with radius 3 gets 2, which makes the
    // short ends half circles.
    const float radius = std::min(s.radius, std::min(s.size.x, s.size.y) * 0.5f);
    // The box's distance splits by axis until the corner: |p - centre| - half + radius on each.
    std::vector<float> across(static_cast<std::size_t>(size.x));
    for (int x = 0; x < size.x; ++x) {
        across[static_cast<std::size_t>(x)] = Abs(Centre(origin.x, x) - centre.x) - half.x + radius;
    }
    auto grid = Room(size);
    const float* qx = across.data();
    for (int y = 0; y < size.y; ++y) {
        const float qy = Abs(Centre(origin.y, y) - centre.y) - half.y + radius;
        const float outY = Max(qy, 0.0f);
        float* row = grid.get() + Cell(size, 0, y);
        for (int x = 0; x < size.x; ++x) {
            // The same sum as in Box, with the column's part read from the table. At the centre of
            // a 10 by 4 rectangle with radius 2, qx = -3 and qy = 0, which gives 0 + 0 - 2 = -2.
            row[x] = Length(Max(qx[x], 0.0f), outY) + Min(Max(qx[x], qy), 0.0f) - radius;
        }
    }
    return grid;
}

std::unique_ptr<float[]> ShapeDistance::CircleGrid(glm::ivec2 origin, glm::ivec2 size) const {
    const glm::vec2 centre = shape_.center;
    const float radius = shape_.radius;
    const float ring = shape_.ring;
    return Fill(origin, size, [&](float px, float py) {
        const float d = Length(centre.x - px, centre.y - py) - radius;
        // A ring straddles the circle: radius 10 and ring 4 cover 8 to 12 from the centre, so a
        // point at 11 reads 1 - 2 = -1. Without a ring the whole disc is filled.
        return ring > 0.0f ? std::abs(d) - ring * 0.5f : d;
    });
}

std::unique_ptr<float[]> ShapeDistance::LineGrid(glm::ivec2 origin, glm::ivec2 size, float reach) const {
    auto grid = Cells(size, kFar);
    const float halfWidth = shape_.width * 0.5f;
    // Each segment's box must hold every pixel within `reach` of the line's edge, hence half the
    // width plus `reach`; the last pixel is slack.
    const float grow = halfWidth + reach + 1.0f;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const glm::vec2 low = glm::min(points_[i - 1], points_[i]) - grow - glm::vec2(origin);
        const glm::vec2 high = glm::max(points_[i - 1], points_[i]) + grow - glm::vec2(origin);
        // The box is clamped to the block and its high side is exclusive. A segment wholly off the
        // block leaves an empty range, so the loops do nothing.
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
        const int x1 = std::min(size.x, static_cast<int>(std::ceil(high.x)));
        const int y1 = std::min(size.y, static_cast<int>(std::ceil(high.y)));
        const Segment segment = SegmentFrom(i);
        for (int y = y0; y < y1; ++y) {
            float* row = grid.get() + Cell(size, 0, y);
            const float py = Centre(origin.y, y);
            for (int x = x0; x < x1; ++x) {
                // Keeping the smaller value lets overlapping boxes meet at the joints, whatever
                // order the segments come in.
                row[x] = Min(row[x], SegmentAt(segment, Centre(origin.x, x), py) - halfWidth);
            }
        }
    }
    return grid;
}

ShapeDistance::Segment ShapeDistance::SegmentFrom(std::size_t i) const {
    Segment segment;
    segment.a = points_[i - 1];
    const glm::vec2 e = points_[i] - segment.a;
    segment.length = glm::length(e);
    segment.along = segment.length > 0.0f ? e / segment.length : glm::vec2(0.0f);
    segment.run = run_[i - 1];
    return segment;
}

float ShapeDistance::SegmentAt(const Segment& segment, float px, float py) const {
    const glm::vec2 a = segment.a;
    const float length = segment.length;
    // Two equal points have no direction, so the segment is measured as a single dot and dashes do
    // not apply.
    if (length <= 0.0f) {
        return Length(a.x - px, a.y - py);
    }
    const glm::vec2 along = segment.along;
    const float wx = px - a.x;
    const float wy = py - a.y;
    // t is how far along the segment the point lies and `across` how far to its side. From (0, 0)
    // to (10, 0), the point (13, 4) has t = 13, 3 beyond the end, and across = 4, so its distance
    // is 5. This rounds the line's ends.
    const float t = wx * along.x + wy * along.y;
    const float across = std::abs(along.x * wy - along.y * wx);
    float beyond = Max(-t, 0.0f) + Max(t - length, 0.0f);
    if (period_ > 0.0f) {
        // How far along the line the point is from the nearest dash, which runs from k * period to
        // k * period + on, measured over the whole line.
        const float at = segment.run + Clamp(t, 0.0f, length);
        const float inPeriod = at - period_ * std::floor(at / period_);
        // With a dash of 6 and a gap of 4, a point at 27 is 7 into its period: 1 past this dash
        // and 3 before the next, so 1 is added. Adding it to `beyond` rounds the dash ends too.
        beyond += inPeriod <= on_ ? 0.0f : Min(inPeriod - on_, period_ - inPeriod);
    }
    return std::sqrt(beyond * beyond + across * across);
}

std::unique_ptr<float[]> ShapeDistance::PolygonGrid(glm::ivec2 origin, glm::ivec2 size, float reach) const {
    // The distance to the outline near it, edge by edge as for a line; the side from the crossings of
    // each row of pixel centres with the outline (even-odd).
    auto grid = Cells(size, kFar);
    const std::size_t n = points_.size();
    const float grow = shape_.radius + reach + 2.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = points_[i];
        const glm::vec2 b = points_[(i + 1) % n];
        const glm::vec2 low = glm::min(a, b) - grow - glm::vec2(origin);
        const glm::vec2 high = glm::max(a, b) + grow - glm::vec2(origin);
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
        const int x1 = std::min(size.x, static_cast<int>(std::ceil(high.x)));
        const int y1 = std::min(size.y, static_cast<int>(std::ceil(high.y)));
        const glm::vec2 e = b - a;
        // The floor avoids dividing by 0 when two corners coincide; t is then 0 and the distance
        // is taken to `a`.
        const float squared = std::max(e.x * e.x + e.y * e.y, 1e-12f);
        for (int y = y0; y < y1; ++y) {
            float* row = grid.get() + Cell(size, 0, y);
            const float wy = Centre(origin.y, y) - a.y;
            for (int x = x0; x < x1; ++x) {
                const float wx = Centre(origin.x, x) - a.x;
                const float t = Clamp((wx * e.x + wy * e.y) / squared, 0.0f, 1.0f);
                row[x] = Min(row[x], Length(wx - e.x * t, wy - e.y * t));
            }
        }
    }
    std::vector<float> crossings;
    for (int y = 0; y < size.y; ++y) {
        const float py = Centre(origin.y, y);
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 a = points_[i];
            const glm::vec2 b = points_[(i + 1) % n];
            // Counting only one end as on the row means an outline passing through a corner
            // crosses once, not twice. Level edges never count, so b.y - a.y is not 0 below.
            if ((a.y <= py) != (b.y <= py)) {
                crossings.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        const float* crossing = crossings.data();
        const float* last = crossing + crossings.size();
        bool inside = false;
        float* row = grid.get() + Cell(size, 0, y);
        for (int x = 0; x < size.x; ++x) {
            const float px = Centre(origin.x, x);
            // Crossings and pixels both run left to right, so one pass is enough, and those left
            // of the block are used up at the first pixel. Crossings at 1.2 and 5.7 put centres
            // 1.5 to 5.5 inside.
            while (crossing != last && *crossing <= px) {
                inside = !inside;
                ++crossing;
            }
            // The sign goes on before the radius comes off, so a radius swells the outline
            // outwards. Inside pixels that no edge's box reached become very negative, which still
            // reads as inside.
            row[x] = (inside ? -row[x] : row[x]) - shape_.radius;
        }
    }
    return grid;
}

std::unique_ptr<float[]> ShapeDistance::PatternGrid(glm::ivec2 origin, glm::ivec2 size) const {
    // px and py include the origin, so a pattern measured in separate blocks lines up across them.
    const ImageShape& s = shape_;
    switch (s.kind) {
    case ShapeKind::Stripes: {
        const float a = glm::radians(s.angle);
        // The stripes' unit normal: angle 0 gives (0, 1), so they run along x and repeat along y.
        const glm::vec2 normal{-std::sin(a), std::cos(a)};
        return Fill(origin, size, [&](float px, float py) {
            return Periodic(px * normal.x + py * normal.y, s.spacing, s.offset) - s.width * 0.5f;
        });
    }
    case ShapeKind::Dots:
        return Fill(origin, size, [&](float px, float py) {
            const float row = std::floor(py / s.cell.y);
            // The test is against 0, not 1, because the remainder of a negative odd row is -1.
            const float shift = s.stagger && static_cast<long>(row) % 2 != 0 ? s.cell.x * 0.5f : 0.0f;
            const float cx = (std::floor((px - shift) / s.cell.x) + 0.5f) * s.cell.x + shift;
            const float cy = (row + 0.5f) * s.cell.y;
            return Length(cx - px, cy - py) - s.radius;
        });
    case ShapeKind::Ticks:
        return Fill(origin, size, [&](float px, float py) {
            const float fromEdge = s.fromBottom ? s.size.y - py : py;
            const float dx = Periodic(px, s.spacing, s.offset) - s.width * 0.5f;
            // The tick spans 0 to `length` from its edge, measured from its middle: for length 8,
            // a point at 10 gives 6 - 4 = 2.
            const float dy = std::abs(fromEdge - s.length * 0.5f) - s.length * 0.5f;
            return Length(Max(dx, 0.0f), Max(dy, 0.0f)) + Min(Max(dx, dy), 0.0f);
        });
    case ShapeKind::Weave:
        return Fill(origin, size, [&](float px, float py) {
            const float ix = std::floor(px / s.cell.x);
            const float iy = std::floor(py / s.cell.y);
            const float lx = px - (ix + 0.5f) * s.cell.x;
            const float ly = py - (iy + 0.5f) * s.cell.y;
            // Cells alternate like a chessboard between a bar along x and one along y. Each bar
            // fills its cell lengthwise, and the smaller half size as radius rounds its ends.
            const bool acrossX = static_cast<long>(ix + iy) % 2 == 0;
            const float hx = acrossX ? s.cell.x * 0.5f : s.width * 0.5f;
            const float hy = acrossX ? s.width * 0.5f : s.cell.y * 0.5f;
            return Box(lx, ly, hx, hy, Min(hx, hy));
        });
    default:
        return Cells(size, kFar);
    }
}

void ShapeDistance::Bounds(float grow, glm::vec2& min, glm::vec2& max) const {
    const ImageShape& s = shape_;
    switch (s.kind) {
    case ShapeKind::Rect:
        min = s.at;
        max = s.at + s.size;
        break;
    case ShapeKind::Circle:
        min = s.center - (s.radius + s.ring * 0.5f);
        max = s.center + (s.radius + s.ring * 0.5f);
        break;
    case ShapeKind::Line:
    case ShapeKind::Polygon: {
        // Starting inside out lets the first point set both corners.
        min = glm::vec2(kFar);
        max = glm::vec2(-kFar);
        for (const glm::vec2& p : points_) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        const float reach = s.kind == ShapeKind::Line ? s.width * 0.5f : s.radius;
        min -= reach;
        max += reach;
        break;
    }
    default:
        min = glm::vec2(-kFar);
        max = glm::vec2(kFar);
        // Returns before growing, as the range is already as wide as a float allows.
        return;
    }
    min -= grow;
    max += grow;
}

} // namespace device::images
