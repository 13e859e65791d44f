// Tests of what the 3D view adds to meshes: lines between their points, particles while they live,
// the blur of the whole view, and the key light's shadows on the floor.
#include "device/render/RenderFixture.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using testing_support::Bytes;
using testing_support::CountDifferent;
using testing_support::CountPixels;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Show;

namespace {

constexpr glm::vec4 kSky{0.66f, 0.84f, 0.96f, 1.0f};
constexpr glm::vec4 kRose{0.91f, 0.46f, 0.54f, 1.0f};
constexpr glm::vec4 kWalnut{0.55f, 0.43f, 0.39f, 1.0f};
constexpr float kFrame = 1.0f / 60.0f;

class SceneEffectsTest : public testing_support::RenderFixture {
protected:
    platform::Camera& Camera() { return *Scene().FindObjectOfType<platform::Camera>(); }
    bool Drawn(const device::RgbaImage& image, glm::vec3 world) {
        const glm::ivec2 pixel = PixelOf(Camera().WorldToScreenPoint(world));
        return !Near(PixelAt(image, pixel.x, pixel.y), Bytes(kSky), 6);
    }
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine.Frame(kFrame);
        }
    }
};

TEST_F(SceneEffectsTest, ALineDrawsBetweenItsPointsAndNowhereElse) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    platform::GameObject& holder = Scene().CreateObject("Tape");
    holder.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    platform::LineRenderer& line = holder.AddComponent<platform::LineRenderer>();
    line.positions = {{-0.8f, 0.0f, 5.0f}, {0.0f, 0.6f, 5.0f}, {0.8f, 0.0f, 5.0f}};
    line.useWorldSpace = false;
    line.width = 0.12f;
    line.color = kRose;
    line.texture = "tape_inches";
    const device::RgbaImage image = Render();
    Keep(image, "line");
    // Local points, placed by the object half a metre down.
    for (const glm::vec3& on :
         {glm::vec3(-0.4f, -0.2f, 5.0f), glm::vec3(0.0f, 0.1f, 5.0f), glm::vec3(0.75f, -0.45f, 5.0f)}) {
        EXPECT_TRUE(Drawn(image, on)) << on.x << "," << on.y;
    }
    for (const glm::vec3& off :
         {glm::vec3(0.0f, -0.5f, 5.0f), glm::vec3(1.1f, -0.5f, 5.0f), glm::vec3(0.0f, 0.6f, 5.0f)}) {
        EXPECT_FALSE(Drawn(image, off)) << off.x << "," << off.y;
    }
    line.SetEnabled(false);
    EXPECT_EQ(CountPixels(Render(), Bytes(kSky), true), 0) << "a disabled line";
}

TEST_F(SceneEffectsTest, ParticlesDrawWhileAliveAndNotAfter) {
    AddCamera("Camera", {0, 1, -3}, {0, 0, 0}, kSky);
    platform::GameObject& emitter = Scene().CreateObject("Confetti");
    emitter.GetTransform().SetPosition({0, 0.5f, 0});
    emitter.SetActive(false);
    platform::ParticleEffect& effect = emitter.AddComponent<platform::ParticleEffect>();
    effect.looping = false;
    effect.duration = 0.1f;
    effect.emissionRate = 0.0f;
    effect.burstCount = 60;
    effect.startLifetime = 1.0f;
    effect.colors = {kRose, {0.96f, 0.78f, 0.4f, 1.0f}, {0.74f, 0.9f, 0.83f, 1.0f}};
    const device::RgbaImage empty = Render();
    emitter.SetActive(true);
    RunFor(0.3f);
    ASSERT_EQ(effect.ParticleCount(), 60);
    const device::RgbaImage alive = Render();
    Keep(alive, "particles");
    EXPECT_GT(CountDifferent(empty, alive), 200) << "the burst shows";
    // The same particles at the same ages draw the same picture: nothing comes from the clock.
    EXPECT_EQ(CountDifferent(alive, Render(), 0), 0);
    RunFor(0.2f);
    EXPECT_GT(CountDifferent(alive, Render()), 50) << "they move as they age";
    RunFor(0.7f);
    ASSERT_EQ(effect.ParticleCount(), 0);
    EXPECT_EQ(CountDifferent(empty, Render(), 0), 0) << "all gone once they died";
}

