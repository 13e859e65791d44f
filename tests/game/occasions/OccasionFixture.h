// OccasionFixture: the shop around the reveal stage, for the tests of the three occasion scenes.
//
// The camera rig with its confetti, the game manager with five stage roots and poses, the screens, an
// audio manager with the occasion's sounds, and the occasion's own scene as the only child of the last
// stage root. Time is the engine's game time, stepped in frames of 0.05 s; every sound played is
// recorded with the time it played at.
#pragma once

#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// An object with an effect of one playback of 1 s, started only by the game.
inline std::string OccasionEffect(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "ParticleEffect", "fields": {
        "playOnAwake": false, "looping": false, "duration": 1, "startLifetime": 1}}]})";
}

// The shop around the reveal stage: camera rig, game manager, screens, `soundNames` as the audio
// manager's sounds, and the stage roots, with `scene` as the reveal stage's only child.
inline std::string OccasionShop(const std::vector<std::string>& soundNames, const std::string& scene) {
    std::string sounds;
    for (const std::string& name : soundNames) {
        sounds += std::string(sounds.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "clip": ")" +
                  name + R"("})";
    }
    return R"({"objects": [
    {"include": "managers/rig.json"}, {"include": "managers/game-manager.json"}, {"include": "managers/ui.json"},
    {"name": "Audio", "components": [{"type": "AudioManager", "fields": {"sounds": [)" +
           sounds + R"(]}}]},
    {"name": "Levels", "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}, {"name": "L3"},
                                    {"name": "L4", "children": [)" +
           scene + R"(]}]},
    {"include": "managers/poses.json"},
    {"name": "BlueWall"}, {"name": "PinkWall"}]})";
}

// The fixture for the occasion scene component `Occasion`, whose object is `/Levels/L4/<name>`.
template <class Occasion>
class OccasionFixture : public SceneFixture {
protected:
    static constexpr float kFrame = 0.05f;
    static constexpr double kHalfFrame = 0.025;
    // easeOutExpo half-way through a move: 1 - 2^-5.
    static constexpr float kOutExpoHalf = 1.0f - 1.0f / 32.0f;
    // The reveal stage's camera pose, where the rig stands as the scene starts, and the tear's wide shot.
    inline static const glm::vec3 kStagePose{110.0f, 6.0f, 175.0f};
    inline static const glm::vec3 kWideShot{117.9f, 5.19f, 181.4f};

    struct Heard {
        double at;
        std::string name;
    };
    // A check due at a moment of the timeline.
    struct Step {
        double at;
        std::string what;
        std::function<void()> check;
    };

    // `name` is the scene object's name; `occasionType` the occasion the store holds; `soundNames` the
    // clips the audio manager plays; `defaultScene` what Load() builds under the reveal stage.
    OccasionFixture(std::string name, int occasionType, std::vector<std::string> soundNames,
                    std::string defaultScene)
        : name_(std::move(name)), occasionType_(occasionType), soundNames_(std::move(soundNames)),
          defaultScene_(std::move(defaultScene)) {}

    std::vector<Heard> heard;
    testing_support::EngineListener listener;
    platform::LogCapture log;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        for (const std::string& name : soundNames_) {
            engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>(name, 0.5f));
        }
        listener.onSound = [this](platform::AudioEvent event, const std::string& clip) {
            if (event == platform::AudioEvent::Play) {
                heard.push_back({Now(), clip});
            }
        };
        GameKeys::kSewingState.Write(Store(), 4);
        GameKeys::kOccasionType.Write(Store(), occasionType_);
    }

    platform::KeyValueStore& Store() { return engine.GetStore(); }
    double Now() { return engine.GetTime().GameTime(); }

    void Load() { Load(defaultScene_); }
    // Builds the shop with `scene` under the reveal stage and loads it.
    void Load(const std::string& scene) {
        std::string lower = name_;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        LoadSceneText(engine, SharedScenePath(lower + "-fixture.json"), OccasionShop(soundNames_, scene));
        platform::GameObject* object = engine.ActiveScene().FindPath(ScenePath());
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<Occasion>(), nullptr);
    }
    std::string ScenePath() const { return "/Levels/L4/" + name_; }
    Occasion& Scene() { return Get<Occasion>(ScenePath()); }

    // Steps frames until `until`, running each step's check right after the frame that ends at its time.
    void Run(double until, const std::vector<Step>& steps = {}) {
        std::vector<bool> done(steps.size(), false);
        while (Now() < until - kHalfFrame) {
            engine.Frame(kFrame);
            for (std::size_t i = 0; i < steps.size(); ++i) {
                if (!done[i] && std::abs(Now() - steps[i].at) < kHalfFrame) {
                    done[i] = true;
                    SCOPED_TRACE(steps[i].what + " at " + std::to_string(steps[i].at));
                    steps[i].check();
                }
            }
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_TRUE(done[i]) << steps[i].what << " was never reached";
        }
    }
    // Calls the scene's registered `method` with no argument, as its animation events do.
    void Call(const std::string& method) {
        ASSERT_TRUE(platform::TypeRegistry::Invoke(At(ScenePath()), method, std::nullopt));
    }
    // The moment of truth, as the scene's animation event calls it.
    void TearCloth() { Call("TearCloth"); }
    void ExpectHeard(const std::vector<Heard>& expected) {
        ASSERT_EQ(heard.size(), expected.size()) << Listing();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(heard[i].name, expected[i].name) << "sound " << i << "\n" << Listing();
            EXPECT_NEAR(heard[i].at, expected[i].at, 1e-3) << heard[i].name;
        }
    }
    std::string Listing() const {
        std::string text;
        for (const Heard& h : heard) {
            text += std::to_string(h.at) + " " + h.name + "\n";
        }
        return text;
    }
    int CountHeard(const std::string& name) const {
        int count = 0;
        for (const Heard& h : heard) {
            count += h.name == name ? 1 : 0;
        }
        return count;
    }

    glm::vec3 RigPosition() { return MainCamera::Require().GetTransform().Position(); }
    bool PanelOpen() { return At("/UI/Complete").ActiveSelf(); }
    bool ConfettiShown() { return At("/Rig/Confetti").ActiveSelf(); }
    // Blend shape 0 of left, right and body.
    std::vector<float> Dress() {
        return {Scene().left->GetBlendShapeWeight(0), Scene().right->GetBlendShapeWeight(0),
                Scene().body->GetBlendShapeWeight(0)};
    }
    void ExpectDress(float weight) {
        for (float w : Dress()) {
            EXPECT_NEAR(w, weight, 0.01f);
        }
    }
    void ExpectRigAt(glm::vec3 expected) { ExpectNear(RigPosition(), expected, 1e-3f, "the rig"); }
    static glm::vec3 Between(glm::vec3 from, glm::vec3 to, float fraction) {
        return from + (to - from) * fraction;
    }

private:
    std::string name_;
    int occasionType_;
    std::vector<std::string> soundNames_;
    std::string defaultScene_;
};

} // namespace testing_support
