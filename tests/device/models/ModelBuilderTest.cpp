// What the builder does with parts: closed shapes stay closed and wind outward (their signed volume is
// their volume), mirrored parts too; transforms are the scene's; normals as asked; blend shapes move
// only what they name, by what they change.
#include "device/models/Extrusion.h"
#include "device/models/Lathe.h"
#include "device/models/MeshEdits.h"
#include "device/models/ModelText.h"
#include "device/models/Tube.h"
#include "device/render/ColourSpace.h"
#include "device/render/MeshData.h"
#include "platform/core/Rotation.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

using device::models::MeshEdits;
using device::render::MeshData;
using testing_support::BuiltModel;
using testing_support::BuiltParts;

// By the divergence theorem: positive and the enclosed volume when every face winds outward.
float SignedVolume(const MeshData& mesh) {
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

// Zero for a closed surface: its faces' areas, each along its normal, cancel out.
float OpenArea(const MeshData& mesh) {
    glm::vec3 sum{0.0f};
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 face = MeshEdits::FaceNormal(mesh, i);
        sum += face;
        area += glm::length(face);
    }
    return glm::length(sum) / std::max(area, 1e-9f);
}

MeshData Sub(const MeshData& mesh, std::size_t firstVertex, std::size_t vertexCount) {
    MeshData part;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (mesh.indices[i] >= firstVertex && mesh.indices[i] < firstVertex + vertexCount) {
            for (std::size_t k = 0; k < 3; ++k) {
                part.indices.push_back(mesh.indices[i + k]);
            }
        }
    }
    part.vertices = mesh.vertices;
    return part;
}

} // namespace

TEST(ModelBuilderTest, ClosedShapesEncloseTheirVolumeWoundOutward) {
    struct Case {
        std::string name;
        std::string parts;
        float volume;
        float tolerance;
    };
    const float pi = glm::pi<float>();
    const Case cases[] = {
        {.name = "box",
         .parts = R"([{"shape": "box", "size": [0.4, 0.2, 0.6]}])",
         .volume = 0.048f,
         .tolerance = 1e-5f},
        {.name = "ellipsoid",
         .parts = R"([{"shape": "sphere", "size": [0.2, 0.3, 0.4], "segments": 64, "rings": 48}])",
         .volume = 4.0f / 3.0f * pi * 0.1f * 0.15f * 0.2f,
         .tolerance = 3e-4f},
        {.name = "lathe cup of a crease and a cap",
         .parts = R"([{"shape": "lathe", "segments": 96, "profile": [[0, 0], [0.3, 0], [0.3, 1]]}])",
         .volume = pi * 0.09f,
         .tolerance = 2e-3f},
        {.name = "lathe quarter",
         .parts =
             R"([{"shape": "lathe", "segments": 96, "arc": [90, 180], "profile": [[0, 0], [0.3, 0], [0.3, 1]]}])",
         .volume = pi * 0.09f / 4.0f,
         .tolerance = 1e-3f},
        {.name = "tube with flat caps",
         .parts =
             R"([{"shape": "tube", "path": [[0, 0, 0], [0, 0, 1]], "radius": 0.1, "caps": "flat", "segments": 64}])",
         .volume = pi * 0.01f,
         .tolerance = 1e-4f},
        {.name = "closed tube loop",
         .parts = R"([{"shape": "tube", "closed": true, "radius": 0.05, "segments": 32, "steps": 8,
                       "path": [[1.000000, 0, 0.000000], [0.866025, 0, 0.500000], [0.500000, 0, 0.866025], [0.000000, 0, 1.000000], [-0.500000, 0, 0.866025], [-0.866025, 0, 0.500000], [-1.000000, 0, 0.000000], [-0.866025, 0, -0.500000], [-0.500000, 0, -0.866025], [-0.000000, 0, -1.000000], [0.500000, 0, -0.866025], [0.866025, 0, -0.500000]]}])",
         // A ring of twelve points round a circle of radius 1: about a torus.
         .volume = 2.0f * pi * pi * 1.0f * 0.0025f,
         .tolerance = 1e-3f},
        {.name = "extruded L, counter-clockwise",
         .parts =
             R"([{"shape": "extrude", "depth": 0.5, "outline": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]]}])",
         .volume = 1.5f,
         .tolerance = 1e-5f},
        {.name = "extruded L, clockwise",
         .parts =
             R"([{"shape": "extrude", "depth": 0.5, "outline": [[0, 2], [1, 2], [1, 1], [2, 1], [2, 0], [0, 0]]}])",
         .volume = 1.5f,
         .tolerance = 1e-5f},
        {.name = "a part turned inside out by a negative scale",
         .parts = R"([{"shape": "box", "size": [1, 1, 1], "scale": [-1, 1, 1]}])",
         .volume = 1.0f,
         .tolerance = 1e-5f},
    };
    for (const Case& c : cases) {
        const MeshData mesh = BuiltParts(c.parts);
        EXPECT_NEAR(SignedVolume(mesh), c.volume, c.tolerance) << c.name;
        EXPECT_LT(OpenArea(mesh), 1e-4f) << c.name << " is closed";
    }
}

