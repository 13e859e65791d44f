// Tests of the 3D view: meshes drawn where the camera projects them and nowhere else, hidden objects
// left out, cameras in depth order with their backgrounds, placeholders for missing models and
// textures, blend shapes, the sRGB round trip and batching.
#include "device/render/SceneRenderer.h"
#include "device/render/RenderFixture.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

using testing_support::Bytes;
using testing_support::CountDifferent;
using testing_support::CountPixels;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Rgba;
using testing_support::Show;

namespace {

constexpr glm::vec4 kSky{0.66f, 0.84f, 0.96f, 1.0f};
constexpr glm::vec4 kRose{0.91f, 0.46f, 0.54f, 1.0f};
constexpr glm::vec4 kMint{0.74f, 0.9f, 0.83f, 1.0f};

class SceneRendererTest : public testing_support::RenderFixture {
protected:
    // Warnings logged so far that mention every one of `words`.
    int WarningsAbout(const std::vector<std::string>& words) const {
        return static_cast<int>(
            std::count_if(log.Lines().begin(), log.Lines().end(), [&](const platform::LogLine& line) {
                return line.level == platform::LogLevel::Warning &&
                       std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                           return line.message.find(word) != std::string::npos;
                       });
            }));
    }

    platform::LogCapture log;
};

TEST_F(SceneRendererTest, ABoxCoversItsMiddleAndTheBackgroundFillsTheRest) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    AddMesh("Box", "box", {0, 0, 5}, {1, 1, 1}, kRose);
    const device::RgbaImage image = Render();
    Keep(image, "box");
    const Rgba middle = PixelAt(image, kWidth / 2, kHeight / 2);
    EXPECT_FALSE(Near(middle, Bytes(kSky), 10)) << Show(middle);
    // Reddish: the rose box lit, not some other colour.
    EXPECT_GT(middle[0], middle[2] + 30) << Show(middle);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}}) {
        EXPECT_TRUE(Near(PixelAt(image, x, y), Bytes(kSky)))
            << x << "," << y << " is " << Show(PixelAt(image, x, y));
    }
    // A 1 m box at 5 m with a 50 degree view spans about a quarter of the frame's height.
    const int covered = CountPixels(image, Bytes(kSky), true);
    EXPECT_GT(covered, kWidth * kHeight / 40);
    EXPECT_LT(covered, kWidth * kHeight / 4);
}

// A card turned across the view has slanted edges: multisampled, their pixels blend the card with the
// background; without samples each pixel is one or the other.
TEST_F(SceneRendererTest, MultisamplingBlendsEdgesAndNoSamplesLeavesThemHard) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    AddMesh("Card", "plane", {0, 0, 5}, {1.5f, 1, 1.5f}, kRose).GetTransform().SetEulerAngles({-90, 0, 30});
    const auto edgePixels = [&](int samples) {
        UseMultisamples(samples);
        const device::RgbaImage image = Render();
        const Rgba card = PixelAt(image, kWidth / 2, kHeight / 2);
        EXPECT_FALSE(Near(card, Bytes(kSky), 10)) << Show(card);
        int between = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba pixel = PixelAt(image, x, y);
                between += Near(pixel, card, 3) || Near(pixel, Bytes(kSky), 3) ? 0 : 1;
            }
        }
        return between;
    };
    EXPECT_GT(edgePixels(4), 40);
    EXPECT_LT(edgePixels(0), 5);
}

