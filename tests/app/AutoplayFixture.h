// AutoplayFixture: a small shop in which every stage the bot plays is in front of the camera.
//
// The camera rig stands at the origin looking along +z at every stage; the screens sit on a
// screen-space canvas with real buttons (tap-to-start, fail that restarts, Next), and each stage root
// holds a little version of its stage: the entry with the four outfit buttons, the cutting line with
// three cloth pieces, and the sewing machine whose seam has one corner. The measurement and reveal roots
// are empty. Frames are the headless frame time of the engine's clock.
#pragma once

#include "app/autoplay/Bot.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "platform/AudioClip.h"
#include "platform/AudioClips.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

// One outfit button at `x` across its row; it picks `index`.
inline std::string OutfitButton(const std::string& name, int index, double x) {
    // Both anchors sit at the same point, x across and halfway up the row, so the button's size
    // comes from sizeDelta alone: 200 by 200. std::to_string writes 0.25 as 0.250000, which is
    // still a JSON number. The name goes in unescaped, so it must hold no quote or backslash. The
    // index may be negative, as the Skirt button's -1 is.
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "fields": {"anchorMin": [)" + std::to_string(x) +
           ", 0.5], \"anchorMax\": [" + std::to_string(x) + R"(, 0.5], "sizeDelta": [200, 200]}},
        {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "/Levels/Entry/Stage#EntryState",
        "method": "SelectOutfit", "argument": )" +
           std::to_string(index) + "}]}}]}";
}

// A cloth piece on the cutting line at `x`.
inline std::string ClothPiece(double x) {
    // The depth of 10 is that of the cutting line and of the scissors, so a piece at x lies right
    // on the line as long as x is between -2 and 2. Each piece has the same name, and the cutting
    // test counts the cut ones by it.
    return R"({"name": "Piece", "tag": "Cloth", "position": [)" + std::to_string(x) +
           R"(, 0, 10], "components": [{"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]})";
}