// Two halves of one lathe meet along their cut: together the whole, their cut faces back to back.
TEST(ModelBuilderTest, TheHalvesOfALatheArcMeetAtTheirCut) {
    const std::string profile = R"("profile": [[0, 0], [0.3, 0], [0.2, 0.5], [0.25, 1], [0, 1]])";
    const MeshData whole = BuiltParts(R"([{"shape": "lathe", "segments": 48, )" + profile + "}]");
    const MeshData right =
        BuiltParts(R"([{"shape": "lathe", "segments": 24, "arc": [0, 180], )" + profile + "}]");
    const MeshData left =
        BuiltParts(R"([{"shape": "lathe", "segments": 24, "arc": [180, 360], )" + profile + "}]");
    EXPECT_NEAR(SignedVolume(right) + SignedVolume(left), SignedVolume(whole), 1e-5f);
    EXPECT_NEAR(SignedVolume(right), SignedVolume(left), 1e-5f);
    // Headings 0 to 180 lie at x >= 0, the other half at x <= 0; each cut lies in the x = 0 plane.
    int cutRight = 0;
    for (const auto& vertex : right.vertices) {
        EXPECT_GE(vertex.position.x, -1e-5f);
        if (std::abs(vertex.position.x) < 1e-5f && std::abs(std::abs(vertex.normal.x) - 1.0f) < 1e-5f) {
            ++cutRight;
            EXPECT_LT(vertex.normal.x, 0.0f) << "the right half's cut faces -x, toward the other half";
        }
    }
    int cutLeft = 0;
    for (const auto& vertex : left.vertices) {
        EXPECT_LE(vertex.position.x, 1e-5f);
        if (std::abs(vertex.position.x) < 1e-5f && std::abs(std::abs(vertex.normal.x) - 1.0f) < 1e-5f) {
            ++cutLeft;
            EXPECT_GT(vertex.normal.x, 0.0f);
        }
    }
    EXPECT_GT(cutRight, 0);
    EXPECT_EQ(cutLeft, cutRight);
}

// A mirrored part is built twice, the copy in -x, and both copies wind outward.
TEST(ModelBuilderTest, AMirroredPartIsTwoPartsBothWoundOutward) {
    const MeshData once =
        BuiltParts(R"([{"shape": "sphere", "size": [0.1, 0.1, 0.1], "position": [0.2, 0, 0]}])");
    const MeshData twice = BuiltParts(
        R"([{"shape": "sphere", "size": [0.1, 0.1, 0.1], "position": [0.2, 0, 0], "mirror": "x"}])");
    ASSERT_EQ(twice.vertices.size(), 2 * once.vertices.size());
    const std::size_t half = once.vertices.size();
    const MeshData original = Sub(twice, 0, half);
    const MeshData mirrored = Sub(twice, half, half);
    EXPECT_NEAR(SignedVolume(original), SignedVolume(once), 1e-7f);
    EXPECT_NEAR(SignedVolume(mirrored), SignedVolume(once), 1e-7f) << "the copy winds outward too";
    for (std::size_t v = 0; v < half; ++v) {
        EXPECT_FLOAT_EQ(twice.vertices[half + v].position.x, -twice.vertices[v].position.x);
        EXPECT_FLOAT_EQ(twice.vertices[half + v].normal.x, -twice.vertices[v].normal.x);
        EXPECT_GT(glm::dot(twice.vertices[half + v].normal,
                           twice.vertices[half + v].position - glm::vec3(-0.2f, 0, 0)),
                  0.0f)
            << "the copy's normals point out of it";
    }
}

// A part is placed as a scene object is: scaled, turned by platform::Rotation::Euler, then moved.
TEST(ModelBuilderTest, APartsTransformIsTheScenes) {
    const MeshData plain = BuiltParts(R"([{"shape": "box", "size": [0.4, 0.2, 0.1]}])");
    const MeshData placed = BuiltParts(
        R"([{"shape": "box", "size": [0.4, 0.2, 0.1], "position": [1, 2, 3], "rotation": [30, 45, 10], "scale": [2, 1, 3]}])");
    ASSERT_EQ(plain.vertices.size(), placed.vertices.size());
    const glm::quat turn = platform::Rotation::Euler({30, 45, 10});
    for (std::size_t v = 0; v < plain.vertices.size(); ++v) {
        const glm::vec3 expected =
            glm::vec3(1, 2, 3) + turn * (plain.vertices[v].position * glm::vec3(2, 1, 3));
        EXPECT_LT(glm::distance(placed.vertices[v].position, expected), 1e-5f) << v;
        // The box's faces stay flat: the turned normal of the scaled face.
        EXPECT_LT(glm::distance(placed.vertices[v].normal, turn * plain.vertices[v].normal), 1e-5f) << v;
    }
}

