#include "game/occasions/OccasionFixture.h"
#include "game/stages/ClothMovement.h"
#include "game/stages/CorvaneJoint.h"
#include "game/stages/Scissor.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Rotation.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "support/ExpectNear.h"

#include <glm/geometric.hpp>
#include <string>
#include <vector>

using testing_support::OccasionFixture;

namespace {

// Every cloth piece waits here, away from every trigger, until a test lays it on one.
constexpr glm::vec3 kPile{0.0f, -50.0f, 0.0f};
// The scissors start half a unit above the middle of the cutting line.
constexpr glm::vec3 kScissorsStart{110.0f, 6.5f, 185.0f};
constexpr glm::vec3 kBladeAt{130.0f, 6.0f, 185.0f};
constexpr glm::vec3 kWatcherAt{140.0f, 6.0f, 185.0f};
constexpr int kTableLayer = 8;
constexpr int kPieces = 60;

// The cutting stage in front of the camera (which stands at 110, 6, 175 and looks along +z): a straight
// cutting line of 10 units along x at height 6, a table on layer 8 behind it for the pointer's ray, the
// scissors, the blade and the diagnostic trigger off to the side, and a pile of cloth pieces.
std::string CuttingScene() {
    std::string pieces;
    for (int i = 0; i < kPieces; ++i) {
        pieces += R"(, {"name": "Piece)" + std::to_string(i) + R"(", "tag": "Cloth", "position": [0, -50, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]})";
    }
    return R"({"name": "Line", "position": [105, 6, 185], "components": [{"type": "PathComponent",
        "fields": {"waypoints": [[0, 0, 0], [10, 0, 0]]}}]},
    {"name": "Loop", "position": [0, 30, 0], "components": [{"type": "PathComponent",
        "fields": {"waypoints": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]], "loop": true}}]},
    {"name": "Table", "position": [110, 6, 190], "layer": 8, "components": [{"type": "BoxCollider",
        "fields": {"size": [100, 100, 1]}}]},
    {"name": "Edge"}, {"name": "Border"},
    {"name": "Offcut", "position": [100, 0, 205]},
    {"name": "Dress", "scale": [2, 2, 2]},
    {"name": "Scissors", "position": [110, 6.5, 185], "components": [
        {"type": "Rigidbody"},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.2}},
        {"type": "Animator", "fields": {"speed": 0.5}},
        {"type": "CorvaneJoint", "fields": {"connectedPath": "/Levels/L4/Line#PathComponent",
            "frameCount": 10, "layer": 256, "totalCount": 50,
            "cuttingEdge": "/Levels/L4/Edge", "dressBorder": "/Levels/L4/Border",
            "unwantedDress": "/Levels/L4/Offcut", "cuttedDress": "/Levels/L4/Dress",
            "anim": "/Levels/L4/Scissors#Animator"}}]},
    {"name": "Blade", "position": [130, 6, 185], "components": [{"type": "Scissor"},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.2}}]},
    {"name": "Watcher", "position": [140, 6, 185], "components": [{"type": "ClothMovement",
        "fields": {"cloth": "/Levels/L4/Line"}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.2}}]},
    {"name": "Stray", "tag": "Untagged", "position": [0, -50, 0], "components": [{"type": "BoxCollider",
        "fields": {"size": [0.1, 0.1, 0.1]}}]})" +
           pieces;
}

// The cutting stage with the shop's managers; the scissors' object is the fixture's scene object. Every
// haptic pulse and every start and stop of a sound is recorded.
class CuttingTest : public OccasionFixture<CorvaneJoint> {
protected:
    CuttingTest()
        : OccasionFixture("Scissors", 0, {"Scissor", "Confetti", "LevelComplete"}, CuttingScene()) {}

    struct SoundEvent {
        std::string name;
        bool play;
    };
    std::vector<platform::HapticType> pulses;
    std::vector<SoundEvent> sounds;
    platform::Handle<CorvaneJoint> joint;

