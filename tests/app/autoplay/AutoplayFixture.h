// AutoplayFixture: a small shop in which every stage the bot plays is in front of the camera.
//
// The camera rig stands at the origin looking along +z at every stage; the screens sit on a
// screen-space canvas with real buttons (tap-to-start, fail that restarts, Next), and each stage root
// holds a little version of its stage: the entry with the four outfit buttons, the measurement with the
// measuring hand on its track, the touch pad, the tape handle, its perfect zones and size notes, the
// cutting line with four cloth pieces, and the sewing machine whose seam has one corner. The reveal root
// is empty. Frames are the headless frame time of the engine's clock.
#pragma once

#include "app/autoplay/Bot.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

// One outfit button at `x` across its row; it picks `index`.
inline std::string OutfitButton(const std::string& name, int index, double x) {
    // Both anchors are the same point, so the button keeps its 200 by 200 size wherever its row
    // lies: `x` 0.25 centres it a quarter of the way across, halfway up. `index` goes in without
    // quotes, so -1 arrives as a JSON number. `name` is pasted as it is and must hold no quote or
    // backslash. The click target is a full path: renaming the entry's "Stage" object or its
    // parents would leave the button pointing at nothing.
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "fields": {"anchorMin": [)" + std::to_string(x) +
           ", 0.5], \"anchorMax\": [" + std::to_string(x) + R"(, 0.5], "sizeDelta": [200, 200]}},
        {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "/Levels/Entry/Stage#EntryState",
        "method": "SelectOutfit", "argument": )" +
           std::to_string(index) + "}]}}]}";
}

// A cloth piece on the cutting line at `x`.
inline std::string ClothPiece(double x) {
    // Height 0 and depth 10 put the piece on the line CuttingStage lays from x -2 to 2, so `x` has
    // to stay in that range to be passed. The box reaches 0.05 each way and the scissors' sphere
    // 0.2, so they first touch with their centres 0.25 apart: the piece at 0 is met when the
    // scissors are at -0.25. The pieces share one name, so a path cannot tell them apart.
    return R"({"name": "Piece", "tag": "Cloth", "position": [)" + std::to_string(x) +
           R"(, 0, 10], "components": [{"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]})";
}

// The measurement stage's layout where tests vary it.
struct MeasureLayout {
    // The "Measure" trigger on the hand's track (x from -2 to 2 at y 1.5, z 9; the hand comes in at -1).
    bool trigger = true;
    // Read only while `trigger` is true. The box around it is 0.3 wide and the hand's sphere has
    // radius 0.1, so at 1.5 the two overlap while the hand's centre is between 1.25 and 1.75. That
    // leaves 2.5 units of track between the hand's entry at -1 and the trigger's centre.
    double triggerX = 1.5;
    // The wrist's perfect zone along the handle's way at y 2.2 (the handle comes to x 1 for the wrist).
    double wristZoneX = 0.3;
};

// The burst is the sole source of particles: the emission rate is 0, looping is off, and nothing
// plays on awake, so the count starts at zero and two plays leave two alive. A shorter lifetime
// would let early plays drop out of the count. `name` must be the one the handle's "happy" or
// "angry" field points at.
inline std::string MeasureEffect(const std::string& name) {
    // Long-lived single bursts: the particles alive count the plays while the stage is shown.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ParticleEffect", "fields": {
        "playOnAwake": false, "looping": false, "duration": 0.1, "startLifetime": 1000, "emissionRate": 0,
        "burstCount": 1}}]})";
}

