// The shipped shop drawn as the game starts it: the scene loaded through the game's own data at the
// stage a player's store holds, run on the game's frame rate, and rendered at the phone size the game
// is laid out for. The pictures are kept in /tmp/render3d to be looked at.
#include "app/Assets.h"
#include "app/GameData.h"
#include "device/render/RenderFixture.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "platform/data/MemoryKeyValueStore.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using testing_support::Bytes;
using testing_support::CountPixels;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Show;

namespace {

class ShopFrameTest : public testing_support::RenderFixture {
protected:
    ShopFrameTest() : RenderFixture({540, 960}) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    // Starts the shop at `stage` of an order for `occasion`, as a store left by an earlier session would.
    void LoadAt(int stage, int occasion) {
        MainCamera::isFollow = false;
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        GameKeys::kSewingState.Write(*store, stage);
        GameKeys::kOccasionType.Write(*store, occasion);
        engine.SetStore(std::move(store));
        app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json");
    }

    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 90.0f) {
            engine.Frame(1.0f / 90.0f);
        }
    }
};

// The entry has no furniture models yet: the frame is the shop camera's cream background with the
// customer (her face's placeholder) walking in from the door, small at first and nearer later.
TEST_F(ShopFrameTest, TheEntryShowsTheShopBackgroundAndTheCustomerComingIn) {
    LoadAt(0, 0);
    const testing_support::Rgba cream = Bytes({0.93f, 0.86f, 0.78f, 1.0f});
    RunFor(0.5f);
    const device::RgbaImage start = Render();
    Keep(start, "shop-entry");
    EXPECT_TRUE(Near(PixelAt(start, 2, 2), cream)) << Show(PixelAt(start, 2, 2));
    const int far = CountPixels(start, cream, true);
    EXPECT_GT(far, 100) << "the customer is drawn";
    EXPECT_LE(stats.drawCalls, 100);
    RunFor(4.0f);
    const device::RgbaImage later = Render();
    Keep(later, "shop-entry-later");
    EXPECT_GT(CountPixels(later, cream, true), far * 3) << "she has come nearer";
    EXPECT_LE(stats.drawCalls, 100);
}

TEST_F(ShopFrameTest, EveryLaterStageDrawsItsSetWithinTheDrawCallBudget) {
    struct Case {
        const char* name;
        int stage;
        // The share of the frame, in hundredths, that at least shows something besides the background.
        int coveredPercent;
    };
    const std::vector<Case> cases = {
        {.name = "measurement", .stage = 1, .coveredPercent = 5},
        {.name = "cutting", .stage = 2, .coveredPercent = 30},
        {.name = "sewing", .stage = 3, .coveredPercent = 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadAt(c.stage, 0);
        RunFor(1.0f);
        const device::RgbaImage image = Render();
        Keep(image, std::string("shop-") + c.name);
        const int covered = CountPixels(image, PixelAt(image, 2, 2), true);
        EXPECT_GT(covered, 540 * 960 / 100 * c.coveredPercent);
        EXPECT_LE(stats.drawCalls, 100);
    }
}

} // namespace
