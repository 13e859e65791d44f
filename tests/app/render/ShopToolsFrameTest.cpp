// The tailoring tools of the shipped shop, drawn in their models while the bot plays a stage through the
// pointer: what a player sees of each tool must move, and be large enough to touch, when the game says so.
// Where a tool shows is found by drawing the frame twice, once with the tool blacked out: its shadow
// and everything around it are the same in both, so the pixels that differ are the tool's own.
#include "app/autoplay/AutoplayPolicy.h"
#include "app/autoplay/Bot.h"
#include "app/autoplay/ScreenProbe.h"
#include "app/render/ShippedShopRenderFixture.h"
#include "game/stages/CorvaneJoint.h"
#include "game/stages/MeasureHand.h"
#include "game/stages/Sewing.h"
#include "game/stages/SewingClutch.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 90.0f;
// A stage the bot has not reached within this much game time is stuck.
constexpr float kPatience = 40.0f;

// The pixels a tool covers in one frame.
struct Footprint {
    int width = 0;
    int height = 0;
    std::vector<bool> covered;
    int count = 0;
    glm::ivec2 min{0};
    glm::ivec2 max{-1};

    bool Covers(glm::ivec2 p) const {
        return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height &&
               covered[(static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width)) +
                       static_cast<std::size_t>(p.x)];
    }
    int Width() const { return max.x - min.x + 1; }
    int Height() const { return max.y - min.y + 1; }
    // Whether the footprint lies inside the frame with a pixel to spare on every side.
    bool WhollyOnScreen() const {
        return count > 0 && min.x > 0 && min.y > 0 && max.x < width - 1 && max.y < height - 1;
    }
};

class ShopToolsFrameTest : public testing_support::ShippedShopRenderFixture {
protected:
    // One frame with the bot's input before it.
    void Play() {
        bot_.BeforeFrame();
        engine.Frame(kFrame);
    }

    // Plays until `reached` holds; false when it never does within the patience.
    bool PlayUntil(const std::function<bool()>& reached) {
        for (float t = 0.0f; t < kPatience; t += kFrame) {
            if (reached()) {
                return true;
            }
            Play();
        }
        return reached();
    }

    // The renderer on the object at `path`; none when the scene lacks either.
    platform::MeshRenderer* RendererAt(const std::string& path) {
        platform::GameObject* object = Scene().FindPath(path);
        return object != nullptr ? object->GetComponent<platform::MeshRenderer>() : nullptr;
    }

    // The pixels of this frame where `tool` shows.
    Footprint FootprintOf(const std::vector<platform::MeshRenderer*>& tool) {
        const device::RgbaImage drawn = Render();
        std::vector<platform::Color> colours;
        for (platform::MeshRenderer* renderer : tool) {
            colours.push_back(renderer->color);
            renderer->color = platform::colors::kBlack;
        }
        const device::RgbaImage blacked = Render();
        for (std::size_t i = 0; i < tool.size(); ++i) {
            tool[i]->color = colours[i];
        }
        Footprint footprint;
        footprint.width = drawn.width;
        footprint.height = drawn.height;
        footprint.covered.assign(
            static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height), false);
        footprint.min = {drawn.width, drawn.height};
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                if (testing_support::Near(testing_support::PixelAt(drawn, x, y),
                                          testing_support::PixelAt(blacked, x, y), 24)) {
                    continue;
                }
                footprint.covered[(static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.width)) +
                                  static_cast<std::size_t>(x)] = true;
                ++footprint.count;
                footprint.min = glm::min(footprint.min, glm::ivec2(x, y));
                footprint.max = glm::max(footprint.max, glm::ivec2(x, y));
            }
        }
        return footprint;
    }

    // Plays without input until the main camera has stood still for a tenth of a second.
    bool SettleCamera() {
        int still = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        for (float t = 0.0f; t < kPatience && still < 9; t += kFrame) {
            engine.Frame(kFrame);
            const platform::Transform& camera = platform::Camera::Main()->GetTransform();
            still = camera.Position() == position && camera.Rotation() == rotation ? still + 1 : 0;
            position = camera.Position();
            rotation = camera.Rotation();
        }
        return still >= 9;
    }

    // The image pixel of a world point through the main camera.
    glm::ivec2 PixelOfWorld(glm::vec3 world) const {
        return PixelOf(platform::Camera::Main()->WorldToScreenPoint(world));
    }

    app::Bot bot_{app::AutoplayPolicy{}, std::nullopt, std::nullopt};
};

