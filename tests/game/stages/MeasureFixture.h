// MeasureFixture: the shop around the measurement stage, for the tests of the measuring tape.
//
// The camera rig (at the measuring pose, 0 2.65 6, looking along +z) with its confetti, the game manager,
// the screens, and the stage: the tape handle 7 units in front of the measuring pose under its parent,
// perfect zones beside it, the customer's mesh, the tape drawn from the parent (its reel) to the handle,
// the labels, notes, markers and effects. The handle's
// MeasureHand starts disabled, as the hand mover leaves it; Open() enables it. Time is game time,
// stepped in frames of 0.05 s and counted from the end of the frame in which the handle started.
#pragma once

#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/stages/MeasureHand.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

inline std::string MeasureEffect(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ParticleEffect", "fields": {
        "playOnAwake": false, "looping": false, "duration": 0.1, "startLifetime": 0.1, "burstCount": 1}}]})";
}

inline std::string MeasureNote(int k) {
    const std::string n = std::to_string(k);
    return R"({"name": "Note)" + n + R"(", "active": false, "scale": [0.5, 0.5, 0.5], "components": [
        {"type": "Button", "fields": {"onClick": [{"target": "/Levels/L1/Parent/Handle#MeasureHand",
            "method": "OnNoteSize", "argument": )" +
           n + R"(}]}}]},
    {"name": "Size)" +
           n + R"(", "active": false, "components": [{"type": "Text"}]},
    {"name": "Done)" +
           n + R"(", "active": false}, {"name": "Touch)" + n + R"(", "active": false})";
}

// The tape handle on its parent, with every part of the stage its measuring hand drives.
inline std::string MeasureShopHandle() {
    return R"({"name": "Parent", "position": [0, 2.65, 13], "children": [
            {"name": "Handle", "components": [
                {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.05}},
                {"type": "MeasureHand", "enabled": false, "fields": {
                    "measureText": "/Levels/L1/MeasurePanel/Reading", "measurePanel": "/Levels/L1/MeasurePanel",
                    "wristMeasure": 28, "handParent": "/Levels/L1/Parent",
                    "waypoints": ["/Levels/L1/W0", "/Levels/L1/W1", "/Levels/L1/W2"],
                    "tapeRope": "/Levels/L1/Tape#LineRenderer", "sm": "/Levels/L1/Girl#SkinnedMesh",
                    "dialogueText": "/Levels/L1/Speech/Line", "dialoguePanel": "/Levels/L1/Speech",
                    "wristPos": "/Levels/L1/WristPos", "lengthPos": "/Levels/L1/LengthPos",
                    "downWearLengthPos": "/Levels/L1/DownWearLengthPos",
                    "staticHand": "/Levels/L1/StaticHand",
                    "bunchCollider": ["/Levels/L1/Bunch0", "/Levels/L1/Bunch1"],
                    "wristCollider": "/Levels/L1/WristCollider",
                    "noteSize": ["/Levels/L1/Note0", "/Levels/L1/Note1", "/Levels/L1/Note2"],
                    "touchIcons": ["/Levels/L1/Touch0", "/Levels/L1/Touch1", "/Levels/L1/Touch2"],
                    "done": ["/Levels/L1/Done0", "/Levels/L1/Done1", "/Levels/L1/Done2"],
                    "sizeText": ["/Levels/L1/Size0", "/Levels/L1/Size1", "/Levels/L1/Size2"],
                    "fittingText": "/Levels/L1/Verdict",
                    "fittingTextColors": [[0, 1, 0, 1], [1, 0, 0, 1]],
                    "spiralNote": "/Levels/L1/Spiral", "spiralDest": "/Levels/L1/SpiralDest",
                    "happy": "/Levels/L1/Happy", "angry": "/Levels/L1/Angry",
                    "tutorialHand": "/Levels/L1/TutorialHand", "measureHelper": "/Levels/L1/Helper",
                    "breathText": ["TIGHT", "LOOSE"], "lengthText": ["LONG", "SHORT"],
                    "breathDialogue": ["Too tight!", "Just right!", "Too loose!"],
                    "perfectTrigger": "/Levels/L1/LengthZone", "lengthCanvas": "/Levels/L1/LengthCanvas",
                    "lengthFittingText": "/Levels/L1/LengthCanvas/Reading"}}]}]})";
}