// Size note k on the stage's screen canvas, with its label, tick and hint.
inline std::string MeasureNote(int k) {
    // One text serves twice: inside quotes as the end of the object's name, and bare as the number
    // the button passes on. For k = 2 that gives "Note2" and the argument 2.
    const std::string n = std::to_string(k);
    // The anchors step across the screen by 0.3, so notes 0, 1 and 2 sit at 0.2, 0.5 and 0.8 of
    // its width; a k of 3 would land at 1.1, off the right edge. The scale of 0.5 halves the 160
    // unit square to 80. Each note starts inactive, so it cannot be tapped until something shows
    // it.
    return R"({"name": "Note)" + n + R"(", "active": false, "scale": [0.5, 0.5, 0.5], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [)" +
           std::to_string(0.2 + 0.3 * k) + R"(, 0.08], "anchorMax": [)" + std::to_string(0.2 + 0.3 * k) +
           R"(, 0.08], "sizeDelta": [160, 160]}}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "/Levels/Measurement/Parent/Handle#MeasureHand",
            "method": "OnNoteSize", "argument": )" +
           n + R"(}]}}]})";
}

// Returns three sibling objects with commas between them but no brackets and no comma at the end,
// so it is only valid inside a "children" list, where the caller adds the separators. For k = 1
// the names are Size1, Done1 and Touch1, which the handle's fields look up by path.
inline std::string MeasureMarks(int k) {
    const std::string n = std::to_string(k);
    return R"({"name": "Size)" + n + R"(", "active": false, "components": [{"type": "Text"}]},
    {"name": "Done)" +
           n + R"(", "active": false}, {"name": "Touch)" + n + R"(", "active": false})";
}

// The tape handle on its parent, with every part of the stage its measuring hand drives.
inline std::string MeasureTapeHandle() {
    // The handle sits at its parent's origin, which is also where W0 and LengthPos stand; the
    // waypoints then lead it down to x 1, y 2.2, the start for the wrist. Entry k of "noteSize",
    // "touchIcons", "done" and "sizeText" belongs to the same size, so the four lists must keep
    // one order. The measuring component starts disabled. Its references are full paths into
    // MeasurementStage, so an object renamed there must be renamed here as well.
    return R"({"name": "Parent", "position": [0, 2.65, 13], "children": [
          {"name": "Handle", "components": [
              {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.05}},
              {"type": "MeasureHand", "enabled": false, "fields": {
                  "measureText": "/Levels/Measurement/MeasurePanel/Reading",
                  "measurePanel": "/Levels/Measurement/MeasurePanel",
                  "wristMeasure": 28, "handParent": "/Levels/Measurement/Parent",
                  "waypoints": ["/Levels/Measurement/W0", "/Levels/Measurement/W1", "/Levels/Measurement/W2"],
                  "tapeRope": "/Levels/Measurement/Tape#LineRenderer", "sm": "/Levels/Measurement/Girl#SkinnedMesh",
                  "dialogueText": "/Levels/Measurement/Speech/Line", "dialoguePanel": "/Levels/Measurement/Speech",
                  "wristPos": "/Levels/Measurement/WristPos", "lengthPos": "/Levels/Measurement/LengthPos",
                  "staticHand": "/Levels/Measurement/StaticHand",
                  "bunchCollider": ["/Levels/Measurement/Bunch0"],
                  "wristCollider": "/Levels/Measurement/WristCollider",
                  "noteSize": ["/Levels/Measurement/Screen/Note0", "/Levels/Measurement/Screen/Note1",
                               "/Levels/Measurement/Screen/Note2"],
                  "touchIcons": ["/Levels/Measurement/Touch0", "/Levels/Measurement/Touch1", "/Levels/Measurement/Touch2"],
                  "done": ["/Levels/Measurement/Done0", "/Levels/Measurement/Done1", "/Levels/Measurement/Done2"],
                  "sizeText": ["/Levels/Measurement/Size0", "/Levels/Measurement/Size1", "/Levels/Measurement/Size2"],
                  "fittingText": "/Levels/Measurement/Verdict",
                  "fittingTextColors": [[0, 1, 0, 1], [1, 0, 0, 1]],
                  "spiralNote": "/Levels/Measurement/Spiral", "spiralDest": "/Levels/Measurement/SpiralDest",
                  "happy": "/Levels/Measurement/Happy", "angry": "/Levels/Measurement/Angry",
                  "tutorialHand": "/Levels/Measurement/TapeHint", "measureHelper": "/Levels/Measurement/Helper",
                  "breathText": ["TIGHT", "LOOSE"], "lengthText": ["LONG", "SHORT"],
                  "breathDialogue": ["Too tight!", "Just right!", "Too loose!"],
                  "perfectTrigger": "/Levels/Measurement/LengthZone",
                  "lengthCanvas": "/Levels/Measurement/LengthCanvas",
                  "lengthFittingText": "/Levels/Measurement/LengthCanvas/Reading"}}]}]})";
}

