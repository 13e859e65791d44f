#include "game/stages/Sewing.h"
#include "game/core/GameKeys.h"
#include "game/core/ShopFixture.h"
#include "game/stages/SewingCloth.h"
#include "game/stages/SewingClutch.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Haptics.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

using platform::Tween;
using testing_support::Near;
using testing_support::Turned;

namespace {

// The sewing stage beside the shop: the pedal in the middle of the view from the sewing pose (P3), its
// tutorial hand, the machine with its trigger far from the view, twelve hidden stitch marks and one
// other object, and the cloth whose 6 s seam turns one corner (1 s to 2 s) and ends at 4 s.
const std::string kSewingObjects =
    R"(,
    {"name": "Pedal", "layer": 8, "position": [2.8, 1.4, 4], "rotation": [0, 0, 40], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 0.6]}},
        {"type": "SewingClutch", "fields": {"clutchLayer": 256, "_Sewing": "/Machine#Sewing",
            "hand": "/PedalHand", "destinationHand": "/HandTop"}}]},
    {"name": "PedalHand", "position": [6, 0.6, 4]},
    {"name": "HandTop", "position": [6, 1.6, 5]},
    {"name": "Machine", "position": [10, 0, 10], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 0.4], "isTrigger": true}},
        {"type": "Sewing", "fields": {"anim": "/Cloth#Animator", "needle": "/Machine/Needle",
            "thread": "/Machine/Thread", "machine": "/Machine/Body", "clutch": "/Pedal"}}],
     "children": [{"name": "Needle", "position": [0, 2.00083, 0]}, {"name": "Thread"}, {"name": "Body"}]},
    {"name": "Marks", "children": [)" +
    [] {
        std::string marks;
        for (int i = 0; i < 12; ++i) {
            marks += std::string(i == 0 ? "" : ",") + R"({"name": "M)" + std::to_string(i) +
                     R"(", "tag": "Stiches", "position": [)" + std::to_string(20 + 2 * i) +
                     R"(, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.05}},
                   {"type": "MeshRenderer", "enabled": false}]})";
        }
        return marks;
    }() +
    R"(,
        {"name": "Other", "position": [60, 0, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.05}},
            {"type": "MeshRenderer", "enabled": false}]}]},
    {"name": "Cloth", "position": [-10, 0, 20], "components": [
        {"type": "Animator", "fields": {"controller": {"layers": [{"name": "Base", "states": [{"name": "Seam", "clip": "Seam"}]}]},
            "clips": [{"name": "Seam", "length": 6, "loop": false, "events": [
                {"time": 1, "method": "AdjustHandPosition", "argument": 1}, {"time": 2, "method": "ClothRotated"},
                {"time": 4, "method": "OnSewingComplete"}]}]}},
        {"type": "SewingCloth", "fields": {"hand": "/Cloth/Moving/ClothHand", "movingCloth": "/Cloth/Moving",
            "pos": ["/Cloth/Grip0", "/Cloth/Grip1"], "_SewingClutch": "/Pedal#SewingClutch", "_Sewing": "/Machine#Sewing",
            "speed": 1.5, "ms": "/Guide#MeshRenderer", "statue": "/Statue"}}],
     "children": [{"name": "Moving", "position": [0, 0, 0.5], "children": [{"name": "ClothHand", "position": [0.5, 0, 0]}]},
                  {"name": "Grip0", "position": [-1, 0, 1]}, {"name": "Grip1", "position": [1, 0, 1]}]},
    {"name": "Guide", "components": [{"type": "MeshRenderer", "fields": {"texture": "guide"}}]},
    {"name": "Statue", "active": false}]})";

// The shop with a "Sewing" sound, and the sewing stage's objects after the shop's own.
std::string SewingScene() {
    std::string scene = testing_support::ShopScene();
    const std::string sounds = R"("sounds": [)";
    scene.insert(scene.find(sounds) + sounds.size(),
                 R"({"name": "Sewing", "clip": "SewingLoop", "loop": true}, )");
    scene.erase(scene.rfind("]}"));
    return scene + kSewingObjects;
}

class SewingTest : public testing_support::ShopFixture {
protected:
    std::vector<platform::HapticType> haptics;