TEST_F(SceneRendererTest, APointLandsOnThePixelTheCameraProjectsItTo) {
    struct Case {
        const char* name;
        glm::vec3 cameraPosition;
        glm::vec3 cameraDegrees;
        glm::vec3 world;
    };
    const std::vector<Case> cases = {
        {.name = "left and up, straight view",
         .cameraPosition = {0, 0, 0},
         .cameraDegrees = {0, 0, 0},
         .world = {-1.0f, 1.4f, 6.0f}},
        {.name = "right and down",
         .cameraPosition = {0, 0, 0},
         .cameraDegrees = {0, 0, 0},
         .world = {1.2f, -2.0f, 8.0f}},
        {.name = "pitched down and yawed",
         .cameraPosition = {0, 2.6f, -6},
         .cameraDegrees = {20, 30, 0},
         .world = {2.0f, 0.5f, -1.0f}},
        {.name = "rolled",
         .cameraPosition = {1, 1, 1},
         .cameraDegrees = {0, -20, 25},
         .world = {-0.5f, 2.2f, 6.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (platform::GameObject* root : Scene().RootObjects()) {
            root->SetActive(false);
        }
        platform::Camera& camera =
            AddCamera(std::string("Camera ") + c.name, c.cameraPosition, c.cameraDegrees, kSky);
        AddMesh(std::string("Ball ") + c.name, "sphere", c.world, glm::vec3(0.25f), kMint);
        const device::RgbaImage image = Render();
        const glm::ivec2 pixel = PixelOf(camera.WorldToScreenPoint(c.world));
        ASSERT_GE(pixel.x, 2);
        ASSERT_LT(pixel.x, kWidth - 2);
        ASSERT_GE(pixel.y, 2);
        ASSERT_LT(pixel.y, kHeight - 2);
        EXPECT_FALSE(Near(PixelAt(image, pixel.x, pixel.y), Bytes(kSky), 10))
            << "the ball is not at " << pixel.x << "," << pixel.y;
        // The point's mirror image across the frame's middle is background: left and right are not
        // swapped, nor up and down.
        const glm::ivec2 mirrored{kWidth - 1 - pixel.x, kHeight - 1 - pixel.y};
        EXPECT_TRUE(Near(PixelAt(image, mirrored.x, mirrored.y), Bytes(kSky)))
            << mirrored.x << "," << mirrored.y << " is " << Show(PixelAt(image, mirrored.x, mirrored.y));
    }
}

TEST_F(SceneRendererTest, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
    struct Case {
        const char* name;
        std::function<void(platform::MeshRenderer&, platform::GameObject& parent)> hide;
    };
    const std::vector<Case> cases = {
        {.name = "object inactive",
         .hide = [](platform::MeshRenderer& r,
                    platform::GameObject&) { r.GetGameObject().SetActive(false); }},
        {.name = "parent inactive",
         .hide = [](platform::MeshRenderer&, platform::GameObject& parent) { parent.SetActive(false); }},
        {.name = "renderer disabled",
         .hide = [](platform::MeshRenderer& r, platform::GameObject&) { r.SetEnabled(false); }},
    };
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    platform::GameObject& parent = Scene().CreateObject("Parent");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.SetActive(true);
        platform::MeshRenderer& box = AddMesh(c.name, "box", {0, 0, 4}, {1, 1, 1}, kRose);
        box.GetTransform().SetParent(&parent.GetTransform());
        EXPECT_GT(CountPixels(Render(), Bytes(kSky), true), 100) << "drawn while shown";
        c.hide(box, parent);
        EXPECT_EQ(CountPixels(Render(), Bytes(kSky), true), 0);
        box.GetGameObject().SetActive(false);
    }
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderAndOnlyOpaqueBackgroundsClear) {
    struct Case {
        const char* name;
        float greenDepth;
        float clearDepth;
        bool greenEnabled;
        // What shows around the box.
        glm::vec4 background;
    };
    constexpr glm::vec4 kGreen{0.5f, 0.75f, 0.6f, 1.0f};
    constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
    const std::vector<Case> cases = {
        // The transparent camera comes later and keeps the green one's picture.
        {.name = "transparent over opaque",
         .greenDepth = -1,
         .clearDepth = 0,
         .greenEnabled = true,
         .background = kGreen},
        // The opaque camera comes later and clears over the transparent one.
        {.name = "opaque over transparent",
         .greenDepth = 2,
         .clearDepth = 1,
         .greenEnabled = true,
         .background = kGreen},
        // The lowest camera clears to its colour even when that is transparent (black once shown).
        {.name = "transparent alone",
         .greenDepth = 0,
         .clearDepth = 0,
         .greenEnabled = false,
         .background = {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (platform::GameObject* root : Scene().RootObjects()) {
            root->SetActive(false);
        }
        // Made in the opposite order to the depths of the first case, so creation order does not decide.
        platform::Camera& clear =
            AddCamera(std::string("Clear ") + c.name, {0, 0, 0}, {0, 0, 0}, kTransparent, c.clearDepth);
        platform::Camera& green =
            AddCamera(std::string("Green ") + c.name, {0, 0, 0}, {0, 0, 0}, kGreen, c.greenDepth);
        green.SetEnabled(c.greenEnabled);
        (void)clear;
        AddMesh(std::string("Box ") + c.name, "box", {0, 0, 5}, {1, 1, 1}, kRose);
        const device::RgbaImage image = Render();
        EXPECT_TRUE(Near(PixelAt(image, 2, 2), Bytes(c.background))) << Show(PixelAt(image, 2, 2));
        EXPECT_FALSE(Near(PixelAt(image, kWidth / 2, kHeight / 2), Bytes(c.background), 10))
            << "the box shows";
    }
}

TEST_F(SceneRendererTest, ACameraDrawsOnlyTheObjectsOnTheLayersOfItsMask) {
    platform::Camera& camera = AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    AddMesh("Plain", "box", {-0.6f, 0.6f, 5}, glm::vec3(0.5f), kRose);
    platform::MeshRenderer& marked = AddMesh("Marked", "box", {0.6f, 0.6f, 5}, glm::vec3(0.5f), kRose);
    marked.GetGameObject().SetLayer(3);
    platform::GameObject& tape = Scene().CreateObject("Tape");
    tape.SetLayer(3);
    platform::LineRenderer& line = tape.AddComponent<platform::LineRenderer>();
    line.positions = {{-0.8f, -0.8f, 5.0f}, {0.8f, -0.8f, 5.0f}};
    line.width = 0.2f;
    line.color = kMint;
    const auto drawn = [&](const device::RgbaImage& image, glm::vec3 world) {
        const glm::ivec2 pixel = PixelOf(camera.WorldToScreenPoint(world));
        return !Near(PixelAt(image, pixel.x, pixel.y), Bytes(kSky), 6);
    };
    // What a new camera starts with.
    const int defaultMask = camera.cullingMask;
    struct Case {
        const char* name;
        int mask;
        bool plain;
        bool marked;
    };
    const std::vector<Case> cases = {
        {.name = "every layer by default", .mask = defaultMask, .plain = true, .marked = true},
        {.name = "layer 3 alone", .mask = 1 << 3, .plain = false, .marked = true},
        {.name = "layer 0 alone", .mask = 1 << 0, .plain = true, .marked = false},
        {.name = "layers 0 and 3", .mask = (1 << 0) | (1 << 3), .plain = true, .marked = true},
        {.name = "no layer", .mask = 0, .plain = false, .marked = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.cullingMask = c.mask;
        const device::RgbaImage image = Render();
        EXPECT_EQ(drawn(image, {-0.6f, 0.6f, 5}), c.plain) << "the box on layer 0";
        EXPECT_EQ(drawn(image, {0.6f, 0.6f, 5}), c.marked) << "the box on layer 3";
        EXPECT_EQ(drawn(image, {0.0f, -0.8f, 5}), c.marked) << "the line on layer 3";
        EXPECT_TRUE(Near(PixelAt(image, 2, 2), Bytes(kSky))) << "the background clears whatever the mask";
    }
}

TEST_F(SceneRendererTest, BackgroundsComeOutAsAuthoredThroughTheLinearView) {
    struct Case {
        const char* name;
        glm::vec4 colour;
        Rgba expected;
    };
    // Display colours in, the same bytes out: not encoded twice (0.5 would read 188) nor left linear
    // (0.5 would read 55).
    const std::vector<Case> cases = {
        {.name = "mid grey", .colour = {0.5f, 0.5f, 0.5f, 1.0f}, .expected = {128, 128, 128, 255}},
        {.name = "dark and light", .colour = {0.2f, 0.8f, 0.05f, 1.0f}, .expected = {51, 204, 13, 255}},
        {.name = "cream", .colour = {1.0f, 0.957f, 0.902f, 1.0f}, .expected = {255, 244, 230, 255}},
    };
    platform::Camera& camera = AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.backgroundColor = c.colour;
        const Rgba pixel = PixelAt(Render(), kWidth / 2, kHeight / 2);
        EXPECT_TRUE(Near(pixel, c.expected, 1)) << Show(pixel);
    }
}

TEST_F(SceneRendererTest, AnUnlitSurfaceComesOutAsAuthored) {
    // Lines are unlit: a mid-grey ribbon across the view reads back mid grey, blended in linear light
    // where it is half transparent over black.
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 1});
    platform::LineRenderer& line = Scene().CreateObject("Ribbon").AddComponent<platform::LineRenderer>();
    line.positions = {{-3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}};
    line.width = 1.0f;
    line.color = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_TRUE(Near(PixelAt(Render(), kWidth / 2, kHeight / 2), {128, 128, 128, 255}, 1));
    // Half of linear white over black is linear 0.5, which a screen shows as 188.
    line.color = {1.0f, 1.0f, 1.0f, 0.5f};
    EXPECT_TRUE(Near(PixelAt(Render(), kWidth / 2, kHeight / 2), {188, 188, 188, 255}, 2));
}

TEST_F(SceneRendererTest, LitGreyTurnedToTheLightIsBrighterThanTurnedAway) {
    // Two grey boxes lit by the same light: the face toward the key light (up and front-left) is
    // brighter than one facing away, and the shaded side keeps most of its colour (no black shadows).
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    platform::MeshRenderer& box =
        AddMesh("Grey", "box", {0, 0, 3}, {1.4f, 1.4f, 1.4f}, {0.5f, 0.5f, 0.5f, 1.0f});
    box.GetTransform().SetEulerAngles({0, 0, 0});
    const Rgba front = PixelAt(Render(), kWidth / 2, kHeight / 2);
    box.GetTransform().SetEulerAngles({0, 180, 0});
    // A box turned half way is the same box: facing -z again.
    EXPECT_TRUE(Near(PixelAt(Render(), kWidth / 2, kHeight / 2), front));
    box.GetTransform().SetPosition({0, 0, 3});
    platform::Camera& camera = *Scene().FindObjectOfType<platform::Camera>();
    // From behind, the face seen is turned away from the light.
    camera.GetTransform().SetPosition({0, 0, 6});
    camera.GetTransform().SetEulerAngles({0, 180, 0});
    const Rgba back = PixelAt(Render(), kWidth / 2, kHeight / 2);
    EXPECT_GT(front[0], back[0] + 15) << Show(front) << " vs " << Show(back);
    EXPECT_GT(back[0], front[0] * 45 / 100) << Show(back);
    // Grey stays grey under the warm key and the cool sky: no channel drifts far.
    EXPECT_LT(std::abs(front[0] - front[2]), 20) << Show(front);
}

// A missing model warns once for its name, however many objects draw it (a crowd shares its faces); a
// missing texture once for each object that uses it.
TEST_F(SceneRendererTest, AModelNotMadeYetDrawsAsAPlaceholderAndWarnsOnce) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    AddMesh("Bride", "wedding_dress_body", {-0.2f, 0, 1.2f}, {1, 1, 1}, kRose);
    AddMesh("Mannequin", "wedding_dress_body", {0.2f, 0, 1.2f}, {1, 1, 1}, kMint);
    AddMesh("Taped", "box", {-0.2f, -0.5f, 2.0f}, {0.3f, 0.3f, 0.3f}, kMint).texture = "tape_inches";
    AddMesh("Also taped", "box", {0.2f, -0.5f, 2.0f}, {0.3f, 0.3f, 0.3f}, kMint).texture = "tape_inches";
    device::RgbaImage image;
    for (int frame = 0; frame < 3; ++frame) {
        image = Render();
    }
    Keep(image, "placeholder");
    const glm::ivec2 left =
        PixelOf(Scene().FindObjectOfType<platform::Camera>()->WorldToScreenPoint({-0.2f, 0, 1.2f}));
    EXPECT_FALSE(Near(PixelAt(image, left.x, left.y), Bytes(kSky), 10)) << "the placeholder shows";
    EXPECT_EQ(WarningsAbout({"wedding_dress_body"}), 1);
    EXPECT_EQ(WarningsAbout({"wedding_dress_body", "for Bride;"}), 1) << "naming the first object";
    EXPECT_EQ(WarningsAbout({"tape_inches", "for Taped;"}), 1);
    EXPECT_EQ(WarningsAbout({"tape_inches", "for Also taped;"}), 1);
    // The built-in shapes are no one's placeholder.
    EXPECT_EQ(WarningsAbout({"'box'"}), 0);
}

