// The shipped shop's cutting and sewing stages played by pointer input alone: the scissors dragged round
// the cutting line until the pattern is cut out, the pedal held through the seam and its corner stops,
// each stage's reward panel and its Next button, through to the outfit reveal and the stored progress.
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/shipped/ShopSceneSupport.h"
#include "game/stages/CorvaneJoint.h"
#include "game/stages/Sewing.h"
#include "game/stages/SewingCloth.h"
#include "game/stages/SewingClutch.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Rotation.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ExpectNear;
using testing_support::kNext;
using testing_support::kPlaceTolerance;

const std::string kCutting = "/Levels/Cutting";
const std::string kSewing = "/Levels/Sewing";
const std::string kScissors = kCutting + "/Scissors";
const std::string kPieces = kCutting + "/ClothPieces";

// The stages and levels of the first customer's order: cutting is its third level, sewing its fourth.
constexpr int kCuttingState = 2;
constexpr int kSewingState = 3;
constexpr int kOutfitState = 4;
constexpr int kCuttingLevel = 3;
constexpr int kStartMoney = 600;

// Cutting: the confetti a second after the cut, the panel a second after that. The panel's sequence runs
// 3.15 s to the point where it shows the Next button; at level 3 it first shows the unlock picture, and
// the button follows 1.2 s later.
constexpr double kCutPanel = 1.0 + 1.0;
constexpr double kPanelToNext = 1.2 + 1.5 + 0.2 + 0.25;
constexpr double kCutNext = kCutPanel + kPanelToNext + 1.2;
// Sewing: the slide ends 1.5 s after the seam, the confetti 1.5 s after that, the panel a second later.
constexpr double kSlideEnd = 0.5 + 1.0;
constexpr double kSeamPanel = kSlideEnd + 1.5 + 1.0;
constexpr double kSeamNext = kSeamPanel + kPanelToNext;

// How far the finger moves along the cutting line each frame, as a fraction of the loop: the whole
// outline in about five and a half seconds.
constexpr float kFingerStep = 0.002f;

class ShopCraftStagesTest : public testing_support::ShippedShopFixture {
protected:
    struct Sound {
        std::string clip;
        bool play;
    };
    std::vector<Sound> sounds;
    int selectionPulses = 0;
    int otherPulses = 0;
    // A delay that is not a whole number of frames ends in the frame after it.
    const double slack = 2.0 * kFrame;

    void SetUp() override {
        listener.onSound = [this](platform::AudioEvent event, const std::string& clip) {
            if (!clip.empty()) {
                sounds.push_back({clip, event == platform::AudioEvent::Play});
            }
        };
        listener.onHaptic = [this](platform::HapticType type) {
            (type == platform::HapticType::Selection ? selectionPulses : otherPulses) += 1;
        };
    }

    // The shop as the first customer's order leaves it when its cutting is next.
    void LoadAtCutting() {
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        GameKeys::kSewingState.Write(*store, kCuttingState);
        GameKeys::kLevelCounter.Write(*store, kCuttingLevel);
        GameKeys::kMoneyCounter.Write(*store, kStartMoney);
        LoadShop(std::move(store));
    }