// The pull on the tape's end is what the player drags at each of the three measurements: when each one
// can first be taken, and once the camera has settled on it, the pull shows whole and at least 48 px
// each way on the phone's 540 x 960, in every occasion (the conference measures trousers from its own
// camera poses).
TEST_F(ShopToolsFrameTest, TheTapesPullShowsWholeAndLargeEnoughToTouchAtEveryMeasurement) {
    struct Case {
        const char* name;
        int occasion;
    };
    const std::vector<Case> cases = {
        {.name = "wedding", .occasion = 0},
        {.name = "party", .occasion = 1},
        {.name = "conference", .occasion = 2},
    };
    const std::string handlePath = "/Levels/Measurement/HandDock/MeasuringHand/Tape/Handle";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadAt(1, c.occasion);
        platform::GameObject* handleObject = Scene().FindPath(handlePath);
        ASSERT_NE(handleObject, nullptr);
        auto* handle = handleObject->GetComponent<MeasureHand>();
        platform::MeshRenderer* pull = RendererAt(handlePath + "/Tab");
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(pull, nullptr);
        for (int measurement = 0; measurement < 3; ++measurement) {
            SCOPED_TRACE("measurement " + std::to_string(measurement));
            ASSERT_TRUE(PlayUntil([&] {
                return handle->isSetting && handle->measureCounter == measurement &&
                       app::ScreenProbe::PressPointOf(Scene(), handle->GetGameObject()).has_value();
            })) << bot_.Waiting();
            for (const std::string moment : {"pressable", "settled"}) {
                SCOPED_TRACE(moment);
                const Footprint footprint = FootprintOf({pull});
                Keep(Render(),
                     "tools-pull-" + std::string(c.name) + "-" + std::to_string(measurement) + "-" + moment);
                EXPECT_TRUE(footprint.WhollyOnScreen()) << footprint.min.x << "," << footprint.min.y << " to "
                                                        << footprint.max.x << "," << footprint.max.y;
                EXPECT_GE(footprint.Width(), 48);
                EXPECT_GE(footprint.Height(), 48);
                for (float t = 0.0f; t < 1.0f && handle->measureCounter == measurement; t += kFrame) {
                    Play();
                }
                if (handle->measureCounter != measurement) {
                    break; // taken within the second: the next measurement is looked at from its start
                }
            }
        }
    }
}

// While the scissors are pressed their snipping plays: the two blades, drawn in their models, swing
// shut over the point between their cutting edges and apart again, so that point is sometimes covered
// by a blade and sometimes shows the cloth through the gap.
TEST_F(ShopToolsFrameTest, TheScissorsBladesCloseAndOpenWhileTheyCut) {
    LoadAt(2, 0);
    auto* scissors = Scene().FindObjectOfType<CorvaneJoint>();
    ASSERT_NE(scissors, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return scissors->anim && scissors->anim->speed != 0.0f; })) << bot_.Waiting();
    platform::GameObject* upper = Scene().FindPath("/Levels/Cutting/Scissors/UpperBlade");
    platform::GameObject* lower = Scene().FindPath("/Levels/Cutting/Scissors/LowerBlade");
    const std::vector<platform::MeshRenderer*> blades = {
        RendererAt("/Levels/Cutting/Scissors/UpperBlade/Blade"),
        RendererAt("/Levels/Cutting/Scissors/LowerBlade/Blade")};
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(blades[0], nullptr);
    ASSERT_NE(blades[1], nullptr);
    int shut = 0;
    int apart = 0;
    // Two snips, looked at every other frame.
    for (int frame = 0; frame < 54 && scissors->anim->speed != 0.0f; frame += 2) {
        // Half way along each blade's cutting edge, in the blade's own space.
        const glm::vec3 between = 0.5f * (upper->GetTransform().TransformPoint({-0.003f, 0.0f, 0.065f}) +
                                          lower->GetTransform().TransformPoint({0.003f, 0.0f, 0.065f}));
        const Footprint footprint = FootprintOf(blades);
        ASSERT_GT(footprint.count, 100) << "the blades are drawn";
        (footprint.Covers(PixelOfWorld(between)) ? shut : apart) += 1;
        if (shut == 1 && apart == 0) {
            Keep(Render(), "tools-scissors-shut");
        }
        Play();
        Play();
    }
    EXPECT_GT(shut, 0) << "the blades never closed";
    EXPECT_GT(apart, 0) << "the blades never opened";
}