TEST_F(SceneRendererTest, AMissingTextureDrawsThePlainColour) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    platform::MeshRenderer& box = AddMesh("Box", "box", {0, 0, 4}, {1, 1, 1}, kRose);
    const device::RgbaImage plain = Render();
    box.texture = "cutting_dashes";
    box.textureOffset = {0.3f, 0.1f};
    EXPECT_EQ(CountDifferent(plain, Render(), 0), 0);
}

// Black and white stripes across u for "tape_inches"; no other texture.
class StripeSource : public device::render::TextureSource {
public:
    std::optional<device::RgbaImage> Make(std::string_view name) override {
        if (name != "tape_inches") {
            return std::nullopt;
        }
        device::RgbaImage image{.width = 2, .height = 1, .pixels = {}};
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t value = x % 2 == 0 ? 255 : 0;
            image.pixels.insert(image.pixels.end(), {value, value, value, 255});
        }
        return image;
    }
};

TEST_F(SceneRendererTest, ATextureFromTheSourceIsDrawnOnMeshesAndLines) {
    Renderer().Textures().SetSource(std::make_unique<StripeSource>());
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    platform::MeshRenderer& box = AddMesh("Box", "box", {0, 0.5f, 3}, {1, 1, 1}, {1, 1, 1, 1});
    platform::LineRenderer& line = Scene().CreateObject("Tape").AddComponent<platform::LineRenderer>();
    line.positions = {{-0.6f, -0.8f, 3.0f}, {0.6f, -0.8f, 3.0f}};
    line.width = 0.15f;
    line.textureScale = {3.0f, 1.0f};
    const device::RgbaImage plain = Render();
    box.texture = "tape_inches";
    line.texture = "tape_inches";
    const device::RgbaImage textured = Render();
    Keep(textured, "texture");
    platform::Camera& camera = *Scene().FindObjectOfType<platform::Camera>();
    // Along the tape, dark and light marks alternate where the plain tape was one colour.
    int darkMarks = 0;
    int lightMarks = 0;
    for (float x = -0.5f; x <= 0.5f; x += 0.02f) {
        const glm::ivec2 pixel = PixelOf(camera.WorldToScreenPoint({x, -0.8f, 3.0f}));
        const int red = PixelAt(textured, pixel.x, pixel.y)[0];
        darkMarks += red < 110 ? 1 : 0;
        lightMarks += red > 200 ? 1 : 0;
    }
    EXPECT_GT(darkMarks, 5);
    EXPECT_GT(lightMarks, 5);
    EXPECT_GT(CountDifferent(plain, textured), 500) << "the box's faces are striped too";
    EXPECT_EQ(WarningsAbout({"tape_inches"}), 0);
}