    int Plays(const std::string& clip, bool play = true) const {
        return static_cast<int>(std::count_if(
            sounds.begin(), sounds.end(), [&](const Sound& s) { return s.clip == clip && s.play == play; }));
    }
    platform::Camera& Camera() { return *platform::Camera::Main(); }
    glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(Camera().WorldToScreenPoint(world)); }
    bool OnScreen(glm::vec3 world) {
        const glm::vec3 screen = Camera().WorldToScreenPoint(world);
        return screen.z > 0.0f && screen.x >= 0.0f && screen.x <= 1080.0f && screen.y >= 0.0f &&
               screen.y <= 1920.0f;
    }

    // Held once found: the cut moves the scissors under the offcut, away from their scene path.
    platform::GameObject* scissors = nullptr;
    platform::GameObject& Scissors() {
        if (scissors == nullptr) {
            scissors = &At(kScissors);
        }
        return *scissors;
    }
    CorvaneJoint& Joint() { return *Scissors().GetComponent<CorvaneJoint>(); }
    int PiecesLeft() {
        int left = 0;
        for (platform::Transform* piece : At(kPieces).GetTransform().Children()) {
            left += piece->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return left;
    }
    Sewing& Machine() { return Get<Sewing>(kSewing + "/SewingMachine"); }
    SewingCloth& Cloth() { return Get<SewingCloth>(kSewing + "/Cloth"); }
    float ClothSpeed() { return Get<platform::Animator>(kSewing + "/Cloth").speed; }
    // The stitch marks on the seam, wherever the designer grouped them.
    std::vector<platform::GameObject*> StitchMarks() {
        std::vector<platform::GameObject*> marks;
        std::vector<platform::Transform*> open{&At(kSewing + "/Cloth").GetTransform()};
        while (!open.empty()) {
            platform::Transform* t = open.back();
            open.pop_back();
            if (t->GetGameObject().CompareTag("Stiches")) {
                marks.push_back(&t->GetGameObject());
            }
            for (platform::Transform* child : t->Children()) {
                open.push_back(child);
            }
        }
        return marks;
    }
    int SeamEvents(const std::string& method) {
        int count = 0;
        for (const platform::AnimationClip& clip : Get<platform::Animator>(kSewing + "/Cloth").clips) {
            for (const platform::AnimationClip::Event& event : clip.events) {
                count += event.method == method ? 1 : 0;
            }
        }
        return count;
    }

    // Presses Next on the panel, waits out the fade and expects stage `state` shown at its camera pose.
    void NextTo(int state, const std::string& root, const std::string& pose) {
        ASSERT_TRUE(Shown(kNext));
        TapOn(kNext);
        EXPECT_EQ(GameKeys::kSewingState.Read(Store()), state);
        ASSERT_TRUE(SecondsUntil([&] { return Shown(root); }, 1.0).has_value()) << root << " never showed";
        EXPECT_FALSE(Shown("/UI/LevelComplete"));
        EXPECT_FALSE(Shown("/MainCamera/Confetti"));
        ExpectNear(PositionOf("/MainCamera"), PositionOf(pose), kPlaceTolerance, "the rig at " + pose);
        RunFor(1.0);
    }
};