// While the pedal is held the needle bobs: its lowest drawn pixel moves by more than its own width; once
// the pedal is let go it is put back and stays still, drawn where it rests. The camera is let settle
// first and the thread dust puffing round the needle is put away, so what moves on screen is the needle.
TEST_F(ShopToolsFrameTest, TheNeedleBobsWhileThePedalIsHeldAndRestsOnceItIsLetGo) {
    LoadAt(3, 0);
    auto* machine = Scene().FindObjectOfType<Sewing>();
    auto* pedal = Scene().FindObjectOfType<SewingClutch>();
    ASSERT_NE(machine, nullptr);
    ASSERT_NE(pedal, nullptr);
    platform::GameObject* dust = Scene().FindPath("/Levels/Sewing/SewingMachine/ThreadDust");
    ASSERT_NE(dust, nullptr);
    dust->SetActive(false);
    // The bot gets the stage going and presses the pedal; from then on the test's own finger holds it.
    ASSERT_TRUE(PlayUntil([&] { return machine->isMachineRunning; })) << bot_.Waiting();
    std::optional<glm::vec2> press = app::ScreenProbe::PressPointOf(Scene(), pedal->GetGameObject());
    ASSERT_TRUE(press.has_value());
    platform::Input::Main().Release(*press);
    ASSERT_TRUE(SettleCamera());
    ASSERT_FALSE(machine->isMachineRunning);
    press = app::ScreenProbe::PressPointOf(Scene(), pedal->GetGameObject());
    ASSERT_TRUE(press.has_value());
    platform::Input::Main().Press(*press);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    ASSERT_TRUE(machine->isMachineRunning);

    const std::vector<platform::MeshRenderer*> needle = {
        RendererAt("/Levels/Sewing/SewingMachine/Body/Needle/Look")};
    ASSERT_NE(needle[0], nullptr);
    std::vector<int> points;
    for (int sample = 0; sample < 10; ++sample) {
        const Footprint footprint = FootprintOf(needle);
        ASSERT_GT(footprint.count, 10) << "the needle is drawn";
        points.push_back(footprint.max.y);
        for (int i = 0; i < 3; ++i) {
            engine.Frame(kFrame);
        }
    }
    ASSERT_TRUE(machine->isMachineRunning) << "still held: no corner has stopped it";
    const auto [highest, lowest] = std::minmax_element(points.begin(), points.end());
    EXPECT_GE(*lowest - *highest, 6) << "the needle's point moved by " << *lowest - *highest << " px";

    platform::Input::Main().Release(*press);
    engine.Frame(kFrame);
    ASSERT_FALSE(machine->isMachineRunning);
    const Footprint resting = FootprintOf(needle);
    ASSERT_GT(resting.count, 10) << "the needle is drawn at rest";
    for (int i = 0; i < 30; ++i) {
        engine.Frame(kFrame);
    }
    const Footprint later = FootprintOf(needle);
    EXPECT_EQ(later.min, resting.min);
    EXPECT_EQ(later.max, resting.max);
    EXPECT_EQ(later.count, resting.count);
}

} // namespace