inline std::string MeasureShop() {
    return R"({"objects": [
    {"include": "managers/rig.json"}, {"include": "managers/game-manager.json"}, {"include": "managers/ui.json"},
    {"include": "managers/poses.json"}, {"include": "managers/audio.json"},
    {"name": "BlueWall"}, {"name": "PinkWall"},
    {"name": "Levels", "children": [{"name": "L0"}, {"name": "L1", "children": [
        )" +
           MeasureShopHandle() + R"(,
        {"name": "Zone", "tag": "Perfect", "position": [0.5, 2.65, 13], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}]},
        {"name": "ZoneA", "tag": "Perfect", "position": [-0.2, 3.65, 13], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}]},
        {"name": "ZoneB", "tag": "Perfect", "position": [-0.35, 3.65, 13], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}]},
        {"name": "Plain", "tag": "Untagged", "position": [-0.5, 4.65, 13], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}]},
        {"name": "LengthZone", "tag": "Perfect", "active": false, "position": [9, 9, 9], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.05, 0.05, 0.05]}}]},
        {"name": "Tape", "components": [{"type": "LineRenderer"}, {"type": "TapeRope", "fields": {
            "reel": "/Levels/L1/Parent", "handle": "/Levels/L1/Parent/Handle"}}]},
        {"name": "Girl", "components": [{"type": "SkinnedMesh"}]},
        {"name": "MeasurePanel", "active": false, "position": [0, 3.5, 13], "scale": [0, 0, 0], "children": [
            {"name": "Reading", "components": [{"type": "Text"}]}]},
        {"name": "Speech", "active": false, "scale": [0, 0, 0], "children": [
            {"name": "Line", "components": [{"type": "Text"}]}]},
        {"name": "Verdict", "position": [-1, 4, 13], "rotation": [0, 0, 5], "scale": [0.8, 0.8, 0.8],
         "components": [{"type": "Text"}]},
        {"name": "LengthCanvas", "active": false, "position": [3, 3, 10], "children": [
            {"name": "Reading", "position": [0.5, 0.5, 0], "rotation": [0, 30, 0], "scale": [0.01, 0.01, 0.01],
             "components": [{"type": "Text"}]}]},
        {"name": "StaticHand", "position": [2, 1, 13]}, {"name": "WristPos", "position": [0, 2.2, 13]},
        {"name": "LengthPos", "position": [0.3, 2.65, 12]},
        {"name": "DownWearLengthPos", "position": [0.3, 2.2, 12.5]},
        {"name": "Bunch0", "position": [-2, 0, 20], "components": [{"type": "BoxCollider"}]},
        {"name": "Bunch1", "position": [-3, 0, 20], "scale": [2, 2, 2], "components": [{"type": "BoxCollider"}]},
        {"name": "WristCollider", "position": [1, 2.2, 20], "scale": [0.5, 0.5, 0.5],
         "components": [{"type": "BoxCollider"}]},
        {"name": "W0", "position": [0.3, 2.5, 12]}, {"name": "W1", "position": [1, 2.3, 12.5]},
        {"name": "W2", "position": [1.8, 2.2, 13]},
        {"name": "Spiral", "active": false, "position": [-3, 0, 10]},
        {"name": "SpiralDest", "position": [-3, 5, 10]},
        {"name": "Helper", "active": false}, {"name": "TutorialHand", "active": false, "position": [5, 0, 0]},
        )" +
           MeasureEffect("Happy") + ", " + MeasureEffect("Angry") + ", " + MeasureNote(0) + ", " +
           MeasureNote(1) + ", " + MeasureNote(2) +
           R"(]}, {"name": "L2"}, {"name": "L3"}, {"name": "L4"}]}]})";
}

