// The shipped shop drawn as the game starts it: the scene loaded through the game's own data, run on
// the game's frame rate, and rendered at the phone size the game is laid out for.
#include "app/Assets.h"
#include "app/GameData.h"
#include "device/render/RenderFixture.h"
#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "platform/data/MemoryKeyValueStore.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

using testing_support::CountPixels;
using testing_support::PixelAt;

namespace {

class ShopFrameTest : public testing_support::RenderFixture {
protected:
    ShopFrameTest() : RenderFixture({540, 960}) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        RenderFixture::SetUp();
        MainCamera::isFollow = false;
        engine.SetStore(std::make_unique<platform::MemoryKeyValueStore>());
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
TEST_F(ShopFrameTest, TheEntryShowsTheShopBackgroundAndTheCustomer) {
    const testing_support::Rgba cream = testing_support::Bytes({0.93f, 0.86f, 0.78f, 1.0f});
    RunFor(0.5f);
    const device::RgbaImage start = Render();
    Keep(start, "shop-entry");
    EXPECT_TRUE(testing_support::Near(PixelAt(start, 2, 2), cream))
        << testing_support::Show(PixelAt(start, 2, 2));
    const int far = CountPixels(start, cream, true);
    EXPECT_GT(far, 100) << "the customer is drawn";
    EXPECT_LE(stats.drawCalls, 100);
    RunFor(4.0f);
    const device::RgbaImage later = Render();
    Keep(later, "shop-entry-later");
    EXPECT_GT(CountPixels(later, cream, true), far * 3) << "she has come nearer";
    EXPECT_LE(stats.drawCalls, 100);
}

} // namespace
