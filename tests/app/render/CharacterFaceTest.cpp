// The characters' faces from the shipped models, drawn as the game drives them: the shape each face
// blinks with closes its eyes, and the shapes the game raises while someone talks or laughs open the
// mouth. A face whose shapes are out of the order the game counts on fails here.
#include "app/Assets.h"
#include "app/ModelMeshes.h"
#include "device/render/RenderFixture.h"
#include "platform/animation/SkinnedMesh.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using testing_support::PixelAt;

namespace {

constexpr glm::vec4 kCream{1.0f, 0.96f, 0.9f, 1.0f};

// The face's ink (eyes, brows, the mouth and its opening) above and below the line three quarters down
// the face at rest, which runs between the eyes and the mouth.
struct Ink {
    int eyes = 0;
    int mouth = 0;
};

class CharacterFaceTest : public testing_support::RenderFixture {
protected:
    CharacterFaceTest() : RenderFixture({240, 240}) {}

    void SetUp() override {
        RenderFixture::SetUp();
        app::ModelMeshes::AddTo(Renderer().Meshes(), app::Assets::Root());
        // Straight in front of the face, which looks along +z.
        AddCamera("Camera", {0.0f, 0.0f, 0.55f}, {0.0f, 180.0f, 0.0f}, kCream);
    }

    platform::SkinnedMesh& AddFace(const std::string& mesh) {
        platform::SkinnedMesh& skin = Scene().CreateObject("Face").AddComponent<platform::SkinnedMesh>();
        skin.mesh = mesh;
        return skin;
    }

    static bool IsInk(const testing_support::Rgba& pixel) { return pixel[0] + pixel[1] + pixel[2] < 330; }

    // The rows the face covers at rest, whatever its colours: the band split is taken from them.
    static std::pair<int, int> DrawnRows(const device::RgbaImage& image) {
        const testing_support::Rgba background = testing_support::Bytes(kCream);
        int top = image.height;
        int bottom = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (!testing_support::Near(PixelAt(image, x, y), background)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return {top, bottom};
    }

    static Ink Measure(const device::RgbaImage& image, std::pair<int, int> rows) {
        const int split = rows.first + (rows.second - rows.first) * 3 / 4;
        Ink ink;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (IsInk(PixelAt(image, x, y))) {
                    (y < split ? ink.eyes : ink.mouth) += 1;
                }
            }
        }
        return ink;
    }
};

TEST_F(CharacterFaceTest, EachFaceBlinksAndOpensItsMouthWithTheShapesTheGameDrives) {
    struct Case {
        const char* mesh;
        int blink;
        // The shapes raised while the face talks or laughs: the entry's talk (6, or 0 at a conference)
        // and the reaction off the perfect zone (0) of the customer, the speaker's talking loop (1), the
        // groom's (0) and the party boy's (2) laughs.
        std::vector<int> open = {};
    };
    const std::vector<Case> cases = {
        {.mesh = "customer_face", .blink = 5, .open = {0, 6}},
        {.mesh = "bride_face", .blink = 5},
        {.mesh = "party_girl_face", .blink = 5},
        {.mesh = "speaker_face", .blink = 5, .open = {1}},
        {.mesh = "groom_face", .blink = 3, .open = {0}},
        {.mesh = "party_boy_face", .blink = 3, .open = {2}},
        {.mesh = "guest_face", .blink = 3},
        {.mesh = "audience_face", .blink = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        platform::SkinnedMesh& face = AddFace(c.mesh);
        const device::RgbaImage rest = Render();
        Keep(rest, std::string("face-") + c.mesh);
        const std::pair<int, int> rows = DrawnRows(rest);
        const Ink atRest = Measure(rest, rows);
        ASSERT_GT(atRest.eyes, 400) << "two dark eyes and brows show";
        ASSERT_GT(atRest.mouth, 40) << "a mouth shows";

        face.SetBlendShapeWeight(c.blink, 100.0f);
        const device::RgbaImage blink = Render();
        Keep(blink, std::string("face-") + c.mesh + "-blink");
        EXPECT_LT(Measure(blink, rows).eyes, atRest.eyes * 6 / 10) << "the eyes close";
        face.SetBlendShapeWeight(c.blink, 0.0f);

        for (const int shape : c.open) {
            SCOPED_TRACE(shape);
            face.SetBlendShapeWeight(shape, 100.0f);
            const device::RgbaImage open = Render();
            Keep(open, std::string("face-") + c.mesh + "-" + std::to_string(shape));
            EXPECT_GT(Measure(open, rows).mouth, atRest.mouth * 3 / 2) << "the mouth opens";
            face.SetBlendShapeWeight(shape, 0.0f);
        }
        face.GetGameObject().DestroyImmediate();
    }
}

} // namespace