TEST_F(SceneRendererTest, BlendShapeWeightsChangeTheDrawnShape) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    platform::GameObject& face = Scene().CreateObject("Face");
    face.GetTransform().SetPosition({0, 0, 1.0f});
    platform::SkinnedMesh& skin = face.AddComponent<platform::SkinnedMesh>();
    skin.mesh = "customer_face";
    const device::RgbaImage rest = Render();
    Keep(rest, "face-rest");
    EXPECT_GT(CountPixels(rest, Bytes(kSky), true), 500) << "the face draws";
    skin.SetBlendShapeWeight(0, 100.0f);
    const device::RgbaImage wide = Render();
    Keep(wide, "face-wide");
    // Wider: more of the frame covered, and the change is more than an edge's worth of pixels.
    EXPECT_GT(CountPixels(wide, Bytes(kSky), true), CountPixels(rest, Bytes(kSky), true) + 200);
    skin.SetBlendShapeWeight(0, 0.0f);
    skin.SetBlendShapeWeight(1, 150.0f);
    EXPECT_GT(CountDifferent(rest, Render()), 200) << "a second shape, exaggerated past 100";
    skin.SetBlendShapeWeight(1, 0.0f);
    EXPECT_EQ(CountDifferent(rest, Render(), 0), 0) << "back to rest";
    skin.SetEnabled(false);
    EXPECT_EQ(CountPixels(Render(), Bytes(kSky), true), 0) << "a disabled skinned mesh is not drawn";
}

