// The shipped outfits, placed as the occasion scenes place them and drawn from the front: the torn
// shape (blend shape 0) splits each one so the background shows between its halves, and the tight
// shape (blend shape 1) pulls its silhouette in.
#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "device/render/RenderFixture.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/data/Palette.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using testing_support::Bytes;
using testing_support::CountDifferent;
using testing_support::CountPixels;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Show;

namespace {

constexpr glm::vec4 kBackground{0.0f, 1.0f, 0.0f, 1.0f};

struct Piece {
    const char* mesh;
    // Where the scene puts the piece's object, in the wearer's space (her feet at the origin).
    glm::vec3 position;
};

struct Outfit {
    const char* name;
    // The pieces that split apart: a left and a right half, or one mesh holding both.
    std::vector<Piece> halves;
    // The piece above them, which opens its own seam.
    Piece body;
    // The share of the tear the body piece takes in its scene.
    float bodyShare = 1.0f;
    // A point on the front seam between the halves, in the wearer's space: covered while whole.
    glm::vec3 seam{0.0f};
};

const Outfit kOutfits[] = {
    {.name = "wedding",
     .halves = {{"wedding_dress_left", {-0.12f, 0.9f, 0.0f}}, {"wedding_dress_right", {0.12f, 0.9f, 0.0f}}},
     .body = {"wedding_dress_body", {0.0f, 1.2f, 0.0f}},
     .seam = {0.0f, 0.3f, 0.3f}},
    {.name = "party",
     .halves = {{"party_dress_left", {-0.11f, 0.9f, 0.0f}}, {"party_dress_right", {0.11f, 0.9f, 0.0f}}},
     .body = {"party_dress_body", {0.0f, 1.18f, 0.0f}},
     .seam = {0.0f, 0.66f, 0.25f}},
    {.name = "trousers",
     .halves = {{"suit_trousers_left", {-0.1f, 0.45f, 0.0f}}, {"suit_trousers_right", {0.1f, 0.45f, 0.0f}}},
     .body = {"suit_jacket", {0.0f, 1.2f, 0.0f}},
     .bodyShare = 0.5f,
     .seam = {0.0f, 0.86f, 0.16f}},
    {.name = "skirt",
     .halves = {{"suit_skirt", {0.0f, 0.7f, 0.0f}}},
     .body = {"suit_jacket", {0.0f, 1.2f, 0.0f}},
     .bodyShare = 0.5f,
     .seam = {0.0f, 0.56f, 0.2f}},
};

void PrintTo(const Outfit& outfit, std::ostream* out) {
    *out << outfit.name;
}

// Every shipped model, built once for all the tests.
const std::map<std::string, device::render::MeshData>& ShippedModels() {
    static const std::map<std::string, device::render::MeshData> models = [] {
        const std::string assets = HEMLINE_ASSETS_DIR;
        const platform::Palette palette = platform::Palette::Read(assets + "/palette.json");
        const device::models::ModelCatalog catalog =
            device::models::ModelCatalog::ReadFolder(assets + "/models", palette);
        return device::models::ModelBuilder(catalog, palette).BuildAll();
    }();
    return models;
}

class OutfitRenderTest : public testing_support::RenderFixture, public ::testing::WithParamInterface<Outfit> {
protected:
    OutfitRenderTest() : RenderFixture({216, 384}) {}

    void SetUp() override {
        RenderFixture::SetUp();
        // In front of the wearer, at her hips' height, looking at her.
        AddCamera("Camera", {0.0f, 0.9f, 3.4f}, {0.0f, 180.0f, 0.0f}, kBackground);
        wearer_ = &Scene().CreateObject("Wearer");
    }