class MeasureFixture : public SceneFixture {
protected:
    static constexpr float kFrame = 0.05f;
    // World units per pixel across the screen at the handle's depth of 5 in front of the camera:
    // 5 x tan(30 degrees) x (1080 / 1920) / 540.
    static constexpr float kUnitsPerPixel = 5.0f * 0.57735027f * 0.5625f / 540.0f;
    // The handle's place on screen while the camera stands 5 before it.
    static constexpr float kHandleX = 540.0f;
    static constexpr float kHandleY = 960.0f;

    platform::LogCapture log;
    double stageStart = 0.0;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>("Beep", 0.5f));
        GameKeys::kSewingState.Write(Store(), 1);
        MainCamera::isFollow = false;
    }

    platform::KeyValueStore& Store() { return engine.GetStore(); }
    double Now() { return engine.GetTime().GameTime() - stageStart; }

    // Loads the shop (occasion `occasion`), runs a frame, enables the handle as the hand mover does and
    // runs the frame in which it starts; the clock reads 0 after it.
    void Open(int occasion = 0) {
        GameKeys::kOccasionType.Write(Store(), occasion);
        ASSERT_TRUE(LoadSceneText(engine, SharedScenePath("measure-fixture.json"), MeasureShop()));
        // A pointer still held from an earlier load goes up in the first frame (a release while up is a
        // move).
        platform::Input::Main().Release({0.0f, 0.0f});
        engine.Frame(kFrame);
        Hand().SetEnabled(true);
        engine.Frame(kFrame);
        stageStart = engine.GetTime().GameTime();
    }
    // Opens and runs to 2.8 s, when the tape is live and the camera has settled.
    void OpenLive(int occasion = 0) {
        Open(occasion);
        RunTo(2.8);
    }
    void RunTo(double seconds) {
        while (Now() < seconds - 0.025) {
            engine.Frame(kFrame);
        }
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }

    platform::GameObject& Stage(const std::string& name) { return At("/Levels/L1/" + name); }
    template <class T>
    T& Of(const std::string& name) {
        return Get<T>("/Levels/L1/" + name);
    }
    MeasureHand& Hand() { return Of<MeasureHand>("Parent/Handle"); }
    platform::Transform& Handle() { return Hand().GetTransform(); }
    // Held by the handle: the length measurement moves the label under another parent.
    platform::Text& Verdict() { return *Hand().fittingText; }
    platform::Transform& RigPlace() { return MainCamera::Require().GetTransform(); }
    float Expression() { return Of<platform::SkinnedMesh>("Girl").GetBlendShapeWeight(0); }
    bool Shown(const std::string& name) { return Stage(name).ActiveSelf(); }

    // A press on the handle where it stands on screen, in a frame of its own, then one more frame for the
    // note that shows on the next tick.
    void PressHandle(glm::vec2 where = {kHandleX, kHandleY}) {
        // Lifts a finger still down from an earlier press first; a release while up is only a move.
        platform::Input::Main().Release(where);
        platform::Input::Main().Press(where);
        RunFrames(2);
    }
    void DragTo(glm::vec2 where) {
        platform::Input::Main().MoveTo(where);
        RunFrames(1);
    }
    void Release(glm::vec2 where) {
        platform::Input::Main().Release(where);
        RunFrames(1);
    }
    // A size note's button, as the player taps it.
    void Tap(int note) { Of<platform::Button>("Note" + std::to_string(note)).Click(); }
    // Moves the handle to a local place and runs the frame whose physics step reports the contacts.
    void PlaceHandle(glm::vec3 local) {
        Handle().SetLocalPosition(local);
        RunFrames(1);
    }
};

} // namespace testing_support