// The measurement stage. The measuring pose (0 3 6, pitched 20 degrees) sees the tape handle on its
// parent at 0 2.65 13; the breadth zone is at x 0.6 on the handle's line, the wrist zone on the wrist's
// line (y 2.2), and the length zone (the perfect trigger) just above the handle's length start.
inline std::string MeasurementStage(const MeasureLayout& layout) {
    // Without the trigger the object is left out altogether, not just made inactive. Its trailing
    // comma is part of this text for that reason: it goes away with the object, and the list
    // around it stays valid JSON.
    const std::string goal = layout.trigger ? R"({"name": "Goal", "tag": "Measure", "position": [)" +
                                                  std::to_string(layout.triggerX) +
                                                  R"(, 1.5, 9], "components": [{"type": "BoxCollider",
          "fields": {"size": [0.3, 0.3, 0.3]}}]},)"
                                            : std::string();
    // The zones are sized against the handle's sphere of radius 0.05. The breadth zone spans x 0.5
    // to 0.7, so it is touched while the handle's centre is between 0.45 and 0.75. The wrist zone
    // at its usual 0.3 is reached from x 1 at 0.45. The length zone's underside is at y 2.75 and
    // the resting sphere's top at 2.70, so the handle has to rise 0.05 before they meet. Moving
    // the handle's line, or growing its sphere, shifts all of these.
    return R"({"name": "Measurement", "children": [
      {"name": "Track", "components": [{"type": "PathComponent", "fields": {"waypoints": [[-2, 1.5, 9], [2, 1.5, 9]]}}]},
      {"name": "Entry0", "position": [-1, 1.5, 9]},
      )" + goal +
           R"(
      {"name": "Dock", "position": [-1, 1.5, 8], "children": [{"name": "Hand", "position": [0, 0, -1], "components": [
          {"type": "Rigidbody", "fields": {"isKinematic": true}},
          {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.1}},
          {"type": "ManualHandMove", "fields": {"connectedPath": "/Levels/Measurement/Track#PathComponent",
              "rb": "/Levels/Measurement/Dock/Hand#Rigidbody", "speed": 2,
              "precision1": 40, "precision2": 10,
              "_MeasureHand": "/Levels/Measurement/Parent/Handle#MeasureHand",
              "path": ["/Levels/Measurement/Entry0"]}}]}]},
      {"name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 6}}],
       "children": [
          {"name": "Pad", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.3],
              "anchorMax": [0.5, 0.3], "sizeDelta": [300, 300]}}, {"type": "Image"},
              {"type": "TouchPad", "fields": {"radius": 100,
                  "onPress": [{"target": "/GameManager#GameManager", "method": "TouchManager"}],
                  "onRelease": [{"target": "/GameManager#GameManager", "method": "TouchManager"}]}}]},
          )" +
           MeasureNote(0) + "," + MeasureNote(1) + "," + MeasureNote(2) + R"(]},
      )" + MeasureTapeHandle() +
           R"(,
      {"name": "BreadthZone", "tag": "Perfect", "position": [0.6, 2.65, 13], "components": [
          {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}]},
      {"name": "WristZone", "tag": "Perfect", "position": [)" +
           std::to_string(layout.wristZoneX) + R"(, 2.2, 13], "components": [
          {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}]},
      {"name": "LengthZone", "tag": "Perfect", "active": false, "position": [0, 2.78, 13], "components": [
          {"type": "BoxCollider", "fields": {"size": [0.06, 0.06, 0.06]}}]},
      {"name": "Tape", "components": [{"type": "LineRenderer"}]},
      {"name": "Girl", "components": [{"type": "SkinnedMesh", "fields": {"blendShapeCount": 2}}]},
      {"name": "MeasurePanel", "active": false, "scale": [0, 0, 0], "children": [
          {"name": "Reading", "position": [0, 3.5, 13], "components": [{"type": "Text"}]}]},
      {"name": "Speech", "active": false, "scale": [0, 0, 0], "children": [
          {"name": "Line", "components": [{"type": "Text"}]}]},
      {"name": "Verdict", "position": [-1, 4, 13], "components": [{"type": "Text"}]},
      {"name": "LengthCanvas", "active": false, "position": [1, 3, 12], "children": [
          {"name": "Reading", "components": [{"type": "Text"}]}]},
      {"name": "StaticHand", "position": [1.2, 1, 13]}, {"name": "WristPos", "position": [0, 2.2, 13]},
      {"name": "LengthPos", "position": [0, 2.65, 13]},
      {"name": "Bunch0", "position": [-20, 0, 20], "components": [{"type": "BoxCollider"}]},
      {"name": "WristCollider", "position": [-20, 2, 20], "components": [{"type": "BoxCollider"}]},
      {"name": "W0", "position": [0, 2.65, 13]}, {"name": "W1", "position": [0.5, 2.4, 12.8]},
      {"name": "W2", "position": [1, 2.2, 13]},
      {"name": "Spiral", "active": false, "position": [-3, 0, 10]}, {"name": "SpiralDest", "position": [-3, 5, 10]},
      {"name": "Helper", "active": false}, {"name": "TapeHint", "active": false},
      )" + MeasureEffect("Happy") +
           ", " + MeasureEffect("Angry") + ", " + MeasureMarks(0) + ", " + MeasureMarks(1) + ", " +
           MeasureMarks(2) + "]}";
}