TEST_F(SceneEffectsTest, ParticlesDrawOnlyForACameraThatSeesTheirLayer) {
    platform::Camera& camera = AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    const auto addBurst = [&](const std::string& name, float x, int layer) {
        platform::GameObject& emitter = Scene().CreateObject(name);
        emitter.GetTransform().SetPosition({x, 0.0f, 5.0f});
        emitter.SetLayer(layer);
        emitter.SetActive(false);
        platform::ParticleEffect& effect = emitter.AddComponent<platform::ParticleEffect>();
        effect.looping = false;
        effect.duration = 0.1f;
        effect.emissionRate = 0.0f;
        effect.burstCount = 40;
        effect.startLifetime = 5.0f;
        effect.startSpeed = 0.3f;
        effect.startSize = 0.15f;
        effect.gravity = 0.0f;
        effect.colors = {kRose};
        emitter.SetActive(true);
    };
    // Made with the layers out of order, so the runs the renderer groups them into do not follow the scene.
    addBurst("Left on 4", -0.6f, 4);
    addBurst("Middle on 0", 0.0f, 0);
    addBurst("Right on 4", 0.6f, 4);
    RunFor(0.2f);
    const auto changedIn = [&](const device::RgbaImage& image, float x) {
        const glm::ivec2 centre = PixelOf(Camera().WorldToScreenPoint({x, 0.0f, 5.0f}));
        int count = 0;
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                count += Near(PixelAt(image, centre.x + dx, centre.y + dy), Bytes(kSky), 6) ? 0 : 1;
            }
        }
        return count > 10;
    };
    struct Case {
        const char* name;
        int mask;
        bool onFour;
        bool onZero;
    };
    const std::vector<Case> cases = {
        {.name = "all layers", .mask = -1, .onFour = true, .onZero = true},
        {.name = "layer 4", .mask = 1 << 4, .onFour = true, .onZero = false},
        {.name = "layer 0", .mask = 1 << 0, .onFour = false, .onZero = true},
        {.name = "neither", .mask = 1 << 7, .onFour = false, .onZero = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.cullingMask = c.mask;
        const device::RgbaImage image = Render();
        EXPECT_EQ(changedIn(image, -0.6f), c.onFour) << "the left burst";
        EXPECT_EQ(changedIn(image, 0.6f), c.onFour) << "the right burst";
        EXPECT_EQ(changedIn(image, 0.0f), c.onZero) << "the middle burst";
    }
}

TEST_F(SceneEffectsTest, TheBlurSoftensTheWholeViewOnlyWhileItHasStrengthAndASource) {
    platform::Camera& camera = AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kSky);
    AddMesh("Box", "box", {-0.4f, 0, 4}, {0.7f, 0.7f, 0.7f}, kRose);
    AddMesh("Pillar", "box", {0.6f, 0, 5}, {0.3f, 2.0f, 0.3f}, kWalnut);
    const device::RgbaImage sharp = Render();
    platform::BlurEffect& blur = camera.GetGameObject().AddComponent<platform::BlurEffect>();
    platform::BlurSource& source = camera.GetGameObject().AddComponent<platform::BlurSource>();
    struct Case {
        const char* name;
        float strength;
        bool sourceOn;
        bool blurred;
    };
    const std::vector<Case> cases = {
        {.name = "no strength", .strength = 0.0f, .sourceOn = true, .blurred = false},
        {.name = "source off", .strength = 3.0f, .sourceOn = false, .blurred = false},
        {.name = "a little", .strength = 0.5f, .sourceOn = true, .blurred = true},
        {.name = "full", .strength = 3.0f, .sourceOn = true, .blurred = true},
    };
    int lastChange = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blur.SetStrength(c.strength);
        source.SetEnabled(c.sourceOn);
        const device::RgbaImage image = Render();
        const int changed = CountDifferent(sharp, image);
        if (!c.blurred) {
            EXPECT_EQ(CountDifferent(sharp, image, 0), 0);
            continue;
        }
        Keep(image, std::string("blur-") + c.name);
        // More strength reaches further from the edges.
        EXPECT_GT(changed, lastChange + 100);
        lastChange = changed;
        // The middle of the flat background far from any edge keeps its colour.
        EXPECT_TRUE(Near(PixelAt(image, 4, 4), Bytes(kSky))) << Show(PixelAt(image, 4, 4));
    }
}