    void SetUp() override {
        ShopFixture::SetUp();
        engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>("SewingLoop", 2.0f));
        listener.onHaptic = [this](platform::HapticType type) { haptics.push_back(type); };
        GameKeys::kSewingState.Write(Store(), 3);
        Open(SewingScene());
    }
    void TearDown() override { ShopFixture::TearDown(); }

    Sewing& Machine() { return Get<Sewing>("/Machine"); }
    SewingClutch& Pedal() { return Get<SewingClutch>("/Pedal"); }
    SewingCloth& Cloth() { return Get<SewingCloth>("/Cloth"); }
    float ClothSpeed() { return Get<platform::Animator>("/Cloth").speed; }
    glm::vec3 WorldOf(const std::string& path) { return At(path).GetTransform().Position(); }
    glm::vec3 LocalOf(const std::string& path) { return At(path).GetTransform().LocalPosition(); }
    glm::quat LocalTurnOf(const std::string& path) { return At(path).GetTransform().LocalRotation(); }
    // The cloth's hand moves about the hierarchy, so it is reached through the cloth guide.
    glm::vec3 HandPosition() { return Cloth().hand->GetTransform().Position(); }
    platform::Transform* HandParent() { return Cloth().hand->GetTransform().Parent(); }

    glm::vec2 PedalOnScreen() {
        return glm::vec2(platform::Camera::Main()->WorldToScreenPoint(WorldOf("/Pedal")));
    }
    // A press on the pedal, delivered in the next frame.
    void PressPedal() {
        engine.GetInput().Press(PedalOnScreen());
        RunFrames(1);
    }
    // The pointer moves to a corner of the screen where only empty space lies.
    void SlideOff() { engine.GetInput().MoveTo({2.0f, 2.0f}); }
    void Release() {
        engine.GetInput().Release(PedalOnScreen());
        RunFrames(1);
    }
    // Runs frames until the machine starts; false if it never does within a second.
    bool DriveUntilRunning() {
        const int limit = tick + 20;
        while (!Machine().isMachineRunning && tick < limit) {
            RunFrames(1);
        }
        return Machine().isMachineRunning;
    }
    int HeardSewing() const { return static_cast<int>(PlaysOf("SewingLoop").size()); }
};

// Each tutorial step lasts 14 frames of 0.05 s, from the frame after the one that made it, so a cycle
// is 56 frames (2.8 s). Half-way through each step: the hand half-way up (6, 1.1, 4.5) or down, the pedal
// at 25 degrees (half of 40 -> 10; easeInOutExpo is 0.5 at its middle).
TEST_F(SewingTest, TutorialCyclesEvery2Point8SecondsUntilTheFirstPress) {
    EXPECT_TRUE(Pedal().isTutorial);
    EXPECT_TRUE(Near(Pedal().defaultHandPos, glm::vec3(6.0f, 0.6f, 4.0f)));
    struct Case {
        int tick;
        glm::vec3 hand;
        float pedalZ;
    };
    const std::vector<Case> cases = {{.tick = 7, .hand = {6.0f, 1.1f, 4.5f}, .pedalZ = 40.0f},
                                     {.tick = 14, .hand = {6.0f, 1.6f, 5.0f}, .pedalZ = 40.0f},
                                     {.tick = 21, .hand = {6.0f, 1.1f, 4.5f}, .pedalZ = 40.0f},
                                     {.tick = 28, .hand = {6.0f, 0.6f, 4.0f}, .pedalZ = 40.0f},
                                     {.tick = 35, .hand = {6.0f, 0.6f, 4.0f}, .pedalZ = 25.0f},
                                     {.tick = 42, .hand = {6.0f, 0.6f, 4.0f}, .pedalZ = 10.0f},
                                     {.tick = 49, .hand = {6.0f, 0.6f, 4.0f}, .pedalZ = 25.0f},
                                     {.tick = 56, .hand = {6.0f, 0.6f, 4.0f}, .pedalZ = 40.0f},
                                     {.tick = 63, .hand = {6.0f, 1.1f, 4.5f}, .pedalZ = 40.0f},
                                     {.tick = 119, .hand = {6.0f, 1.1f, 4.5f}, .pedalZ = 40.0f}};
    for (const Case& c : cases) {
        RunFrames(c.tick - tick);
        SCOPED_TRACE("tick " + std::to_string(c.tick));
        EXPECT_TRUE(Near(WorldOf("/PedalHand"), c.hand, 1e-3f));
        EXPECT_TRUE(Turned(LocalTurnOf("/Pedal"), {0.0f, 0.0f, c.pedalZ}));
    }
    // The press in the middle of a rise puts the hand back on the pedal and ends the cycle for good.
    PressPedal();
    EXPECT_FALSE(Pedal().isTutorial);
    EXPECT_FALSE(Pedal().isStop);
    Release();
    RunFrames(120);
    EXPECT_TRUE(Near(WorldOf("/PedalHand"), {6.0f, 0.6f, 4.0f}));
    EXPECT_EQ(Tween::CountOf(At("/PedalHand")), 0);
    EXPECT_TRUE(Turned(LocalTurnOf("/Pedal"), {0.0f, 0.0f, 40.0f}));
}