// The text is one JSON document, glued from raw strings and the two helpers above. Its objects
// refer to each other by path, with the component type after a #, as in /Rig/Camera#BlurSource, so
// renaming or moving an object means changing each path that goes through it. The order of the
// children of Levels matters too: Entry is 0, Measurement 1, Cutting 2, Sewing 3 and
// CompleteOutfit 4, the same numbers as the stored SewingState, and the bot's tests match root and
// state by that index.
inline std::string AutoplayScene() {
    // Several numbers have to agree. The line stands at z 10 and its first waypoint is x -2, which
    // is where the scissors start: (-2, 0, 10). The joint's totalCount of 4 is the number of cloth
    // pieces, at x -1, 0, 1 and 1.8, all before the line's end at 2. The table and the pedal are
    // on layer 8, and the 256 in the joint and the clutch is 1 shifted left by 8. The seam clip
    // lasts 6 seconds and its events come at 1, 2 and 4, so the last one falls well before the
    // clip's end.
    return R"({"objects": [
  {"name": "Audio", "components": [{"type": "AudioManager", "fields": {"sounds": [
      {"name": "GameOver", "clip": "Beep"}, {"name": "Confetti", "clip": "Beep"},
      {"name": "LevelComplete", "clip": "Beep"}, {"name": "Scissor", "clip": "Beep"},
      {"name": "Sewing", "clip": "Beep", "loop": true}]}}]},
  {"name": "Rig", "components": [{"type": "MainCamera", "fields": {
      "blurSource": "/Rig/Camera#BlurSource", "blurSettings": "/Rig/Camera#BlurEffect",
      "confetti": "/Rig/Confetti#ParticleEffect", "entryPLayerCamera": "/EntryCamera#Camera"}}],
   "children": [
      {"name": "Camera", "components": [{"type": "Camera"}, {"type": "BlurEffect"}, {"type": "BlurSource"}]},
      {"name": "Confetti", "active": false, "components": [{"type": "ParticleEffect",
          "fields": {"playOnAwake": false, "burstCount": 5, "looping": false}}]}]},
  {"name": "EntryCamera", "components": [{"type": "Camera", "fields": {"depth": -1}}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
      "mainCamera": "/Rig/Camera", "levels": "/Levels",
      "CamPos": ["/Poses/P0", "/Poses/P1", "/Poses/P2", "/Poses/P3", "/Poses/P4"],
      "blueWall": "/BlueWall", "pinkWall": "/PinkWall"}}]},
  {"name": "Poses", "children": [{"name": "P0"}, {"name": "P1"}, {"name": "P2"}, {"name": "P3"}, {"name": "P4"}]},
  {"name": "BlueWall"}, {"name": "PinkWall"},
  {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10}},
      {"type": "UIManager", "fields": {
      "mainPagePanel": "/UI/Main", "tapToStartButton": "/UI/Main/TapToStart", "inGamePanel": "/UI/InGame",
      "failButton": "/UI/Fail", "fadeImage": "/UI/Fade#Image", "levelCompletePanel": "/UI/Panel",
      "rewardPopup": "/UI/Panel/Popup", "nextButton": "/UI/Panel/Next", "money": "/UI/Money",
      "moneyBurstParent": "/UI/Bursts", "unlockItem": ["/UI/Panel/U0", "/UI/Panel/U1"],
      "moneyText": "/UI/Money#Text"}}],
   "children": [
      {"name": "Main", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}}], "children": [
          {"name": "TapToStart", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.9],
              "anchorMax": [0.5, 0.9], "sizeDelta": [400, 100]}}, {"type": "Image"},
              {"type": "Button", "fields": {"onClick": [{"target": "/UI#UIManager", "method": "TapToStart"}]}}]}]},
      {"name": "InGame", "active": false, "components": [{"type": "RectTransform"}]},
      {"name": "Fail", "active": false, "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0.5, 0.7], "anchorMax": [0.5, 0.7], "sizeDelta": [400, 100]}}, {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "/GameManager#GameManager", "method": "RestartGame"}]}}]},
      {"name": "Money", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.1, 0.95],
          "anchorMax": [0.1, 0.95]}}, {"type": "Text", "fields": {"raycastTarget": false}}]},
      {"name": "Bursts", "active": false, "components": [{"type": "RectTransform"}]},
      {"name": "Panel", "active": false, "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
          "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
          {"name": "Popup", "active": false, "components": [{"type": "RectTransform"}]},
          {"name": "Next", "active": false, "components": [{"type": "RectTransform", "fields": {
              "anchorMin": [0.5, 0.6], "anchorMax": [0.5, 0.6], "sizeDelta": [400, 100]}}, {"type": "Image"},
              {"type": "Button", "fields": {"onClick": [{"target": "/UI#UIManager", "method": "ChangeState"}]}}]},
          {"name": "U0", "active": false, "components": [{"type": "RectTransform"}]},
          {"name": "U1", "active": false, "components": [{"type": "RectTransform"}]}]},
      {"name": "Fade", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}}, {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": false}}]}]},
  {"name": "Levels", "children": [
    {"name": "Entry", "children": [
      {"name": "Stage", "components": [{"type": "EntryState", "fields": {
          "leftDoor": "/Levels/Entry/LeftDoor", "rightDoor": "/Levels/Entry/RightDoor",
          "girlAnim": "/Levels/Entry/Girl#Animator", "dialogueImage": "/Levels/Entry/Bubble",
          "dialogue": "/Levels/Entry/Bubble#Text", "heart": "/Levels/Entry/Girl#ParticleEffect",
          "openDoor": 0.2, "moveGirl": 0.5, "face": "/Levels/Entry/Girl#SkinnedMesh",
          "selectDressPanel": "/Levels/Entry/Outfits/Panel",
          "animations": ["/Levels/Entry/Outfits/Panel/Dresses#SimpleAnimation",
                         "/Levels/Entry/Outfits/Panel/DownWear#SimpleAnimation"],
          "weddingGirl": "/Levels/Entry/Outfits/Panel/Portrait"}}]},
      {"name": "LeftDoor", "position": [-1, 0, 5]}, {"name": "RightDoor", "position": [1, 0, 5]},
      {"name": "Girl", "position": [0, 0, 20], "components": [{"type": "Animator", "fields": {"controller": {
          "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Win", "type": "Trigger"},
                         {"name": "Angry", "type": "Trigger"}]}}},
          {"type": "ParticleEffect", "fields": {"playOnAwake": false}},
          {"type": "SkinnedMesh", "fields": {"blendShapeCount": 8}}]},
      {"name": "Bubble", "scale": [0, 0, 0], "components": [{"type": "Text", "fields": {"text": "For my ",
          "raycastTarget": false}}]},
      {"name": "Outfits", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 5}}],
       "children": [{"name": "Panel", "active": false, "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [1, 0.4], "sizeDelta": [0, 0]}}, {"type": "Image"}], "children": [
          {"name": "Portrait"},
          {"name": "Dresses", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0.5],
              "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "SimpleAnimation"}], "children": [)" +
           OutfitButton("Wedding", 0, 0.25) + "," + OutfitButton("Party", 1, 0.75) + R"(]},
          {"name": "DownWear", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
              "anchorMax": [1, 0.5], "sizeDelta": [0, 0]}}, {"type": "SimpleAnimation"}], "children": [)" +
           OutfitButton("Trousers", 2, 0.2) + "," + OutfitButton("Vacation", 3, 0.5) + "," +
           OutfitButton("Skirt", -1, 0.8) + R"(]}]}]}]},
    {"name": "Measurement"},
    {"name": "Cutting", "children": [
      {"name": "Line", "position": [0, 0, 10], "components": [{"type": "PathComponent",
          "fields": {"waypoints": [[-2, 0, 0], [2, 0, 0]]}}]},
      {"name": "Table", "position": [0, 0, 12], "layer": 8, "components": [{"type": "BoxCollider",
          "fields": {"size": [50, 50, 1]}}]},
      {"name": "Edge"}, {"name": "Border"}, {"name": "Offcut", "position": [0, 0, 10]}, {"name": "Dress"},
      {"name": "Scissors", "position": [-2, 0, 10], "components": [{"type": "Rigidbody"},
          {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.2}},
          {"type": "Animator", "fields": {"speed": 0}},
          {"type": "CorvaneJoint", "fields": {"connectedPath": "/Levels/Cutting/Line#PathComponent",
              "frameCount": 10, "layer": 256, "totalCount": 4,
              "cuttingEdge": "/Levels/Cutting/Edge", "dressBorder": "/Levels/Cutting/Border",
              "unwantedDress": "/Levels/Cutting/Offcut", "cuttedDress": "/Levels/Cutting/Dress",
              "anim": "/Levels/Cutting/Scissors#Animator"}}]},
      )" + ClothPiece(-1.0) +
           "," + ClothPiece(0.0) + "," + ClothPiece(1.0) + "," + ClothPiece(1.8) + R"(]},
    {"name": "Sewing", "children": [
      {"name": "Pedal", "layer": 8, "position": [0, -1, 10], "rotation": [0, 0, 40], "components": [
          {"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 0.6]}},
          {"type": "SewingClutch", "fields": {"clutchLayer": 256, "_Sewing": "/Levels/Sewing/Machine#Sewing",
              "hand": "/Levels/Sewing/PedalHand", "destinationHand": "/Levels/Sewing/HandTop"}}]},
      {"name": "PedalHand", "position": [3, 0, 30]}, {"name": "HandTop", "position": [3, 1, 30]},
      {"name": "Machine", "position": [10, 0, 40], "components": [
          {"type": "Sewing", "fields": {"anim": "/Levels/Sewing/Cloth#Animator", "needle": "/Levels/Sewing/Machine/Needle",
              "thread": "/Levels/Sewing/Machine/Thread", "machine": "/Levels/Sewing/Machine/Body",
              "clutch": "/Levels/Sewing/Pedal"}}],
       "children": [{"name": "Needle"}, {"name": "Thread"}, {"name": "Body"}]},
      {"name": "Cloth", "position": [-10, 0, 40], "components": [
          {"type": "Animator", "fields": {"controller": {"layers": [{"name": "Base", "states": [{"name": "Seam", "clip": "Seam"}]}]},
              "clips": [{"name": "Seam", "length": 6, "loop": false, "tracks": [{"property": "LocalPosition",
                  "keyframes": [{"time": 0, "value": [-10, 0, 40]}, {"time": 6, "value": [-4, 0, 40]}]}],
                  "events": [
                  {"time": 1, "method": "AdjustHandPosition", "argument": 1}, {"time": 2, "method": "ClothRotated"},
                  {"time": 4, "method": "OnSewingComplete"}]}]}},
          {"type": "SewingCloth", "fields": {"hand": "/Levels/Sewing/Cloth/Moving/ClothHand",
              "movingCloth": "/Levels/Sewing/Cloth/Moving", "pos": ["/Levels/Sewing/Cloth/Grip0", "/Levels/Sewing/Cloth/Grip1"],
              "_SewingClutch": "/Levels/Sewing/Pedal#SewingClutch", "_Sewing": "/Levels/Sewing/Machine#Sewing",
              "speed": 1.5, "ms": "/Levels/Sewing/Guide#MeshRenderer", "statue": "/Levels/Sewing/Statue"}}],
       "children": [{"name": "Moving", "children": [{"name": "ClothHand"}]},
                    {"name": "Grip0", "position": [-1, 0, 1]}, {"name": "Grip1", "position": [1, 0, 1]}]},
      {"name": "Guide", "components": [{"type": "MeshRenderer"}]},
      {"name": "Statue", "active": false}]},
    {"name": "CompleteOutfit"}]}]})";
}