// The screens: the main page with tap-to-start, the fail button that restarts, the money, and the
// level-complete panel with Next.
inline std::string AutoplayScreens() {
    // The canvas has sorting order 10, above the measurement screen's 6 and the outfits' 5. The
    // fade covers the whole screen and comes last, so its raycast target is off; otherwise it
    // would lie in the way of taps meant for the buttons under it. Next is inactive in its own
    // right as well as inside an inactive panel, so both have to be switched on before it can be
    // tapped. The buttons' differing heights (0.9, 0.7 and 0.6) keep their centres apart.
    return R"({"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10}},
      {"type": "UIManager", "fields": {
      "mainPagePanel": "/UI/Main", "tapToStartButton": "/UI/Main/TapToStart", "inGamePanel": "/UI/InGame",
      "failButton": "/UI/Fail", "fadeImage": "/UI/Fade#Image", "levelCompletePanel": "/UI/Panel",
      "rewardPopup": "/UI/Panel/Popup", "nextButton": "/UI/Panel/Next", "money": "/UI/Money",
      "moneyBurstParent": "/UI/Bursts", "unlockItem": ["/UI/Panel/U0", "/UI/Panel/U1"],
      "moneyText": "/UI/Money#Text", "tutorialHand": "/UI/TutorialHand"}}],
   "children": [
      {"name": "Main", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}}], "children": [
          {"name": "TapToStart", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.9],
              "anchorMax": [0.5, 0.9], "sizeDelta": [400, 100]}}, {"type": "Image"},
              {"type": "Button", "fields": {"onClick": [{"target": "/UI#UIManager", "method": "TapToStart"}]}}]}]},
      {"name": "InGame", "active": false, "components": [{"type": "RectTransform"}]},
      {"name": "TutorialHand", "active": false, "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0.5, 0.3], "anchorMax": [0.5, 0.3]}}]},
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
          "sizeDelta": [0, 0]}}, {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": false}}]}]})";
}