TEST_F(SewingTest, DraggingOnThePedalDrivesTheClothAndStartsTheSoundOnce) {
    PressPedal();
    EXPECT_EQ(ClothSpeed(), 0.0f) << "the press alone sets no speed";
    RunFrames(5);
    EXPECT_FLOAT_EQ(ClothSpeed(), 1.5f);
    EXPECT_TRUE(Pedal().isPlaying);
    EXPECT_EQ(HeardSewing(), 1);
    EXPECT_TRUE(Machine().isMachineRunning);

    // Off the pedal the cloth keeps its speed until the release.
    SlideOff();
    RunFrames(5);
    EXPECT_FLOAT_EQ(ClothSpeed(), 1.5f);
    Release();
    EXPECT_EQ(ClothSpeed(), 0.0f);
    EXPECT_TRUE(Pedal().isStop);
    EXPECT_FALSE(Pedal().isPlaying);
    EXPECT_FALSE(Machine().isMachineRunning);

    // Every press after a stop starts the sound again, on its first driving frame.
    PressPedal();
    RunFrames(3);
    EXPECT_EQ(HeardSewing(), 2);
    EXPECT_FLOAT_EQ(ClothSpeed(), 1.5f);
}

TEST_F(SewingTest, ADragThatNeverHitsThePedalSetsNoSpeed) {
    PressPedal();
    SlideOff();
    RunFrames(10);
    EXPECT_EQ(ClothSpeed(), 0.0f);
    EXPECT_EQ(HeardSewing(), 0);
    EXPECT_FALSE(Machine().isMachineRunning);
    EXPECT_TRUE(Near(LocalOf("/Machine/Needle"), {0.0f, 2.00083f, 0.0f}));
}

// From the frame after the machine starts. The needle stands 2 above its low point: at 20 units a second each
// leg takes 0.1 s, two frames. The spool turns 50 degrees a frame; the pedal covers 40 -> 10 in 0.2 s, 7.5
// degrees a frame.
TEST_F(SewingTest, TheMachineRunsItsFourMotionsWhileThePedalIsHeld) {
    // At half speed the corner turn (clip time 1) comes after 2 s, well after the release below.
    Cloth().speed = 0.5f;
    PressPedal();
    ASSERT_TRUE(DriveUntilRunning());
    struct Case {
        float needleY;
        float spoolY;
        float pedalZ;
    };
    const std::vector<Case> cases = {{.needleY = 1.00083f, .spoolY = 50.0f, .pedalZ = 32.5f},
                                     {.needleY = 0.00083f, .spoolY = 100.0f, .pedalZ = 25.0f},
                                     {.needleY = 1.00083f, .spoolY = 150.0f, .pedalZ = 17.5f},
                                     {.needleY = 2.00083f, .spoolY = 200.0f, .pedalZ = 10.0f}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        RunFrames(1);
        EXPECT_NEAR(LocalOf("/Machine/Needle").y, cases[i].needleY, 1e-3f);
        EXPECT_TRUE(Turned(LocalTurnOf("/Machine/Thread"), {0.0f, cases[i].spoolY, 0.0f}));
        EXPECT_TRUE(Turned(LocalTurnOf("/Pedal"), {0.0f, 0.0f, cases[i].pedalZ}));
    }
    // The shake stays within 0.005 on x and z, never on y, and keeps going past its 0.3 s.
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        const glm::vec3 body = LocalOf("/Machine/Body");
        EXPECT_LE(std::abs(body.x), 0.005f + 1e-6f);
        EXPECT_LE(std::abs(body.z), 0.005f + 1e-6f);
        EXPECT_EQ(body.y, 0.0f);
        moved = moved || body.x != 0.0f || body.z != 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(Tween::CountOf(At("/Machine/Body")), 0);

    // The release: the needle home at once, spool and body frozen where they are, the pedal back up.
    Release();
    const glm::quat spool = LocalTurnOf("/Machine/Thread");
    EXPECT_TRUE(Near(WorldOf("/Machine/Needle"), {10.0f, 2.00083f, 10.0f}));
    RunFrames(2);
    EXPECT_TRUE(Near(WorldOf("/Machine/Needle"), {10.0f, 2.00083f, 10.0f}));
    EXPECT_EQ(Tween::CountOf(At("/Machine/Thread")), 0);
    EXPECT_EQ(Tween::CountOf(At("/Machine/Body")), 0);
    EXPECT_TRUE(Turned(LocalTurnOf("/Machine/Thread"), platform::Rotation::ToEuler(spool)));
    RunFrames(2);
    EXPECT_TRUE(Turned(LocalTurnOf("/Pedal"), {0.0f, 0.0f, 40.0f}));
}

