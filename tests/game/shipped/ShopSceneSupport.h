// ShopSceneSupport: the shipped shop scene loaded from the game's assets, stepped at the game's frame
// rate, with lookups by scene path and the warnings and errors logged while it ran.
#pragma once

#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineListener.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace testing_support {

// The game's own frame rate.
inline constexpr float kFrame = 1.0f / 90.0f;
// Places in the shipped shop are compared to a thousandth of a unit.
inline constexpr float kPlaceTolerance = 1e-3f;
// The level-complete panel's Next button, which every stage's test presses to move on.
inline const std::string kNext = "/UI/LevelComplete/Next";

class ShippedShopFixture : public SceneFixture {
protected:
    ShippedShopFixture() : SceneFixture(7) {}

    static constexpr float kFrame = testing_support::kFrame;

    platform::LogCapture log;
    testing_support::EngineListener listener;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    // Loads the shipped shop over `store` (what an earlier session left behind).
    void LoadShop(
        std::unique_ptr<platform::KeyValueStore> store = std::make_unique<platform::MemoryKeyValueStore>()) {
        LoadShopOn(engine, std::move(store));
    }
    // The same on another engine than the fixture's (an earlier or a later run of the game).
    static void LoadShopOn(platform::Engine& on, std::unique_ptr<platform::KeyValueStore> store) {
        MainCamera::isFollow = false;
        on.SetStore(std::move(store));
        on.GetAudioClips().Load(std::string(HEMLINE_ASSETS_DIR) + "/sounds/sounds.json");
        const platform::SceneFile file =
            platform::SceneFile::Read(std::string(HEMLINE_ASSETS_DIR) + "/scenes/shop.json");
        on.GetSceneManager().Register(file.SceneName(),
                                      [file](platform::Scene& scene) { file.Build(scene); });
        ASSERT_TRUE(on.GetSceneManager().Load(file.SceneName()));
    }

    // Frames of game time until `seconds` more have passed.
    void RunFor(double seconds) {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) {
            engine.Frame(kFrame);
        }
    }
    // Frames until `done` holds, for at most `limit` seconds; how long it took, if it came.
    std::optional<double> SecondsUntil(const std::function<bool()>& done, double limit) {
        const double start = Now();
        while (!done()) {
            if (Now() - start > limit) {
                return std::nullopt;
            }
            engine.Frame(kFrame);
        }
        return Now() - start;
    }
    double Now() { return engine.GetTime().GameTime(); }

    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    glm::vec3 PositionOf(const std::string& path) { return At(path).GetTransform().Position(); }
    glm::vec3 ScaleOf(const std::string& path) { return At(path).GetTransform().LocalScale(); }
    platform::KeyValueStore& Store() { return engine.GetStore(); }

    // The screen point at the middle of a UI object's rectangle.
    glm::vec2 CenterOf(const std::string& path) {
        return Get<platform::RectTransform>(path).ScreenRect().Center();
    }
    // A player's tap through the pointer input: down in one frame, up in the next, at `screen`.
    void TapAt(glm::vec2 screen) {
        platform::Input::Main().Press(screen);
        engine.Frame(kFrame);
        platform::Input::Main().Release(screen);
        engine.Frame(kFrame);
    }
    void TapOn(const std::string& path) { TapAt(CenterOf(path)); }

    // Every warning and error logged so far, one a line; empty when there were none.
    std::string Problems() const {
        std::ostringstream out;
        for (const platform::LogLine& line : log.Lines()) {
            if (line.level != platform::LogLevel::Info) {
                out << platform::LogLevelName(line.level) << ": " << line.message << "\n";
            }
        }
        return out.str();
    }
};

} // namespace testing_support