// The entry stage: the doors, the girl, and the outfit buttons on their panel.
inline std::string EntryStage() {
    // The panel takes the lowest 0.4 of the screen and each row half of that, so the dresses are
    // centred at height 0.3 and the lower garments at 0.1. "Wedding", at 0.25 across its row, is
    // therefore tapped at (0.25, 0.3) of the screen. The panel starts inactive, and the buttons in
    // it cannot be pressed before it is shown. Its rows are named by path in the stage's
    // "animations" list, so the two must change together.
    return R"({"name": "Entry", "children": [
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
           OutfitButton("Skirt", -1, 0.8) + R"(]}]}]}]})";
}

// The cutting stage: the scissors on their line across four cloth pieces.
inline std::string CuttingStage() {
    // The waypoints are relative to the "Line" object at z 10, which puts the scissors' start at
    // the line's left end. "layer" 256 is a bit mask, 1 << 8, and picks out the table on layer 8:
    // change one and the other must follow. "totalCount" has to equal the number of pieces added
    // at the end, four here. The last piece, at 1.8, is first touched at 1.55, still short of the
    // line's end at 2.
    return R"({"name": "Cutting", "children": [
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
           "," + ClothPiece(0.0) + "," + ClothPiece(1.0) + "," + ClothPiece(1.8) + R"(]})";
}

// The sewing stage: the pedal, the machine, and the cloth whose seam has one corner.
inline std::string SewingStage() {
    // "clutchLayer" is the mask 1 << 8 = 256 for the pedal's layer 8. The seam clip starts at the
    // cloth's own position, so playing it causes no jump, and moves it 6 units in 6 seconds: at
    // normal speed the corner's event at 2 comes at x -8 and the completing one at 4 at x -6. The
    // events must keep this order in time, and the last must stay within the clip's length to be
    // reached.
    return R"({"name": "Sewing", "children": [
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
      {"name": "Statue", "active": false}]})";
}

// The whole shop: the camera rig, the managers, the screens and the stages in their order.
inline std::string AutoplayScene(const MeasureLayout& measure = {}) {
    // The poses and the stage roots run in parallel: P1, the measuring pose, is second, as is the
    // measurement stage, so inserting or reordering one list means doing the same to the other.
    // The last root, "CompleteOutfit", has no children. Two entries are includes that name files
    // of their own, so this text alone is not the whole scene. `measure` affects the measurement
    // stage and nothing else.
    return R"({"objects": [
  {"include": "managers/audio.json"},
  {"name": "Rig", "components": [{"type": "MainCamera", "fields": {
      "blurSource": "/Rig/Camera#BlurSource", "blurSettings": "/Rig/Camera#BlurEffect",
      "confetti": "/Rig/Confetti#ParticleEffect", "entryPLayerCamera": "/EntryCamera#Camera"}}],
   "children": [
      {"name": "Camera", "components": [{"type": "Camera"}, {"type": "BlurEffect"}, {"type": "BlurSource"}]},
      {"name": "Confetti", "active": false, "components": [{"type": "ParticleEffect",
          "fields": {"playOnAwake": false, "burstCount": 5, "looping": false}}]}]},
  {"name": "EntryCamera", "components": [{"type": "Camera", "fields": {"depth": -1}}]},
  {"include": "managers/game-manager.json"},
  {"name": "Poses", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 3, 6], "rotation": [20, 0, 0]}, {"name": "P2"}, {"name": "P3"}, {"name": "P4"}]},
  {"name": "BlueWall"}, {"name": "PinkWall"},
  )" + AutoplayScreens() +
           R"(,
  {"name": "Levels", "children": [)" +
           EntryStage() + ", " + MeasurementStage(measure) + ", " + CuttingStage() + ", " + SewingStage() +
           R"(, {"name": "CompleteOutfit"}]}]})";
}

