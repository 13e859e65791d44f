// The shipped shop drawn as the game starts it: the scene loaded through the game's own data at the
// stage a player's store holds, run on the game's frame rate, and rendered at the phone size the game
// is laid out for. The pictures are kept in /tmp/render3d to be looked at.
#include "app/render/ShippedShopRenderFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using testing_support::Bytes;
using testing_support::CountPixels;

namespace {

class ShopFrameTest : public testing_support::ShippedShopRenderFixture {
protected:
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 90.0f) {
            engine.Frame(1.0f / 90.0f);
        }
    }

    // The rig camera's background: what shows wherever nothing of the place is drawn.
    testing_support::Rgba Background() {
        const platform::GameObject* camera = Scene().FindPath("/MainCamera/Camera");
        EXPECT_NE(camera, nullptr);
        return Bytes(camera->GetComponent<platform::Camera>()->backgroundColor);
    }

    // The customer's pixels: the frame drawn as it is, against the same frame with her layer left out.
    int CustomerPixels(const device::RgbaImage& withHer) {
        std::vector<std::pair<platform::Camera*, int>> masks;
        for (platform::Camera* camera : Scene().FindObjectsOfType<platform::Camera>()) {
            masks.emplace_back(camera, camera->cullingMask);
            camera->cullingMask &= ~(1 << kCustomerLayer);
        }
        const device::RgbaImage without = Render();
        for (const auto& [camera, mask] : masks) {
            camera->cullingMask = mask;
        }
        return testing_support::CountDifferent(withHer, without);
    }

    static constexpr int kCustomerLayer = 10;
    // At most this share of a frame, in hundredths, may be bare background: the place fills the shot.
    static constexpr int kBarePercent = 1;
};

// The shop fills the entry shot around the door, and the customer walks in from it: small at first,
// nearer later.
TEST_F(ShopFrameTest, TheEntryFillsTheFrameWithTheShopAndTheCustomerComesIn) {
    LoadAt(0, 0);
    RunFor(0.5f);
    const device::RgbaImage start = Render();
    Keep(start, "shop-entry");
    EXPECT_LE(CountPixels(start, Background()), 540 * 960 / 100 * kBarePercent);
    EXPECT_LE(stats.drawCalls, 100);
    const int far = CustomerPixels(start);
    EXPECT_GT(far, 100) << "the customer is drawn";
    RunFor(4.0f);
    const device::RgbaImage later = Render();
    Keep(later, "shop-entry-later");
    EXPECT_LE(stats.drawCalls, 100);
    EXPECT_GT(CustomerPixels(later), far * 3) << "she has come nearer";
}

// Every later stage, and each occasion's wide shot and close-up, shows its place across the whole
// frame within the draw call budget.
TEST_F(ShopFrameTest, EveryLaterStageAndOccasionFillsTheFrameWithinTheDrawCallBudget) {
    struct Case {
        const char* name;
        int stage;
        int occasion;
        // Where the rig is moved to after the start, when the shot is not the stage's own pose: an
        // occasion's close-up for the tear.
        std::optional<glm::vec3> rig = std::nullopt;
    };
    const std::vector<Case> cases = {
        {.name = "measurement", .stage = 1, .occasion = 0},
        {.name = "cutting", .stage = 2, .occasion = 0},
        {.name = "sewing", .stage = 3, .occasion = 0},
        {.name = "wedding", .stage = 4, .occasion = 0},
        {.name = "wedding-close-up", .stage = 4, .occasion = 0, .rig = glm::vec3(117.56f, 4.22f, 186.98f)},
        {.name = "party", .stage = 4, .occasion = 1},
        {.name = "party-close-up", .stage = 4, .occasion = 1, .rig = glm::vec3(117.71f, 4.02f, 183.84f)},
        {.name = "conference", .stage = 4, .occasion = 2},
        {.name = "conference-close-up",
         .stage = 4,
         .occasion = 2,
         .rig = glm::vec3(118.3f, 3.483f, 187.971f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadAt(c.stage, c.occasion);
        RunFor(1.0f);
        if (c.rig) {
            Scene().FindPath("/MainCamera")->GetTransform().SetPosition(*c.rig);
        }
        const device::RgbaImage image = Render();
        Keep(image, std::string("shop-") + c.name);
        EXPECT_LE(CountPixels(image, Background()), 540 * 960 / 100 * kBarePercent);
        EXPECT_LE(stats.drawCalls, 100);
    }
}

} // namespace