// The one clip every sound of the fixture plays.
inline void AddFixtureClips(platform::Engine& engine) {
    // The sounds of the scene's Audio object name this clip, so the name has to change in both
    // places together. SetUp adds it before a test can load the scene, and a test that makes an
    // engine of its own has to do the same.
    engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>("Beep", 0.5f));
}

// A test calls Open to put a stage in the store and load the shop, then Play to let a bot at it,
// and afterwards reads the store, the scene and the captured log. GoogleTest builds a new fixture
// object for each test, so the engine and its clock start afresh.
class AutoplayFixture : public ::testing::Test {
protected:
    platform::Engine engine{3};
    // Declared after the engine, so the capture begins once the engine is built and ends before
    // the engine is torn down.
    platform::LogCapture log;

    // Runs once, before the first test of the suite. The scene text names game components such as
    // EntryState by type, so the types have to be registered before a scene is loaded.
    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override {
        // A static member outlives the engine of the test that changed it, so without this reset a
        // test could start with the camera state left by the one before.
        MainCamera::isFollow = false;
        AddFixtureClips(engine);
    }

    // A reference to the engine's own store: what a test writes here the game reads, and what the
    // game saves can be read back after the run.
    platform::KeyValueStore& Store() { return engine.GetStore(); }
    // Loads the fixture at the stored stage and occasion.
    void Open(int stage, int occasion = 0) {
        // Both keys are written before the load, because the shop opens at the stage it finds
        // stored. Stage 2 with the default occasion, for example, opens at the cutting line.
        Store().SetInt("SewingState", stage);
        Store().SetInt("OccasionType", occasion);
        // A failed assertion returns from Open alone, not from the test that called it, so the
        // test's own checks still run and fail after it. The macro also needs this method to
        // return void.
        ASSERT_TRUE(LoadSceneText(engine, "autoplay-shop.json", AutoplayScene()));
    }
    // Runs the bot before each frame until it stops playing or `seconds` of game time pass.
    app::Bot::State Play(app::Bot& bot, double seconds) {
        // The limit is a reading of the engine's clock, not a span from the call: with 10 seconds
        // already played, a limit of 60 leaves 50. If the clock is past the limit on entry, no
        // frame runs and the bot isn't asked at all.
        while (engine.GetTime().GameTime() < seconds) {
            // The bot goes first, so the input it gives is there for the frame that follows. When
            // it stops, Play returns without another frame, and the clock still shows the moment
            // of stopping, which the stall test measures.
            const app::Bot::State state = bot.BeforeFrame();
            if (state != app::Bot::State::Playing) {
                return state;
            }
            engine.Frame();
        }
        // Reached when time runs out, so a test that expects Done fails here on a bot that is too
        // slow, and a test without a goal expects just this.
        return app::Bot::State::Playing;
    }
    // Counts lines of any log level by how their message begins.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : log.Lines()) {
            // rfind with position 0 can match at the very start only, so it returns 0 for a
            // message that begins with the prefix and npos for one that has it further in. An
            // empty prefix matches each line.
            n += line.message.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

} // namespace testing_support