TEST_F(ShopCraftStagesTest, TheCuttingLineItsPiecesAndTheSeamLieWhereTheirCamerasLook) {
    LoadAtCutting();
    engine.Frame(kFrame);
    ASSERT_TRUE(Shown(kCutting));
    EXPECT_FALSE(Shown(kSewing));
    ExpectNear(PositionOf("/MainCamera"), PositionOf("/CamPos/Cutting"), kPlaceTolerance,
               "the rig at the cutting pose");

    // The designer's count is the number of pieces, and every piece lies on the line.
    const auto& pieces = At(kPieces).GetTransform().Children();
    EXPECT_EQ(Joint().totalCount, static_cast<int>(pieces.size()));
    EXPECT_GE(pieces.size(), 10u) << "a cut needs pieces all round the line";
    for (platform::Transform* piece : pieces) {
        EXPECT_EQ(piece->GetGameObject().Tag(), "Cloth");
        float nearest = 1e9f;
        for (int i = 0; i <= 2000; ++i) {
            nearest =
                std::min(nearest, glm::distance(Joint().GetPositionForPos(static_cast<float>(i) / 2000.0f),
                                                piece->Position()));
        }
        EXPECT_LT(nearest, 0.005f) << piece->GetGameObject().Name() << " is off the line";
    }
    // The whole line, the scissors' start on it, and no piece under the scissors before the first snip.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(OnScreen(Joint().GetPositionForPos(static_cast<float>(i) / 100.0f)))
            << "line point " << i;
    }
    ExpectNear(Scissors().GetTransform().Position(), Joint().GetPositionForPos(0.0f), kPlaceTolerance,
               "the scissors at the line's start");
    RunFor(0.5);
    EXPECT_EQ(PiecesLeft(), Joint().totalCount) << "a piece was cut before anyone touched the scissors";

    // The sewing pose sees the pedal, the needle, every stitch mark and the grip points.
    auto store = std::make_unique<platform::MemoryKeyValueStore>();
    GameKeys::kSewingState.Write(*store, kSewingState);
    LoadShop(std::move(store));
    engine.Frame(kFrame);
    ASSERT_TRUE(Shown(kSewing));
    ExpectNear(PositionOf("/MainCamera"), PositionOf("/CamPos/Sewing"), kPlaceTolerance,
               "the rig at the sewing pose");
    EXPECT_TRUE(OnScreen(PositionOf(kSewing + "/Pedal")));
    EXPECT_TRUE(OnScreen(PositionOf(kSewing + "/SewingMachine/Body/Needle")));
    for (const auto& grip : Cloth().pos) {
        EXPECT_TRUE(OnScreen(grip->Position())) << grip->GetGameObject().Name();
    }
    const std::vector<platform::GameObject*> marks = StitchMarks();
    EXPECT_FALSE(marks.empty());
    for (platform::GameObject* mark : marks) {
        EXPECT_TRUE(OnScreen(mark->GetTransform().Position())) << mark->Name();
        EXPECT_FALSE(mark->GetComponent<platform::MeshRenderer>()->Enabled())
            << mark->Name() << " shows early";
    }
    EXPECT_EQ(static_cast<std::size_t>(SeamEvents("AdjustHandPosition")), Cloth().pos.size())
        << "one grip point per corner";
    EXPECT_EQ(SeamEvents("AdjustHandPosition"), SeamEvents("ClothRotated"));
    EXPECT_EQ(SeamEvents("OnSewingComplete"), 1);
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShopCraftStagesTest, ACutAndASeamPlayedByHandLeadToTheOutfitReveal) {
    LoadAtCutting();
    engine.Frame(kFrame);
    ASSERT_TRUE(Shown("/UI/MainPage"));
    TapOn("/UI/MainPage/TapToStart");
    ASSERT_FALSE(Shown("/UI/MainPage"));

    // -- The cut: press the scissors where they stand, drag the finger round the line, let go once the
    // offcut starts to slide away.
    const int pieces = Joint().totalCount;
    const glm::vec3 offcutStart = PositionOf(kCutting + "/Offcut");
    const glm::vec3 dressScale = ScaleOf(kCutting + "/DressPiece");
    platform::Input::Main().Press(ScreenOf(Scissors().GetTransform().Position()));
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(Scissors().GetComponent<platform::Animator>()->speed, 1.0f)
        << "the press starts the snipping";
    EXPECT_EQ(Plays("Scissor"), 1);

    float farthestLag = 0.0f;
    float finger = 0.0f;
    while (!Shown("/MainCamera/Confetti") && finger < 1.5f) {
        finger += kFingerStep;
        const glm::vec3 under = Joint().GetPositionForPos(finger > 1.0f ? finger - 1.0f : finger);
        platform::Input::Main().MoveTo(ScreenOf(under));
        engine.Frame(kFrame);
        if (!Joint().isCuttingFinish) {
            farthestLag = std::max(farthestLag, glm::distance(Scissors().GetTransform().Position(), under));
        }
    }
    const double cut = Now();
    ASSERT_TRUE(Joint().isCuttingFinish) << "the drag round the line never finished the cut";
    // The cut completes on the piece that leaves one on the line.
    EXPECT_EQ(Joint().totalCount, 1);
    EXPECT_EQ(PiecesLeft(), 1);
    EXPECT_LT(finger, 1.0f) << "the cut is done before the line closes";
    EXPECT_TRUE(At(kPieces).GetTransform().Children().back()->GetGameObject().ActiveSelf())
        << "the piece left is the last one along the line";
    EXPECT_LT(farthestLag, 0.05f) << "the scissors fell behind the finger";
    EXPECT_FLOAT_EQ(Scissors().GetComponent<platform::Animator>()->speed, 0.0f)
        << "the cut stops the snipping";
    // The count passed every multiple of ten from the designer's number down to 1.
    EXPECT_EQ(selectionPulses, (pieces - 1) / 10);
    const glm::vec2 lastFinger = glm::vec2(platform::Input::Main().MousePosition());
    platform::Input::Main().Release(lastFinger);
    engine.Frame(kFrame);
    EXPECT_EQ(Plays("Scissor", false), 1) << "the release stops the scissor sound";

    EXPECT_FALSE(Shown(kCutting + "/CuttingEdge"));
    EXPECT_FALSE(Shown(kCutting + "/DressBorder"));
    EXPECT_EQ(Scissors().GetTransform().Parent(), &At(kCutting + "/Offcut").GetTransform());
    const auto panel = SecondsUntil([&] { return Shown("/UI/LevelComplete"); }, kCutPanel + 1.0);
    ASSERT_TRUE(panel.has_value()) << "no level-complete panel after the cut";
    EXPECT_NEAR(Now() - cut, kCutPanel, slack);
    EXPECT_TRUE(Get<platform::ParticleEffect>("/MainCamera/Confetti").IsPlaying());
    ExpectNear(PositionOf(kCutting + "/Offcut"), offcutStart - glm::vec3(0.0f, 0.0f, 2.0f), kPlaceTolerance,
               "the offcut slid off");
    ExpectNear(ScaleOf(kCutting + "/DressPiece"), dressScale * 1.1f, kPlaceTolerance,
               "the dress piece popped and settled");
    ASSERT_TRUE(SecondsUntil([&] { return Shown(kNext); }, kCutNext).has_value()) << "no Next after the cut";
    EXPECT_NEAR(Now() - cut, kCutNext, slack);
    EXPECT_TRUE(Shown("/UI/LevelComplete/UnlockSewingMachine")) << "the third level unlocks the machine";
    EXPECT_EQ(Plays("Confetti"), 2);
    EXPECT_EQ(GameKeys::kMoneyCounter.Read(Store()), kStartMoney + UIManager::kReward);

    NextTo(kSewingState, kSewing, "/CamPos/Sewing");
    EXPECT_FALSE(Shown(kCutting));
    EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), kCuttingLevel + 1);

    // -- The seam: hold the pedal; when the machine stops at a corner, lift the finger and press again.
    const int pulsesBefore = selectionPulses;
    const glm::vec2 pedal = ScreenOf(PositionOf(kSewing + "/Pedal"));
    int presses = 0;
    const double seamStart = Now();
    while (!Machine().isSewingComplete && Now() - seamStart < 60.0) {
        platform::Input::Main().Press(pedal);
        engine.Frame(kFrame);
        ++presses;
        EXPECT_FALSE(Get<SewingClutch>(kSewing + "/Pedal").isTutorial);
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(ClothSpeed(), Cloth().speed) << "press " << presses << " drives the cloth";
        while (!Machine().isSewingComplete && ClothSpeed() > 0.0f && Now() - seamStart < 60.0) {
            engine.Frame(kFrame);
        }
        platform::Input::Main().Release(pedal);
        engine.Frame(kFrame);
    }
    ASSERT_TRUE(Machine().isSewingComplete) << "the seam never ended";
    const double seam = Now() - kFrame;
    EXPECT_EQ(presses, SeamEvents("ClothRotated") + 1) << "each corner stops the pedal once";
    EXPECT_EQ(Plays("Sewing"), presses);
    EXPECT_EQ(ClothSpeed(), 0.0f) << "the last release stops the cloth";
    const std::vector<platform::GameObject*> marks = StitchMarks();
    EXPECT_EQ(Machine().count, static_cast<int>(marks.size())) << "every stitch mark passed the needle once";
    for (platform::GameObject* mark : marks) {
        EXPECT_TRUE(mark->GetComponent<platform::MeshRenderer>()->Enabled())
            << mark->Name() << " stayed hidden";
    }
    EXPECT_EQ(selectionPulses - pulsesBefore, Machine().count / 10);

    const glm::vec3 slideTo = PositionOf(kSewing + "/Cloth/Moving") + glm::vec3(0.0f, 0.0f, 4.0f);
    ASSERT_TRUE(SecondsUntil([&] { return Shown(kSewing + "/Mannequin"); }, kSlideEnd + 1.0).has_value());
    EXPECT_NEAR(Now() - seam, kSlideEnd, slack);
    ExpectNear(PositionOf(kSewing + "/Cloth"), slideTo, kPlaceTolerance, "the finished cloth slid away");
    EXPECT_FALSE(Cloth().hand->ActiveSelf());
    RunFor(0.8);
    EXPECT_NEAR(platform::Rotation::ToEuler(At("/MainCamera").GetTransform().Rotation()).x, 10.0f, 1e-2f)
        << "the camera tilts up to the mannequin";
    ASSERT_TRUE(SecondsUntil([&] { return Shown("/UI/LevelComplete"); }, kSeamPanel).has_value());
    EXPECT_NEAR(Now() - seam, kSeamPanel, slack);
    ASSERT_TRUE(SecondsUntil([&] { return Shown(kNext); }, kSeamNext).has_value())
        << "no Next after the seam";
    EXPECT_NEAR(Now() - seam, kSeamNext, slack);
    EXPECT_FALSE(Shown("/UI/LevelComplete/UnlockSewingMachine"));
    EXPECT_EQ(Plays("Confetti"), 4);

    NextTo(kOutfitState, "/Levels/CompleteOutfit", "/CamPos/CompleteOutfit");
    EXPECT_FALSE(Shown(kSewing));
    EXPECT_EQ(GameManager::Require()._SewingState, SewingState::CompleteOutfit);
    EXPECT_EQ(GameKeys::kSewingState.Read(Store()), kOutfitState);
    EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), kCuttingLevel + 2);
    EXPECT_EQ(GameKeys::kMoneyCounter.Read(Store()), kStartMoney + 2 * UIManager::kReward);
    EXPECT_EQ(otherPulses, 0);
    EXPECT_EQ(Problems(), "");
}

} // namespace