    void SetUp() override {
        OccasionFixture::SetUp();
        listener.onSound = [this](platform::AudioEvent event, const std::string& clip) {
            if (event == platform::AudioEvent::Play) {
                heard.push_back({Now(), clip});
            }
            sounds.push_back({clip, event == platform::AudioEvent::Play});
        };
        listener.onHaptic = [this](platform::HapticType type) { pulses.push_back(type); };
    }

    // Loads and runs the first frame, with the start steps.
    void Open() {
        Load();
        heard.clear();
        sounds.clear();
        pulses.clear();
        joint = &Scene();
        engine.Frame(kFrame);
    }
    // The completion, as a scene event calls it by name.
    void Complete() {
        ASSERT_TRUE(
            platform::TypeRegistry::Invoke(Joint().GetGameObject(), "OnCompeleteCutting", std::nullopt));
    }
    // Held by handle: completion moves the scissors under the offcut, away from their scene path.
    CorvaneJoint& Joint() { return *joint; }
    platform::GameObject& Stage(const std::string& name) { return At("/Levels/L4/" + name); }
    platform::Transform& Scissors() { return Joint().GetTransform(); }
    platform::Rigidbody& Body() { return *Joint().GetComponent<platform::Rigidbody>(); }
    bool ConfettiPlaying() {
        return At("/Rig/Confetti").GetComponent<platform::ParticleEffect>()->IsPlaying();
    }
    float SnipSpeed() { return Joint().GetComponent<platform::Animator>()->speed; }
    platform::Camera& Camera() { return *platform::Camera::Main(); }
    glm::vec2 ScreenOf(glm::vec3 world) {
        const glm::vec3 screen = Camera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // Lays piece `index` on `where` and runs the frame whose physics step finds the contact.
    void Touch(int index, glm::vec3 where) {
        Stage("Piece" + std::to_string(index)).GetTransform().SetPosition(where);
        engine.Frame(kFrame);
    }
    void Cut(int index) { Touch(index, Scissors().Position()); }
    int PulsesOfSelection() const {
        int count = 0;
        for (platform::HapticType type : pulses) {
            count += type == platform::HapticType::Selection ? 1 : 0;
        }
        return count;
    }
    int SoundEvents(const std::string& name, bool play) const {
        int count = 0;
        for (const SoundEvent& s : sounds) {
            count += s.name == name && s.play == play ? 1 : 0;
        }
        return count;
    }

    // Presses the scissors where they stand on screen, in a frame of its own.
    void PressScissors() {
        platform::Input::Main().Press(ScreenOf(Scissors().Position()));
        engine.Frame(kFrame);
    }
    // Moves the pointer over `world` (on the scissors' depth) for one drag frame.
    void DragOver(glm::vec3 world) {
        platform::Input::Main().MoveTo(ScreenOf(world));
        engine.Frame(kFrame);
    }
    void Release() {
        platform::Input::Main().Release(ScreenOf(Scissors().Position()));
        engine.Frame(kFrame);
    }
};

// -- Nearest path parameter ------------------------------------------------------------------------------

TEST_F(CuttingTest, TheSearchRunsOnTheConnectedLineWithTheScissorsPrecisions) {
    Open();
    struct Case {
        const char* what;
        int precision2;
        float expected;
    };
    // The line runs x 105..115, so x 108.1 is p 0.31; four coarse steps alone stop at p 0.25, five fine
    // ones at 0.30. The search itself is PathConstraint's.
    const std::vector<Case> cases{
        {.what = "coarse only", .precision2 = 1, .expected = 0.25f},
        {.what = "fine steps of 0.05", .precision2 = 5, .expected = 0.30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Joint().precision1 = 4;
        Joint().precision2 = c.precision2;
        Scissors().SetPosition({108.1f, 6.0f, 185.0f});
        EXPECT_NEAR(Joint().computePosAtMinDistance(), c.expected, 1e-4f);
    }
}

TEST_F(CuttingTest, PathPointsBelowZeroWrapOnALoopAndHoldTheStartOnAnOpenLine) {
    Open();
    const platform::PathComponent& loop = *Stage("Loop").GetComponent<platform::PathComponent>();
    const platform::PathComponent& line = *Stage("Line").GetComponent<platform::PathComponent>();
    Joint().connectedPath = Stage("Line").GetComponent<platform::PathComponent>();
    EXPECT_TRUE(testing_support::Near(Joint().GetPositionForPos(-0.25f), glm::vec3(105.0f, 6.0f, 185.0f)));
    EXPECT_TRUE(testing_support::Near(Joint().GetPositionForPos(0.5f), glm::vec3(110.0f, 6.0f, 185.0f)));
    EXPECT_TRUE(testing_support::Near(Joint().GetPositionForPos(1.0f),
                                      line.GetTransform().TransformPoint(line.LocalPositionAt(1.0f))));

    Joint().connectedPath = Stage("Loop").GetComponent<platform::PathComponent>();
    const glm::vec3 justBeforeTheSeam = loop.GetTransform().TransformPoint(loop.LocalPositionAt(0.998f));
    EXPECT_TRUE(testing_support::Near(Joint().GetPositionForPos(-0.002f), justBeforeTheSeam));
    // The nearest coarse point is p 0 (0.99 lies four times further); the fine pass then walks back over
    // the seam and answers a parameter below 0, within a fine step of -0.002.
    Scissors().SetPosition(justBeforeTheSeam);
    const float p = Joint().computePosAtMinDistance();
    EXPECT_LT(p, 0.0f);
    EXPECT_NEAR(p, -0.002f, 0.01f / 200.0f);
}

// -- Follow and hold on the path ------------------------------------------------------------------------

TEST_F(CuttingTest, ADragFollowsTheFingerAndEndsOnTheLineOrFreeWithoutOne) {
    struct Case {
        const char* what;
        bool withPath = false;
        int layer;
        glm::vec3 expected;
    };
    // Pressed at (110, 6.5), dragged over (112, 7): frameCount 10 x 0.05 s closes half the gap, to
    // (111, 6.75); the line then takes the scissors straight down to (111, 6). A ray that misses the
    // layer leaves out the half step, and the line still takes them down from where they stand.
    const std::vector<Case> cases{
        {.what = "hit, on the line",
         .withPath = true,
         .layer = 1 << kTableLayer,
         .expected = {111.0f, 6.0f, 185.0f}},
        {.what = "hit, free", .layer = 1 << kTableLayer, .expected = {111.0f, 6.75f, 185.0f}},
        {.what = "miss, on the line", .withPath = true, .layer = 1 << 9, .expected = {110.0f, 6.0f, 185.0f}},
        {.what = "miss, free", .layer = 1 << 9, .expected = kScissorsStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        if (!c.withPath) {
            Joint().connectedPath = nullptr;
        }
        Joint().layer = c.layer;
        PressScissors();
        EXPECT_TRUE(testing_support::Near(Joint().offset, glm::vec3(0.0f), 1e-3f)) << "pressed on the spot";
        DragOver({112.0f, 7.0f, 185.0f});
        EXPECT_TRUE(testing_support::Near(Scissors().Position(), c.expected, 1e-3f));
        EXPECT_TRUE(testing_support::Near(Body().velocity, glm::vec3(0.0f)));
        Release();
    }
}

TEST_F(CuttingTest, OnlyTheVelocityAlongTheLineSurvivesAndTheMotorPushesAlongIt) {
    struct Case {
        const char* what;
        float lineScale;
        bool motor = false;
        glm::vec3 expected;
    };
    // The line runs along +x. The motor's push of 10 acts for one fixed step of 0.02 s on a mass of 1:
    // 0.2 more along x. A line scaled up still answers a unit direction, so nothing grows with its scale.
    const std::vector<Case> cases{
        {.what = "plain", .lineScale = 1.0f, .expected = {3.0f, 0.0f, 0.0f}},
        {.what = "with the motor", .lineScale = 1.0f, .motor = true, .expected = {3.2f, 0.0f, 0.0f}},
        {.what = "on a line scaled by 2", .lineScale = 2.0f, .expected = {3.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Stage("Line").GetTransform().SetLocalScale(glm::vec3(c.lineScale));
        Joint().motor = c.motor;
        PressScissors();
        Body().velocity = {3.0f, 4.0f, -5.0f};
        DragOver({112.0f, 7.0f, 185.0f});
        EXPECT_TRUE(testing_support::Near(Body().velocity, c.expected, 1e-4f));
        Release();
    }
}

TEST_F(CuttingTest, TheScissorsTurnWithTheLineUnlessItsOrientationIsDisabled) {
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "followed");
        Open();
        Stage("Line").GetComponent<platform::PathComponent>()->disableOrientation = disabled;
        Stage("Line").GetTransform().SetRotation(platform::Rotation::Euler({0.0f, 0.0f, 0.0f}));
        Joint().followPathOrientation = true;
        PressScissors();
        DragOver({112.0f, 7.0f, 185.0f});
        // Travelling along +x with world up is a quarter turn about y from facing +z.
        EXPECT_TRUE(testing_support::Turned(Scissors().Rotation(),
                                            disabled ? glm::vec3(0.0f) : glm::vec3(0.0f, 90.0f, 0.0f)));
        Release();
    }
}

// -- Press and release ----------------------------------------------------------------------------------

TEST_F(CuttingTest, APressSnipsWithTheScissorSoundAndAReleaseStopsBoth) {
    Open();
    EXPECT_FLOAT_EQ(SnipSpeed(), 0.5f) << "nothing set before the first press";
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        PressScissors();
        EXPECT_FLOAT_EQ(SnipSpeed(), 1.0f);
        EXPECT_EQ(SoundEvents("Scissor", true), press);
        EXPECT_EQ(SoundEvents("Scissor", false), press - 1);
        Release();
        EXPECT_FLOAT_EQ(SnipSpeed(), 0.0f);
        EXPECT_EQ(SoundEvents("Scissor", false), press);
    }
}

TEST_F(CuttingTest, APressElsewhereDoesNotGrabTheScissors) {
    Open();
    platform::Input::Main().Press(ScreenOf({100.0f, 6.0f, 185.0f}));
    engine.Frame(kFrame);
    DragOver({112.0f, 7.0f, 185.0f});
    EXPECT_TRUE(testing_support::Near(Scissors().Position(), kScissorsStart));
    EXPECT_EQ(SoundEvents("Scissor", true), 0);
}

TEST_F(CuttingTest, AfterCompletionAPressStillSnipsAndTheReleaseStopsTheSound) {
    Open();
    Joint().totalCount = 2;
    PressScissors();
    // The first drag frame takes the scissors down onto the line; the piece then lies where they hold.
    engine.Frame(kFrame);
    Cut(0);
    ASSERT_TRUE(Joint().isCuttingFinish);
    EXPECT_FLOAT_EQ(SnipSpeed(), 0.0f) << "completion stops the snipping";
    EXPECT_EQ(SoundEvents("Scissor", false), 0) << "but not the sound";
    Release();
    EXPECT_EQ(SoundEvents("Scissor", false), 1);
    PressScissors();
    EXPECT_FLOAT_EQ(SnipSpeed(), 1.0f);
    EXPECT_EQ(SoundEvents("Scissor", true), 2);
}

// -- Counting and completion ----------------------------------------------------------------------------

TEST_F(CuttingTest, TheCutCompletesWithOnePieceLeftAndNeverTwice) {
    struct Case {
        int total;
        int piecesToComplete;
    };
    const std::vector<Case> cases{{.total = 0, .piecesToComplete = 1},
                                  {.total = 1, .piecesToComplete = 1},
                                  {.total = 2, .piecesToComplete = 1},
                                  {.total = 3, .piecesToComplete = 2},
                                  {.total = 12, .piecesToComplete = 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        Open();
        Joint().totalCount = c.total;
        for (int i = 0; i < c.piecesToComplete; ++i) {
            EXPECT_FALSE(Joint().isCuttingFinish) << "after " << i << " pieces";
            Cut(i);
            EXPECT_FALSE(Stage("Piece" + std::to_string(i)).ActiveSelf()) << "a cut piece disappears";
        }
        EXPECT_TRUE(Joint().isCuttingFinish);
        EXPECT_EQ(Joint().totalCount, c.total - c.piecesToComplete);
        EXPECT_EQ(Scissors().Parent(), &Stage("Offcut").GetTransform());
        EXPECT_FALSE(Stage("Edge").ActiveSelf());
        EXPECT_FALSE(Stage("Border").ActiveSelf());

        // Pieces after completion still vanish and count down, but nothing restarts.
        Stage("Edge").SetActive(true);
        const int tweensOfOffcut = platform::Tween::CountOf(Stage("Offcut"));
        Cut(c.piecesToComplete);
        Cut(c.piecesToComplete + 1);
        Complete();
        EXPECT_EQ(Joint().totalCount, c.total - c.piecesToComplete - 2);
        EXPECT_TRUE(Stage("Edge").ActiveSelf()) << "completion ran again";
        EXPECT_LE(platform::Tween::CountOf(Stage("Offcut")), tweensOfOffcut) << "a second slide";
        Run(Now() + 3.0);
        int confettiSounds = CountHeard("Confetti");
        EXPECT_EQ(confettiSounds, 2) << "one confetti sequence: at 1 s and 1.5 s";
    }
}

TEST_F(CuttingTest, TheHapticPlaysOnEveryMultipleOfTen) {
    Open();
    // 50 pieces: 40, 30, 20 and 10 pulse, the completing piece (1) does not; then 0 and -10 pulse again.
    int expected = 0;
    for (int i = 0; i < kPieces; ++i) {
        Cut(i);
        const int count = 50 - (i + 1);
        if (count % 10 == 0) {
            ++expected;
        }
        ASSERT_EQ(Joint().totalCount, count);
        ASSERT_EQ(PulsesOfSelection(), expected) << "at count " << count;
    }
    EXPECT_EQ(expected, 6) << "40, 30, 20, 10, 0 and -10";
    EXPECT_EQ(pulses.size(), 6u) << "only Selection pulses";
}

TEST_F(CuttingTest, CountingModeCountsUpNeverCompletesAndNeverPulses) {
    Open();
    Joint().debugCount = true;
    Joint().totalCount = 0;
    for (int i = 0; i < 21; ++i) {
        Cut(i);
    }
    EXPECT_EQ(Joint().totalCount, 21);
    EXPECT_FALSE(Joint().isCuttingFinish);
    EXPECT_TRUE(pulses.empty());
    EXPECT_TRUE(Stage("Edge").ActiveSelf());
    EXPECT_FALSE(Stage("Piece20").ActiveSelf());
}

TEST_F(CuttingTest, OnlyClothPiecesAreCut) {
    Open();
    Stage("Stray").GetTransform().SetPosition(Scissors().Position());
    engine.Frame(kFrame);
    EXPECT_TRUE(Stage("Stray").ActiveSelf());
    EXPECT_EQ(Joint().totalCount, 50);
}

TEST_F(CuttingTest, TheCompletionTimelineSlidesPopsAndThrowsConfetti) {
    Open();
    const glm::vec3 offcutStart = Stage("Offcut").GetTransform().Position();
    Complete();
    const double t = Now();
    // easeInBack at half time: 2.70158 x 0.125 - 1.70158 x 0.25 = -0.0876975, so the offcut first backs
    // up by 2 x 0.0876975. easeOutBack at half time: 1 - 2.70158 x 0.125 + 1.70158 x 0.25 = 1.0876975,
    // so the second pop stands at 3 + (2.2 - 3) x 1.0876975 = 2.129842.
    const auto offcutZ = [this] { return Stage("Offcut").GetTransform().Position().z; };
    const auto dressScale = [this] { return Stage("Dress").GetTransform().LocalScale(); };
    Run(t + 2.0,
        {{t + 0.35, "offcut slides", [&] { EXPECT_NEAR(offcutZ(), offcutStart.z + 0.175395f, 0.05f); }},
         {t + 0.75, "offcut gone back 2, dress not yet popped",
          [&] {
              EXPECT_NEAR(offcutZ(), offcutStart.z - 2.0f, 1e-4f);
              EXPECT_NEAR(Stage("Offcut").GetTransform().Position().x, offcutStart.x, 1e-4f);
              EXPECT_TRUE(testing_support::Near(dressScale(), glm::vec3(2.0f)));
          }},
         {t + 0.85, "first pop half way",
          [&] { EXPECT_TRUE(testing_support::Near(dressScale(), glm::vec3(2.5f))); }},
         {t + 0.95, "popped to 1.5",
          [&] { EXPECT_TRUE(testing_support::Near(dressScale(), glm::vec3(3.0f))); }},
         {t + 1.05, "settling, past 1.1",
          [&] { EXPECT_TRUE(testing_support::Near(dressScale(), glm::vec3(2.129842f), 1e-3f)); }},
         {t + 0.95, "confetti shown, not yet playing",
          [&] {
              EXPECT_TRUE(ConfettiShown());
              EXPECT_FALSE(ConfettiPlaying());
          }},
         {t + 1.0, "confetti", [&] { EXPECT_TRUE(ConfettiPlaying()); }},
         {t + 1.15, "1.1 of the scale it had",
          [&] { EXPECT_TRUE(testing_support::Near(dressScale(), glm::vec3(2.2f))); }},
         {t + 1.95, "no panel yet", [&] { EXPECT_FALSE(PanelOpen()); }},
         {t + 2.0, "the level-complete panel", [&] { EXPECT_TRUE(PanelOpen()); }}});
    ExpectHeard({{t + 1.0, "Confetti"}, {t + 1.5, "Confetti"}, {t + 2.0, "LevelComplete"}});
}

TEST_F(CuttingTest, TheScissorsRideAwayWithTheOffcut) {
    Open();
    const glm::vec3 start = Scissors().Position();
    Complete();
    Run(Now() + 0.75);
    EXPECT_TRUE(testing_support::Near(Scissors().Position(), start - glm::vec3(0.0f, 0.0f, 2.0f), 1e-4f));
}

// -- The blade and the diagnostic trigger ---------------------------------------------------------------

TEST_F(CuttingTest, TheBladeRemovesClothWithoutCountingIt) {
    Open();
    Touch(0, kBladeAt);
    EXPECT_FALSE(Stage("Piece0").ActiveSelf());
    EXPECT_EQ(Joint().totalCount, 50);
    Stage("Stray").GetTransform().SetPosition(kBladeAt);
    engine.Frame(kFrame);
    EXPECT_TRUE(Stage("Stray").ActiveSelf());
    EXPECT_EQ(Scissor::Instance(), Stage("Blade").GetComponent<Scissor>());
}

TEST_F(CuttingTest, TheWatcherLogsInnerClothComingInAndOuterClothGoingOut) {
    Open();
    struct Case {
        const char* tag;
        int innerLines;
        int outerLines;
    };
    const std::vector<Case> cases{{.tag = "InnerCloth", .innerLines = 1, .outerLines = 0},
                                  {.tag = "OutterCloth", .innerLines = 0, .outerLines = 1},
                                  {.tag = "Cloth", .innerLines = 0, .outerLines = 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        log.Clear();
        platform::GameObject& piece = Stage("Stray");
        piece.SetTag(c.tag);
        piece.GetTransform().SetPosition(kWatcherAt);
        engine.Frame(kFrame);
        piece.GetTransform().SetPosition(kPile);
        engine.Frame(kFrame);
        EXPECT_EQ(log.Count(platform::LogLevel::Info), c.innerLines + c.outerLines);
        EXPECT_EQ(log.Contains(platform::LogLevel::Info, "Inner"), c.innerLines == 1);
        EXPECT_EQ(log.Contains(platform::LogLevel::Info, "Outter"), c.outerLines == 1);
    }
}

} // namespace