    platform::SkinnedMesh& Wear(const Piece& piece) {
        const auto found = ShippedModels().find(piece.mesh);
        EXPECT_NE(found, ShippedModels().end()) << piece.mesh << " is not a shipped model";
        if (found != ShippedModels().end()) {
            Renderer().Meshes().Add(piece.mesh, found->second);
            EXPECT_EQ(found->second.targets.size(), 2U) << piece.mesh << ": a torn and a tight shape";
        }
        platform::GameObject& object = Scene().CreateObject(piece.mesh, *wearer_);
        object.GetTransform().SetLocalPosition(piece.position);
        platform::SkinnedMesh& mesh = object.AddComponent<platform::SkinnedMesh>();
        mesh.mesh = piece.mesh;
        mesh.blendShapeCount = 2;
        return mesh;
    }

    // The halves of the outfit, worn.
    std::vector<platform::SkinnedMesh*> WearHalves() {
        std::vector<platform::SkinnedMesh*> halves;
        for (const Piece& piece : GetParam().halves) {
            halves.push_back(&Wear(piece));
        }
        return halves;
    }

    static void Set(const std::vector<platform::SkinnedMesh*>& meshes, int shape, float weight) {
        for (platform::SkinnedMesh* mesh : meshes) {
            mesh->SetBlendShapeWeight(shape, weight);
        }
    }

    static std::string PictureName(const char* what) {
        return std::string("outfit-") + GetParam().name + "-" + what;
    }

    // Pixels the outfit covers.
    static int Covered(const device::RgbaImage& image) {
        return CountPixels(image, Bytes(kBackground), true);
    }

    testing_support::Rgba SeamPixel(const device::RgbaImage& image, glm::vec3 seam) {
        const glm::vec3 screen = Scene().FindObjectOfType<platform::Camera>()->WorldToScreenPoint(seam);
        const glm::ivec2 pixel = PixelOf(screen);
        return PixelAt(image, pixel.x, pixel.y);
    }

    platform::GameObject* wearer_ = nullptr;
};

TEST_P(OutfitRenderTest, TheTornHalvesSwingApartSoTheBackgroundShowsAlongTheSeam) {
    const std::vector<platform::SkinnedMesh*> halves = WearHalves();
    const device::RgbaImage whole = Render();
    Set(halves, 0, 100.0f);
    const device::RgbaImage torn = Render();
    Keep(whole, PictureName("halves-whole"));
    Keep(torn, PictureName("halves-torn"));
    const glm::vec3 seam = GetParam().seam;
    EXPECT_FALSE(Near(SeamPixel(whole, seam), Bytes(kBackground))) << "the whole outfit covers its seam";
    EXPECT_TRUE(Near(SeamPixel(torn, seam), Bytes(kBackground)))
        << "the torn one shows the background there, not " << Show(SeamPixel(torn, seam));
}

TEST_P(OutfitRenderTest, TheTornOutfitDiffersFromTheWholeOneOverAGoodShareOfIt) {
    const std::vector<platform::SkinnedMesh*> halves = WearHalves();
    platform::SkinnedMesh& body = Wear(GetParam().body);
    const device::RgbaImage whole = Render();
    Set(halves, 0, 100.0f);
    body.SetBlendShapeWeight(0, 100.0f * GetParam().bodyShare);
    const device::RgbaImage torn = Render();
    Keep(whole, PictureName("whole"));
    Keep(torn, PictureName("torn"));
    const int covered = Covered(whole);
    EXPECT_GT(covered, 216 * 384 / 20) << "the outfit is in the picture";
    EXPECT_GT(CountDifferent(whole, torn, 8), covered / 5) << "of " << covered << " pixels";
}

TEST_P(OutfitRenderTest, TheTightShapePullsTheSilhouetteIn) {
    std::vector<platform::SkinnedMesh*> pieces = WearHalves();
    pieces.push_back(&Wear(GetParam().body));
    const device::RgbaImage whole = Render();
    Set(pieces, 1, 100.0f);
    const device::RgbaImage tight = Render();
    Keep(tight, PictureName("tight"));
    EXPECT_LT(Covered(tight), Covered(whole) * 9 / 10) << "a tenth or more of the outline pulled in";
}

INSTANTIATE_TEST_SUITE_P(Shipped, OutfitRenderTest, ::testing::ValuesIn(kOutfits),
                         [](const ::testing::TestParamInfo<Outfit>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
