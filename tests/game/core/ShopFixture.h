// ShopFixture: a small shop scene for the flow tests of the screens and the camera rig.
//
// The rig with its camera, confetti and the entry camera; the game manager with five stage roots, five
// camera poses and the two walls; an audio manager whose table holds every sound the flow plays; and
// the screens with their panels. Time is stepped in frames of 0.05 s, counted from Mark(), and every
// sound played is recorded with the frame it played in.
#pragma once

#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/core/UIManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineListener.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Three burst pieces, placed away from their parent's centre so that the reset to the centre shows.
inline const std::string kThreeBursts = R"(["/UI/Bursts/B0", "/UI/Bursts/B1", "/UI/Bursts/B2"])";

// The shop's screens; `moneyBursts` is their list of burst pieces as the file writes it.
inline std::string ShopScreens(const std::string& moneyBursts) {
    return R"({"name": "UI", "components": [{"type": "UIManager", "fields": {
        "mainPagePanel": "/UI/MainPage", "tapToStartButton": "/UI/MainPage/TapToStart",
        "inGamePanel": "/UI/InGame", "failButton": "/UI/Fail", "fadeImage": "/UI/Fade#Image",
        "levelCompletePanel": "/UI/LevelComplete", "rewardPopup": "/UI/LevelComplete/Popup",
        "nextButton": "/UI/LevelComplete/Next", "money": "/UI/Money", "moneyBurstParent": "/UI/Bursts",
        "moneyBursts": )" +
           moneyBursts + R"(,
        "unlockItem": ["/UI/LevelComplete/Unlock0", "/UI/LevelComplete/Unlock1"],
        "moneyText": "/UI/Money/Label#Text", "tutorialHand": "/UI/TutorialHand"}}],
     "children": [
        {"name": "MainPage", "components": [{"type": "RectTransform"}], "children": [
            {"name": "TapToStart", "scale": [1.25, 1.25, 1], "components": [{"type": "RectTransform"},
                {"type": "Button", "fields": {"onClick": [{"target": "/UI#UIManager", "method": "TapToStart"}]}}]}]},
        {"name": "InGame", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "Fail", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button"}]},
        {"name": "Fade", "components": [{"type": "RectTransform"},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": false}}]},
        {"name": "LevelComplete", "active": false, "components": [{"type": "RectTransform"}], "children": [
            {"name": "Popup", "active": false, "components": [{"type": "RectTransform"}]},
            {"name": "Next", "active": false, "components": [{"type": "RectTransform"},
                {"type": "Button", "fields": {"onClick": [{"target": "/UI#UIManager", "method": "ChangeState"}]}}]},
            {"name": "Unlock0", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Unlock1", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Money", "position": [300, 400, 0], "components": [{"type": "RectTransform"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "?"}}]}]},
        {"name": "Bursts", "active": false, "position": [100, 50, 0], "children": [
            {"name": "B0", "position": [7, 8, 3], "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "B1", "position": [-5, 2, 3], "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "B2", "position": [0, -9, 3], "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "TutorialHand", "active": false}]})";
}

// The shop in small; `moneyBursts` is the screens' list of burst pieces as the file writes it.
inline std::string ShopScene(const std::string& moneyBursts = kThreeBursts) {
    return R"({"objects": [
    {"name": "Rig", "components": [{"type": "MainCamera", "fields": {
        "offset": [0.5, 0.35, -1.6], "angleX": 20, "angleY": 10,
        "confetti": "/Rig/Confetti#ParticleEffect", "blurSettings": "/Rig/Camera#BlurEffect",
        "hand": "/Hand", "entryPLayerCamera": "/EntryCamera#Camera",
        "table": ["/Table/Left", "/Table/Right"], "blurSource": "/Rig/Camera#BlurSource"}}],
     "children": [
        {"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0.5, 0.5, 0.5, 1]}},
            {"type": "BlurEffect", "fields": {"strength": 2}}, {"type": "BlurSource"}]},
        {"name": "Confetti", "active": false, "components": [{"type": "ParticleEffect", "fields": {
            "playOnAwake": false, "looping": true, "duration": 2, "burstCount": 40, "emissionRate": 5,
            "startLifetime": 3}}]}]},
    {"name": "EntryCamera", "components": [{"type": "Camera", "fields": {"depth": 5}}]},
    {"name": "Hand", "position": [2, 1, 4], "rotation": [0, 90, 0]},
    {"name": "Table", "children": [{"name": "Left"}, {"name": "Right"}]},
    {"include": "managers/game-manager.json"},
    {"name": "Levels", "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}, {"name": "L3"}, {"name": "L4"}]},
    {"name": "Poses", "children": [
        {"name": "P0", "position": [0, 1, 0], "rotation": [10, 0, 0]},
        {"name": "P1", "position": [0, 2, -1], "rotation": [35, 5, 0]},
        {"name": "P2", "position": [1, 3, 0], "rotation": [30, 0, 0]},
        {"name": "P3", "position": [2, 4, 1], "rotation": [40, 15, 0]},
        {"name": "P4", "position": [0, 5, 2], "rotation": [50, 0, 0]}]},
    {"name": "BlueWall", "active": false}, {"name": "PinkWall"},
    {"name": "Audio", "components": [{"type": "AudioManager", "fields": {
        "themes": ["ThemeTrack"],
        "sounds": [{"name": "Theme", "clip": "ThemeTrack", "volume": 0.5, "loop": true},
                   {"name": "Confetti", "clip": "Confetti"}, {"name": "LevelComplete", "clip": "LevelComplete"},
                   {"name": "Unlock", "clip": "Unlock"}, {"name": "GameOver", "clip": "GameOver"}],
        "soundButtons": [], "vibrationButtons": []}}]},
    )" + ShopScreens(moneyBursts) +
           "]}";
}

class ShopFixture : public SceneFixture {
protected:
    ShopFixture() : SceneFixture(11) {}

    // Every time in the flow is a whole number of these frames.
    static constexpr float kFrame = 0.05f;

    struct Heard {
        int tick;
        std::string clip;
    };

    std::vector<Heard> heard;
    // Frames stepped since Mark(); raised as a frame begins, so what plays in it is heard at its number.
    int tick = 0;
    testing_support::EngineListener listener;
    platform::LogCapture log;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        MainCamera::isFollow = false;
        for (const auto& [name, length] : std::vector<std::pair<std::string, float>>{{"ThemeTrack", 30.0f},
                                                                                     {"Confetti", 1.2f},
                                                                                     {"LevelComplete", 1.0f},
                                                                                     {"Unlock", 0.8f},
                                                                                     {"GameOver", 1.5f}}) {
            engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>(name, length));
        }
        listener.onSound = [this](platform::AudioEvent event, const std::string& clip) {
            if (event == platform::AudioEvent::Play) {
                heard.push_back({tick, clip});
            }
        };
    }
    void TearDown() override { MainCamera::isFollow = false; }

    platform::KeyValueStore& Store() { return engine.GetStore(); }

    // Builds and loads the scene; the creation steps have run, the start steps have not.
    void Load(const std::string& text = ShopScene()) {
        ASSERT_TRUE(LoadSceneText(engine, SharedScenePath("shop-fixture.json"), text));
        ASSERT_NE(UIManager::Instance(), nullptr);
        ASSERT_NE(MainCamera::Instance(), nullptr);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    // Loads, runs the frame with the start steps, and starts the clock after it.
    void Open(const std::string& text = ShopScene()) {
        Load(text);
        engine.Frame(kFrame);
        Mark();
    }
    // Time 0 from here, and nothing heard yet.
    void Mark() {
        tick = 0;
        heard.clear();
    }
    static int Tick(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
    static std::vector<int> Ticks(std::initializer_list<double> seconds) {
        std::vector<int> ticks;
        for (const double s : seconds) {
            ticks.push_back(Tick(s));
        }
        return ticks;
    }
    // Steps frames until `seconds` after Mark().
    void RunTo(double seconds) {
        const int target = Tick(seconds);
        EXPECT_GE(target, tick) << "the clock does not run back";
        while (tick < target) {
            ++tick;
            engine.Frame(kFrame);
        }
    }
    // Steps `count` frames.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ++tick;
            engine.Frame(kFrame);
        }
    }
    // Steps frames until `done` holds, for at most `limit` seconds after Mark(); whether it held.
    bool RunUntil(const std::function<bool()>& done, double limit) {
        while (!done()) {
            if (tick >= Tick(limit)) {
                return false;
            }
            ++tick;
            engine.Frame(kFrame);
        }
        return true;
    }
    // The frames (since Mark()) in which `clip` started playing.
    std::vector<int> PlaysOf(const std::string& clip) const {
        std::vector<int> ticks;
        for (const Heard& h : heard) {
            if (h.clip == clip) {
                ticks.push_back(h.tick);
            }
        }
        return ticks;
    }
    // How many information lines say exactly `message`.
    int InfoLines(const std::string& message) const {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
            return line.level == platform::LogLevel::Info && line.message == message;
        }));
    }

    bool Shown(const std::string& path) { return At(path).ActiveSelf(); }
    glm::vec3 ScaleOf(const std::string& path) { return At(path).GetTransform().LocalScale(); }

    UIManager& Screens() { return UIManager::Require(); }
    MainCamera& Rig() { return MainCamera::Require(); }
    GameManager& Game() { return GameManager::Require(); }
    platform::Transform& RigTransform() { return Rig().GetTransform(); }
    float BlurStrength() { return Get<platform::BlurEffect>("/Rig/Camera").Strength(); }
    float EntryCameraDepth() { return Get<platform::Camera>("/EntryCamera").depth; }
    platform::ParticleEffect& Confetti() { return Get<platform::ParticleEffect>("/Rig/Confetti"); }
    platform::Color FadeColour() { return Get<platform::Image>("/UI/Fade").color; }
    std::string MoneyText() { return Get<platform::Text>("/UI/Money/Label").text; }
    // Which stage roots are active, as a string of 0s and 1s.
    std::string ActiveRoots() {
        std::string roots;
        for (int i = 0; i < 5; ++i) {
            roots += Shown("/Levels/L" + std::to_string(i)) ? '1' : '0';
        }
        return roots;
    }
    // Every part of the level-complete panel that its reset hides is hidden.
    bool PanelHidden() {
        return !Shown("/UI/LevelComplete") && !Shown("/UI/LevelComplete/Popup") &&
               !Shown("/UI/LevelComplete/Next") && !Shown("/UI/LevelComplete/Unlock0") &&
               !Shown("/UI/LevelComplete/Unlock1");
    }
};

} // namespace testing_support