TEST_F(SewingTest, StoppingAnIdleMachineStillResetsTheNeedleAndPedal) {
    At("/Machine/Needle").GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    At("/Pedal").GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    Machine().StopAnimateMachine();
    EXPECT_TRUE(Near(WorldOf("/Machine/Needle"), {10.0f, 2.00083f, 10.0f}));
    RunFrames(4);
    EXPECT_TRUE(Turned(LocalTurnOf("/Pedal"), {0.0f, 0.0f, 40.0f}));
}

// Marks pass the trigger one by one; M5 comes through twice and counts twice, so the tenth pass is M8
// and the only one with a haptic; the untagged object is neither shown nor counted.
TEST_F(SewingTest, StitchMarksAppearAtTheTriggerWithATickOnEveryTenth) {
    struct Pass {
        std::string mark;
        int countAfter;
        int hapticsAfter;
    };
    std::vector<Pass> passes;
    int count = 0;
    for (int i = 0; i < 12; ++i) {
        passes.push_back({"/Marks/M" + std::to_string(i), ++count, count / 10});
        if (i == 5) {
            passes.push_back({"/Marks/M5", ++count, count / 10});
        }
        if (i == 7) {
            passes.push_back({"/Marks/Other", count, count / 10});
        }
    }
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.mark + " to " + std::to_string(pass.countAfter));
        platform::Transform& mark = At(pass.mark).GetTransform();
        const glm::vec3 away = mark.Position();
        mark.SetPosition({10.0f, 0.0f, 10.0f});
        RunFrames(1);
        mark.SetPosition(away);
        RunFrames(1);
        EXPECT_EQ(Machine().count, pass.countAfter);
        EXPECT_EQ(static_cast<int>(haptics.size()), pass.hapticsAfter);
        EXPECT_EQ(Get<platform::MeshRenderer>(pass.mark).Enabled(), pass.mark != "/Marks/Other");
    }
    EXPECT_EQ(count, 13);
    EXPECT_EQ(haptics, std::vector<platform::HapticType>{platform::HapticType::Selection});
}

// The seam's clip plays at 1.5x while held: the corner (clip time 1) comes after 2/3 s of driving.
TEST_F(SewingTest, ACornerTurnRunsThroughARelease_AndItsEndStopsThePedal) {
    PressPedal();
    ASSERT_TRUE(RunUntil([this] { return Cloth().isRotate; }, 3.0));
    const glm::vec3 handAtTurn = HandPosition();
    EXPECT_EQ(HandParent(), &At("/Cloth").GetTransform());
    EXPECT_TRUE(Near(handAtTurn, {-9.5f, 0.0f, 20.5f}, 0.05f));
    // The scroll starts in the frame after the turn's; six frames on it is half-way in time,
    // 0.25 x (1 - 2^-5).
    Release();
    EXPECT_FLOAT_EQ(ClothSpeed(), 1.5f) << "a release during the turn leaves the cloth running";
    EXPECT_TRUE(Machine().isMachineRunning);
    RunFrames(5);
    EXPECT_NEAR(Get<platform::MeshRenderer>("/Guide").GetTextureOffset("_MainTex").x,
                0.25f * (1.0f - 1.0f / 32.0f), 1e-4f);
    RunFrames(10);
    EXPECT_TRUE(Near(HandPosition(), {-9.0f, 0.0f, 21.0f}, 1e-3f)) << "at grip point 1";
    EXPECT_TRUE(Near(Get<platform::MeshRenderer>("/Guide").GetTextureOffset("_MainTex"), {0.25f, 0.0f}));

    // Clip time 2: the hand goes back to the moving cloth and the pedal stops under the finger.
    ASSERT_TRUE(RunUntil([this] { return !Cloth().isRotate; }, 4.0));
    EXPECT_EQ(HandParent(), &At("/Cloth/Moving").GetTransform());
    EXPECT_EQ(ClothSpeed(), 0.0f);
    EXPECT_TRUE(Pedal().isStop);
    EXPECT_FALSE(Machine().isMachineRunning);
    const int sewingSounds = HeardSewing();
    engine.GetInput().MoveTo(PedalOnScreen());
    RunFrames(5);
    EXPECT_EQ(ClothSpeed(), 0.0f);
    EXPECT_EQ(HeardSewing(), sewingSounds);
}