TEST_F(SceneEffectsTest, ACameraAfterTheBlurredOneDrawsSharpOverTheBlur) {
    constexpr int kCustomerLayer = 5;
    constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
    platform::Camera& main = AddCamera("Main", {0, 0, 0}, {0, 0, 0}, kSky);
    main.cullingMask = ~(1 << kCustomerLayer);
    // The same depth as the main camera: the scene order puts it after.
    platform::Camera& front = AddCamera("Front", {0, 0, 0}, {0, 0, 0}, kTransparent);
    front.cullingMask = 1 << kCustomerLayer;
    // The shop well above and below the customer, further apart than the blur reaches.
    AddMesh("Shelf", "box", {0, 1.8f, 5}, {1.2f, 0.5f, 0.5f}, kRose);
    AddMesh("Counter", "box", {0, -1.8f, 5}, {1.2f, 0.5f, 0.5f}, kWalnut);
    platform::MeshRenderer& customer = AddMesh("Customer", "box", {0, 0, 5}, glm::vec3(0.6f), kWalnut);
    customer.GetGameObject().SetLayer(kCustomerLayer);
    platform::BlurEffect& blur = main.GetGameObject().AddComponent<platform::BlurEffect>();
    main.GetGameObject().AddComponent<platform::BlurSource>();
    const device::RgbaImage sharp = Render();
    const device::render::FrameStats sharpStats = stats;
    ASSERT_TRUE(Drawn(sharp, {0, 0, 5})) << "the front camera draws the customer";
    blur.SetStrength(3.0f);
    const device::RgbaImage blurred = Render();
    Keep(blurred, "blur-under-front-camera");
    // The customer and the ring of sky about her edges come out as they did unblurred.
    const glm::ivec2 low = PixelOf(main.WorldToScreenPoint({-0.4f, -0.4f, 5}));
    const glm::ivec2 high = PixelOf(main.WorldToScreenPoint({0.4f, 0.4f, 5}));
    int compared = 0;
    for (int y = std::min(low.y, high.y); y <= std::max(low.y, high.y); ++y) {
        for (int x = std::min(low.x, high.x); x <= std::max(low.x, high.x); ++x) {
            EXPECT_TRUE(Near(PixelAt(blurred, x, y), PixelAt(sharp, x, y))) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 300);
    // The shop behind her softens.
    EXPECT_GT(CountDifferent(sharp, blurred), 200);
    // The blur's four passes and the one that lays the blurred picture under the front camera.
    EXPECT_EQ(stats.drawCalls, sharpStats.drawCalls + 5);

    // With the front camera off, the customer is not drawn and the whole view blurs as before.
    front.SetEnabled(false);
    const device::RgbaImage alone = Render();
    EXPECT_FALSE(Drawn(alone, {0, 0, 5}));
    EXPECT_GT(CountDifferent(sharp, alone), 200);
}

TEST_F(SceneEffectsTest, AnObjectShadowsTheFloorAwayFromTheLight) {
    // Looking straight down on a floor, with a ball held a metre above it.
    AddCamera("Camera", {0, 6, 1}, {90, 0, 0}, kSky);
    AddMesh("Floor", "plane", {0, 0, 1}, {8, 1, 8}, kWalnut);
    const device::RgbaImage bare = Render();
    AddMesh("Ball", "sphere", {0, 1, 1}, glm::vec3(0.4f), kRose);
    const device::RgbaImage shadowed = Render();
    Keep(shadowed, "shadow");
    // The light comes from above, front-left (toward -x and -z), so the ball's shadow falls toward +x and
    // +z: where the ray from the light through the ball's centre meets the floor.
    const glm::vec3 towardLight = glm::normalize(glm::vec3(-0.3214f, 0.766f, -0.5567f));
    const glm::vec3 underLight = glm::vec3(0, 1, 1) - towardLight * (1.0f / towardLight.y);
    const glm::ivec2 inShadow = PixelOf(Camera().WorldToScreenPoint(underLight));
    const testing_support::Rgba lit = PixelAt(bare, inShadow.x, inShadow.y);
    const testing_support::Rgba dark = PixelAt(shadowed, inShadow.x, inShadow.y);
    EXPECT_LT(dark[0], lit[0] * 90 / 100) << Show(dark) << " vs " << Show(lit);
    // Soft, not black: the floor keeps most of its colour.
    EXPECT_GT(dark[0], lit[0] * 55 / 100) << Show(dark) << " vs " << Show(lit);
    // On the lit side of the ball the floor is as it was.
    const glm::ivec2 away =
        PixelOf(Camera().WorldToScreenPoint(glm::vec3(0, 1, 1) + glm::vec3(-0.8f, -1.0f, -0.8f)));
    EXPECT_TRUE(Near(PixelAt(shadowed, away.x, away.y), PixelAt(bare, away.x, away.y)));
}

} // namespace