TEST(ModelBuilderTest, NormalsAreFlatOrSmoothAsAsked) {
    const MeshData flat =
        BuiltParts(R"([{"shape": "sphere", "normals": "flat", "segments": 8, "rings": 6}])");
    for (std::size_t i = 0; i + 2 < flat.indices.size(); i += 3) {
        const glm::vec3 face = MeshEdits::FaceNormal(flat, i);
        if (glm::length(face) < 1e-9f) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_LT(glm::distance(flat.vertices[flat.indices[i + k]].normal, glm::normalize(face)), 1e-5f);
        }
    }
    // A smooth box's corner shares one normal, along the diagonal.
    const MeshData smooth = BuiltParts(R"([{"shape": "box", "normals": "smooth"}])");
    int corners = 0;
    for (const auto& vertex : smooth.vertices) {
        if (glm::distance(vertex.position, glm::vec3(0.5f)) < 1e-6f) {
            ++corners;
            EXPECT_LT(glm::distance(vertex.normal, glm::normalize(glm::vec3(1.0f))), 1e-5f);
        }
    }
    EXPECT_EQ(corners, 3) << "one vertex of each of the three faces at the corner";
}

// Blend shapes: the target is the model rebuilt with the changed fields, less the model, vertex by
// vertex; only the named parts move, a mirrored part on both sides.
TEST(ModelBuilderTest, ABlendShapeMovesOnlyThePartsItNamesByWhatItChanges) {
    const std::string text = R"({"models": {"face": {
        "parts": [
            {"name": "head", "shape": "sphere", "size": [0.2, 0.24, 0.2]},
            {"name": "eye", "shape": "sphere", "size": [0.02, 0.03, 0.01], "position": [0.04, 0.02, 0.1], "mirror": "x"},
            {"name": "mouth", "shape": "tube", "radius": 0.005, "path": [[-0.03, -0.05, 0.1], [0.03, -0.05, 0.1]]}],
        "blendShapes": [
            {"name": "open", "parts": {"mouth": {"position": [0, -0.01, 0]}}},
            {"name": "blink", "parts": {"eye": {"scale": [1, 0, 1]}}}]}}})";
    const MeshData face = BuiltModel(text, "face");
    const std::size_t head = BuiltParts(R"([{"shape": "sphere", "size": [0.2, 0.24, 0.2]}])").vertices.size();
    const std::size_t eyes =
        BuiltParts(R"([{"shape": "sphere", "size": [0.02, 0.03, 0.01], "mirror": "x"}])").vertices.size();
    ASSERT_EQ(face.targets.size(), 2U);
    const auto& open = face.targets[0];
    const auto& blink = face.targets[1];
    ASSERT_EQ(open.size(), face.vertices.size());
    for (std::size_t v = 0; v < face.vertices.size(); ++v) {
        const bool isMouth = v >= head + eyes;
        const bool isEye = v >= head && !isMouth;
        EXPECT_LT(glm::distance(open[v], isMouth ? glm::vec3(0, -0.01f, 0) : glm::vec3(0.0f)), 1e-6f) << v;
        // Blinking flattens each eye onto its own middle, on both sides.
        const glm::vec3 p = face.vertices[v].position;
        const glm::vec3 flattened = isEye ? glm::vec3(0.0f, 0.02f - p.y, 0.0f) : glm::vec3(0.0f);
        EXPECT_LT(glm::distance(blink[v], flattened), 1e-6f) << v;
    }
}

// A nested model is its parts placed by the part, its colours swapped as asked, around the ones of the
// model that holds it.
TEST(ModelBuilderTest, ANestedModelIsPlacedAndRecolouredByItsPart) {
    const std::string text = R"({"models": {
        "bead": {"parts": [{"shape": "sphere", "color": "rose", "size": [0.1, 0.1, 0.1]}]},
        "pair": {"parts": [{"model": "bead", "position": [0.5, 0, 0], "mirror": "x", "recolor": {"rose": "sky"}}]},
        "necklace": {"parts": [{"model": "pair", "position": [0, 1, 0], "recolor": {"sky": "mint"}}]}}})";
    const MeshData bead = BuiltModel(text, "bead");
    const MeshData necklace = BuiltModel(text, "necklace");
    ASSERT_EQ(necklace.vertices.size(), 2 * bead.vertices.size());
    const glm::vec4 mint =
        device::render::ColourSpace::ToLinear(*testing_support::ModelPalette().Find("mint"));
    for (std::size_t v = 0; v < bead.vertices.size(); ++v) {
        EXPECT_LT(
            glm::distance(necklace.vertices[v].position, bead.vertices[v].position + glm::vec3(0.5f, 1, 0)),
            1e-6f);
        EXPECT_EQ(necklace.vertices[v].colour, mint) << "rose to sky inside, sky to mint outside";
    }
    EXPECT_NEAR(SignedVolume(necklace), 2 * SignedVolume(bead), 1e-7f);
}