// The one clip every sound of the fixture plays.
inline void AddFixtureClips(platform::Engine& engine) {
    // Takes the engine as an argument, so a test that builds another engine can give it the same
    // clip. Call it before a scene is loaded, as SetUp does, so that the clip is there for sounds
    // played as the scene starts.
    engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>("Beep", 0.5f));
}

// Base for tests that let the bot play the small shop. A test calls Open once to store the stage
// and load the scene, makes a bot, runs it with Play or PlayUntil, and then looks at the store,
// the scene or the log through Count. GoogleTest builds a new object for each test, so the engine,
// its clock and the captured log start afresh, while static state carries over and has to be reset
// in SetUp.
class AutoplayFixture : public ::testing::Test {
protected:
    platform::Engine engine{3};
    // Declared after the engine, so it is constructed after it and destroyed before it: what the
    // engine logs in its own constructor or destructor falls outside the capture.
    platform::LogCapture log;

    // Runs once before a suite's first test, not before each one, and the types must be known
    // before Open loads a scene that names them. Every suite derived from this fixture calls it
    // again in the same process, so registering has to bear repeating.
    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override {
        // A static member outlives the engine, so a value left by an earlier test would still be
        // there and make the result depend on the order of the tests.
        MainCamera::isFollow = false;
        AddFixtureClips(engine);
    }

    // Asks the engine on each call, so it also follows a store that a test has put in with
    // SetStore; a reference kept from before such a swap would not.
    platform::KeyValueStore& Store() { return engine.GetStore(); }
    // Loads the fixture at the stored stage and occasion.
    void Open(int stage, int occasion = 0, const MeasureLayout& measure = {}) {
        // Both keys are written before the scene loads, so that whatever reads them while it comes
        // up finds the wanted stage and occasion. Written afterwards, they would come too late for
        // that.
        GameKeys::kSewingState.Write(Store(), stage);
        GameKeys::kOccasionType.Write(Store(), occasion);
        // On failure this returns from Open alone, and the calling test runs on without the scene
        // unless it checks HasFatalFailure or wraps the call in ASSERT_NO_FATAL_FAILURE. The
        // assertion also requires Open to return void.
        ASSERT_TRUE(LoadSceneText(engine, SharedScenePath("autoplay-shop.json"), AutoplayScene(measure)));
    }
    // Runs the bot before each frame until it stops playing or `seconds` of game time pass.
    app::Bot::State Play(app::Bot& bot, double seconds) {
        // A condition that never holds leaves the time limit and the bot's own state as the two
        // ways out.
        return PlayUntil(bot, seconds, [] { return false; });
    }
    // As Play, and also stops (still playing) once `stop` holds before a frame.
    template <class Stop>
    app::Bot::State PlayUntil(app::Bot& bot, double seconds, Stop stop) {
        // `seconds` is a point on the engine's game clock, not a length counted from this call.
        // After a run to 10, a call with 15 plays five seconds more, and one with 10 returns at
        // once without asking the bot. A `stop` that holds at the start likewise runs no frame.
        // While game time stands still, only `stop` or the bot can end the loop.
        while (engine.GetTime().GameTime() < seconds && !stop()) {
            // The bot goes first so that what it does is there for the frame that follows.
            const app::Bot::State state = bot.BeforeFrame();
            if (state != app::Bot::State::Playing) {
                // Leaves without running the frame, so the scene and the clock stay as they were
                // when the bot stopped, and a test can examine that moment.
                return state;
            }
            // The clock is checked between frames, so the run may end up to one frame past the
            // limit.
            engine.Frame();
        }
        // Running out of time and `stop` holding both give Playing; a caller who needs to know
        // which it was must test its condition again.
        return app::Bot::State::Playing;
    }
    // Counts over everything captured since the test began, including the loading of the scene. To
    // count what one step logs, take the difference between the values before and after it.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : log.Lines()) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for a prefix: "Stage" counts "Stage 2" but not "Next Stage". An empty prefix
            // matches every line.
            n += line.message.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

} // namespace testing_support