// The end of the seam at clip time 4, after the corner stop and a second press; times from the event.
TEST_F(SewingTest, TheEndOfTheSeamStopsTheMachineSlidesTheClothAndTiltsTheCamera) {
    PressPedal();
    ASSERT_TRUE(RunUntil([this] { return Pedal().isStop; }, 4.0));
    Release();
    PressPedal();
    ASSERT_TRUE(RunUntil([this] { return Machine().isSewingComplete; }, 8.0));
    const int t = tick;
    EXPECT_FALSE(Machine().isMachineRunning);
    EXPECT_EQ(Tween::CountOf(At("/Machine/Thread")), 0);
    EXPECT_FLOAT_EQ(ClothSpeed(), 1.5f) << "completion leaves the cloth's speed to the release";
    const int sewingSounds = HeardSewing();
    RunFrames(3);
    EXPECT_FALSE(Machine().isMachineRunning) << "the machine never starts again";
    EXPECT_EQ(HeardSewing(), sewingSounds);

    RunFrames(t + 23 - tick);
    EXPECT_EQ(HandParent(), &At("/Cloth/Moving").GetTransform());
    RunFrames(t + 25 - tick);
    EXPECT_EQ(HandParent(), nullptr);
    EXPECT_TRUE(Cloth().hand->ActiveSelf());
    RunFrames(t + 28 - tick);
    EXPECT_FALSE(Shown("/Statue"));
    RunFrames(t + 31 - tick);
    EXPECT_TRUE(Near(WorldOf("/Cloth"), {-10.0f, 0.0f, 24.5f}));
    EXPECT_TRUE(Shown("/Statue"));
    EXPECT_FALSE(Cloth().hand->ActiveSelf());
    RunFrames(t + 50 - tick);
    EXPECT_TRUE(Turned(RigTransform().Rotation(), {10.0f, 15.0f, 0.0f}));
    RunFrames(t + 90 - tick);
    const std::vector<int> confetti = PlaysOf("Confetti");
    ASSERT_FALSE(confetti.empty());
    EXPECT_NEAR(confetti.front(), t + 60, 1);
    EXPECT_TRUE(Shown("/UI/LevelComplete"));
}

TEST_F(SewingTest, TheEndOfTheSeamRunsItsCourseWithNoSubscriber) {
    ASSERT_TRUE(Cloth()._SewingComplete.empty()) << "the machine subscribes only after 2 s";
    Cloth().OnSewingComplete();
    RunTo(1.6);
    EXPECT_FALSE(Machine().isSewingComplete);
    EXPECT_TRUE(Near(WorldOf("/Cloth"), {-10.0f, 0.0f, 24.5f}));
    EXPECT_TRUE(Shown("/Statue"));
    RunTo(4.5);
    EXPECT_FALSE(PlaysOf("Confetti").empty());
}

TEST(SewingClothEvent, SubscribersHearInOrderAndUnsubscribeById) {
    SewingCloth cloth;
    std::vector<int> heard;
    const int first = cloth.Subscribe([&] { heard.push_back(1); });
    cloth.Subscribe([&] { heard.push_back(2); });
    const int third = cloth.Subscribe([&] { heard.push_back(3); });
    cloth.Unsubscribe(first);
    EXPECT_EQ(cloth._SewingComplete.size(), 2u);
    for (const auto& [id, subscriber] : cloth._SewingComplete) {
        subscriber();
    }
    EXPECT_EQ(heard, (std::vector<int>{2, 3}));
    cloth.Unsubscribe(third);
    EXPECT_EQ(cloth._SewingComplete.size(), 1u);
}

} // namespace