TEST_F(SceneRendererTest, ObjectsOfOneShapeShareADrawCall) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    Render();
    const device::render::FrameStats empty = stats;
    AddMesh("Box 0", "box", {0, 0, 6}, glm::vec3(0.3f), kRose);
    Render();
    const device::render::FrameStats one = stats;
    for (int i = 1; i < 12; ++i) {
        AddMesh("Box " + std::to_string(i), "box", {-1.5f + 0.25f * static_cast<float>(i), 0, 6},
                glm::vec3(0.2f), kMint);
    }
    Render();
    EXPECT_EQ(stats.drawCalls, one.drawCalls);
    EXPECT_EQ(stats.triangles - empty.triangles, 12 * (one.triangles - empty.triangles));
    EXPECT_GT(one.triangles, empty.triangles);
}

} // namespace

namespace {

// What lies wholly outside a pass's view is left out of it: its triangles are not sent, and what the
// camera sees is drawn as it was.
TEST_F(SceneRendererTest, MeshesOutsideTheViewAreLeftOutWithoutChangingThePicture) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    AddMesh("Seen", "box", {0, 0, 6}, glm::vec3(0.6f), kRose);
    const auto alone = Render();
    const device::render::FrameStats seen = stats;
    // Far behind the camera, far to a side and far above: outside the view and the shadow light's box.
    AddMesh("Behind", "box", {0, 0, -40}, glm::vec3(0.6f), kMint);
    AddMesh("Left", "box", {-40, 0, 6}, glm::vec3(0.6f), kMint);
    AddMesh("Above", "box", {0, 40, 6}, glm::vec3(0.6f), kMint);
    const auto withHidden = Render();
    EXPECT_EQ(CountDifferent(alone, withHidden, 0), 0);
    EXPECT_EQ(stats.triangles, seen.triangles);
    // Just behind the camera it is out of the view but may still cast a shadow into it: the shadow pass
    // keeps it (one box's 12 triangles), the lit pass does not.
    AddMesh("Near behind", "box", {0, 0, -2}, glm::vec3(0.6f), kMint);
    Render();
    EXPECT_EQ(stats.triangles, seen.triangles + 12);
    // One that reaches into the view from outside it is drawn.
    AddMesh("Edge", "box", {-3.2f, 0, 6}, glm::vec3(4.0f, 0.4f, 0.4f), kMint);
    Render();
    EXPECT_EQ(stats.triangles, seen.triangles + 12 + 24);
}

} // namespace
