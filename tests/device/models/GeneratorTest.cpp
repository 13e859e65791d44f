// The generators' shapes: sizes as their fields say, every face wound outward (counter-clockwise seen
// from outside) with normals that agree, closed where they should be.
#include "device/models/Capsule.h"
#include "device/models/Ellipsoid.h"
#include "device/models/Extrusion.h"
#include "device/models/Lathe.h"
#include "device/models/MeshEdits.h"
#include "device/models/RoundedBox.h"
#include "device/models/Tube.h"
#include "device/render/MeshData.h"

#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using device::models::MeshEdits;
using device::render::MeshData;

// Starts inside out, low far above high, so the first vertex sets both corners. A mesh with no
// vertices stays that way and yields a size of about -2e9, which no case expects.
struct Bounds {
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds bounds;
    for (const auto& vertex : mesh.vertices) {
        bounds.low = glm::min(bounds.low, vertex.position);
        bounds.high = glm::max(bounds.high, vertex.position);
    }
    return bounds;
}

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], tolerance) << what << " axis " << c;
    }
}

// For a convex shape around `centre`: every triangle of some area faces away from the centre, and so do
// its vertices' normals. Returns how many triangles were checked.
int ExpectOutward(const MeshData& mesh, glm::vec3 centre, const std::string& what) {
    int checked = 0;
    int inward = 0;
    int badNormals = 0;
    // Adding to i avoids size() - 2, which would wrap to a huge unsigned number for an empty mesh;
    // one or two leftover indices are ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 face = MeshEdits::FaceNormal(mesh, i);
        // A triangle with no area has no direction to judge, so it counts neither as checked nor
        // as wrong.
        if (glm::length(face) < 1e-9f) {
            continue;
        }
        const glm::vec3 middle =
            (mesh.vertices[mesh.indices[i]].position + mesh.vertices[mesh.indices[i + 1]].position +
             mesh.vertices[mesh.indices[i + 2]].position) /
            3.0f;
        ++checked;
        // On a cube of side 1 round the origin, the +x face has its middle at x = 0.5 and its
        // normal along +x, so the product is positive; wound the other way it is negative. Zero
        // counts as inward.
        inward += glm::dot(face, middle - centre) <= 0.0f ? 1 : 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // A smooth normal may lean away from its face, but by less than 90 degrees: at a right
            // angle the product is 0 and counts as bad.
            badNormals += glm::dot(mesh.vertices[mesh.indices[i + k]].normal, face) <= 0.0f ? 1 : 0;
        }
    }
    EXPECT_EQ(inward, 0) << what << ": triangles wound inward";
    EXPECT_EQ(badNormals, 0) << what << ": vertex normals against their triangle";
    return checked;
}

} // namespace

TEST(GeneratorTest, ConvexShapesWindOutwardAndMatchTheirSizes) {
    struct Case {
        std::string name;
        std::function<MeshData()> build;
        glm::vec3 size;
    };
    using namespace device::models;
    const Case cases[] = {
        {.name = "flat box",
         .build =
             [] {
                 return RoundedBox{.size = {0.4f, 0.2f, 0.6f}}.Build();
             },
         .size = {0.4f, 0.2f, 0.6f}},
        {.name = "rounded box",
         .build =
             [] {
                 // The size is the whole extent with the rounding inside it, so the bounds
                 // expected are those of the flat box.
                 return RoundedBox{.size = {0.4f, 0.2f, 0.6f}, .radius = 0.05f, .segments = 3}.Build();
             },
         .size = {0.4f, 0.2f, 0.6f}},
        {.name = "ellipsoid",
         .build =
             [] {
                 return Ellipsoid{.size = {0.2f, 0.3f, 0.4f}}.Build();
             },
         .size = {0.2f, 0.3f, 0.4f}},
        {.name = "capsule",
         .build = [] { return Capsule{.radius = 0.1f, .height = 0.5f}.Build(); },
         .size = {0.2f, 0.5f, 0.2f}},
        {.name = "lathe cylinder",
         .build =
             [] {
                 // Profile points are radius and height: a radius of 0.3 spans 0.6 in x and z, and
                 // heights from -0.5 to 0.5 span 1.0 in y.
                 return Lathe{.profile = {{0.3f, -0.5f}, {0.3f, 0.5f}}}.Build();
             },
         .size = {0.6f, 1.0f, 0.6f}},
        {.name = "lathe half",
         .build =
             [] {
                 // Half a turn reaches the radius on one side of the axis only, so x spans 0.3
                 // while z still spans 0.6.
                 return Lathe{.profile = {{0.3f, -0.5f}, {0.3f, 0.5f}}, .arc = {0.0f, 180.0f}}.Build();
             },
         .size = {0.3f, 1.0f, 0.6f}},
        {.name = "straight tube, flat caps",
         .build =
             [] {
                 Tube tube;
                 tube.path = {{0, 0, 0}, {0, 1, 0}};
                 tube.radius = 0.1f;
                 tube.caps = Tube::Caps::Flat;
                 return tube.Build();
             },
         .size = {0.2f, 1.0f, 0.2f}},
        {.name = "straight tube, round caps",
         .build =
             [] {
                 Tube tube;
                 // The caps are left at their default. The expected length is the path's 1.0 plus
                 // a radius of 0.1 beyond each end, 1.2 in all, where the flat caps above add
                 // nothing.
                 tube.path = {{0, 0, 0}, {1, 0, 0}};
                 tube.radius = 0.1f;
                 return tube.Build();
             },
         .size = {1.2f, 0.2f, 0.2f}},
        {.name = "extruded square, counter-clockwise",
         .build =
             [] {
                 return Extrusion{.outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, .depth = 0.2f}.Build();
             },
         .size = {1.0f, 1.0f, 0.2f}},
        {.name = "extruded triangle, clockwise",
         .build =
             [] {
                 return Extrusion{.outline = {{0, 0}, {0, 1}, {1, 0}}, .depth = 0.2f}.Build();
             },
         .size = {1.0f, 1.0f, 0.2f}},
    };
    for (const Case& c : cases) {
        const MeshData mesh = c.build();
        const Bounds bounds = BoundsOf(mesh);
        // Only the extent is compared, not where the mesh lies. The tolerance leaves room for
        // round shapes made of flat facets, whose outermost vertices may fall just short of the
        // true curve.
        ExpectVec(bounds.high - bounds.low, c.size, 2e-3f, c.name + " size");
        // The lathe's half keeps its cut face on the axis, so its middle is off the bounds' centre.
        const glm::vec3 centre =
            c.name == "lathe half" ? glm::vec3(0.1f, 0.0f, 0.0f) : (bounds.low + bounds.high) * 0.5f;
        // If every triangle were skipped, both fault counts would be 0 and ExpectOutward would
        // pass, so the number it really checked is tested too.
        EXPECT_GT(ExpectOutward(mesh, centre, c.name), 4) << c.name;
    }
}
