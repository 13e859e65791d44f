// The shipped shop's outfit reveal at each occasion, fitting and tight, and the conference skirt: the
// set's own animation calls the moment of truth, the outcome plays its reactions, sounds and effects on
// its timeline, the confetti opens the reward panel, and Next, pressed as a player presses it, ends the
// order: the scene reloads at the entry of the next occasion.
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/services/SoundConstants.h"
#include "game/shipped/ShopSceneSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Rotation.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::ExpectNear;
using testing_support::kNext;
using testing_support::kPlaceTolerance;

constexpr int kOutfitState = 4;
// The first customer's reveal is her fifth level; no unlock picture is due there.
constexpr int kOutfitLevel = 5;
constexpr int kStartMoney = 1200;
const std::string kPanel = "/UI/LevelComplete";
const std::string kRig = "/MainCamera";
const std::string kPose = "/CamPos/CompleteOutfit";
// Where every tear outcome pulls the camera back to.
const glm::vec3 kWideShot{117.9f, 5.19f, 181.4f};
// The panel's sequence up to the Next button when no unlock picture is shown: the pop-up, the bursts,
// the punch, then 0.25 s after the count-up starts.
constexpr double kPanelToNext = 1.2 + 1.5 + 0.2 + 0.25;

const std::string kWedding = "/Occasions/Wedding";
const std::string kParty = "/Occasions/Party";
const std::string kConference = "/Occasions/Conference";

// A timed step counted from a moment of the outcome: the moment of truth, or the landing of the kick.
enum class From { Truth, Kick };
struct Cue {
    From from;
    double after;
    std::string name{};
};

class ShopOutfitStageTest : public testing_support::ShippedShopFixture {
protected:
    struct Heard {
        double at;
        std::string name;
    };
    std::vector<Heard> heard;

    void SetUp() override {
        listener.onSound = [this](platform::AudioEvent event, const std::string& clip) {
            if (!clip.empty() && event == platform::AudioEvent::Play) {
                heard.push_back({Now(), clip});
            }
        };
    }

    // The shop as an order leaves it when its outfit reveal is next.
    void LoadAtReveal(int occasion, bool tight, bool skirt) {
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        GameKeys::kSewingState.Write(*store, kOutfitState);
        GameKeys::kOccasionType.Write(*store, occasion);
        GameKeys::kLevelCounter.Write(*store, kOutfitLevel);
        GameKeys::kMoneyCounter.Write(*store, kStartMoney);
        GameKeys::kIsTight.Write(*store, tight);
        GameKeys::kIsSkirtConference.Write(*store, skirt);
        LoadShop(std::move(store));
    }

    platform::Camera& Camera() { return *platform::Camera::Main(); }
    // Where `world` falls on the screen as a fraction of its width and height, and its depth.
    glm::vec3 OnScreen(glm::vec3 world) {
        const glm::vec3 screen = Camera().WorldToScreenPoint(world);
        return {screen.x / 1080.0f, screen.y / 1920.0f, screen.z};
    }
    void ExpectInView(glm::vec3 world, const std::string& what) {
        const glm::vec3 s = OnScreen(world);
        EXPECT_GT(s.z, 0.5f) << what << " is behind or at the lens";
        EXPECT_TRUE(s.x > 0.02f && s.x < 0.98f && s.y > 0.02f && s.y < 0.98f)
            << what << " is off the screen at (" << s.x << ", " << s.y << ")";
    }

    // Whether the base layer of `animator` has played past the event that calls `method` in the state it
    // is in: true from the frame that event fires in.
    static bool PastEvent(const platform::Animator& animator, const std::string& method) {
        const std::string current = animator.CurrentStateName(0);
        for (const auto& state : animator.controller.layers.at(0).states) {
            if (state.name != current) {
                continue;
            }
            for (const platform::AnimationClip& clip : animator.clips) {
                if (clip.name != state.clip) {
                    continue;
                }
                const double played = static_cast<double>(animator.NormalizedTime(0)) * clip.length;
                for (const platform::AnimationClip::Event& event : clip.events) {
                    if (event.method == method && event.time <= played + 1e-5) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Every particle effect under `root`, inactive objects included, by scene path.
    std::map<std::string, platform::ParticleEffect*> EffectsUnder(const std::string& root) {
        std::map<std::string, platform::ParticleEffect*> effects;
        std::vector<std::pair<std::string, platform::Transform*>> open{{root, &At(root).GetTransform()}};
        while (!open.empty()) {
            auto [path, transform] = open.back();
            open.pop_back();
            if (auto* effect = transform->GetGameObject().GetComponent<platform::ParticleEffect>()) {
                effects[path] = effect;
            }
            for (platform::Transform* child : transform->Children()) {
                open.emplace_back(path + "/" + child->GetGameObject().Name(), child);
            }
        }
        return effects;
    }
    // The objects under `root` that carry an animator and a head: the people of a set.
    std::vector<std::string> PeopleUnder(const std::string& root) {
        std::vector<std::string> people;
        std::vector<std::pair<std::string, platform::Transform*>> open{{root, &At(root).GetTransform()}};
        while (!open.empty()) {
            auto [path, transform] = open.back();
            open.pop_back();
            if (transform->GetGameObject().GetComponent<platform::Animator>() != nullptr &&
                transform->Find("Head") != nullptr) {
                people.push_back(path);
            }
            for (platform::Transform* child : transform->Children()) {
                open.emplace_back(path + "/" + child->GetGameObject().Name(), child);
            }
        }
        return people;
    }
    std::string StateOf(const std::string& path) { return Get<platform::Animator>(path).CurrentStateName(0); }
    float ShapeOf(const std::string& path, int shape) {
        return Get<platform::SkinnedMesh>(path).GetBlendShapeWeight(shape);
    }
    std::string Listing() const {
        std::string text;
        for (const Heard& h : heard) {
            text += std::to_string(h.at) + " " + h.name + "\n";
        }
        return text;
    }
};

TEST_F(ShopOutfitStageTest, EverySetStandsWhereTheRevealCameraLooks) {
    const std::vector<std::pair<int, std::string>> sets = {{0, kWedding}, {1, kParty}, {2, kConference}};
    for (const auto& [occasion, set] : sets) {
        SCOPED_TRACE(set);
        LoadAtReveal(occasion, false, false);
        engine.Frame(kFrame);
        // The reveal begins at the wide shot the tear outcomes return to.
        ExpectNear(PositionOf(kPose), kWideShot, kPlaceTolerance, "the reveal's camera pose");
        ExpectNear(PositionOf(kRig), kWideShot, kPlaceTolerance, "the rig");
        for (const auto& [other, otherSet] : sets) {
            EXPECT_EQ(Shown(otherSet), other == occasion) << otherSet;
        }
        const std::vector<std::string> people = PeopleUnder(set);
        EXPECT_GE(people.size(), 2u) << "a set has the customer and the people around her";
        for (const std::string& person : people) {
            ExpectInView(PositionOf(person), person + "'s feet");
            ExpectInView(PositionOf(person + "/Head"), person + "'s head");
        }
        for (const auto& [path, effect] : EffectsUnder(set)) {
            EXPECT_FALSE(effect->IsPlaying()) << path << " plays before anything happened";
        }
        EXPECT_EQ(Problems(), "");
    }
}

TEST_F(ShopOutfitStageTest, EachOutcomePlaysOutAndNextBringsTheNextOccasionsCustomer) {
    struct Case {
        std::string what;
        int occasion;
        bool tight = false;
        bool skirt = false;
        std::string set;
        // The person whose animation calls the scene's moment, that method, and one it must never call.
        std::string customer;
        std::string truth = "TearCloth";
        std::string neverCalled{};
        // The kicker and her event, when the outcome ends with a kick.
        std::string kicker{};
        std::vector<Cue> sounds;
        // Particle effects (path under the set) with every moment they start playing.
        std::vector<Cue> effects = {};
        Cue panel;
        // The dress, as blend shape 0 of its side meshes and of its body mesh, once the panel is open.
        std::string dress;
        float sidesTorn = 0.0f;
        float bodyTorn = 0.0f;
        // The close-up, when the camera moves in, and when it arrives; none when the camera stays.
        std::optional<glm::vec3> closeUp = std::nullopt;
        double closeUpAt = 0.0;
        // Base-layer states of people when the Next button shows.
        std::vector<std::pair<std::string, std::string>> finalStates;
        int nextOccasion;
    };
    const std::string audience = kConference + "/Audience/Member";
    auto everyMember = [&](const std::string& state) {
        constexpr int kMembers = 5;
        std::vector<std::pair<std::string, std::string>> states;
        states.reserve(kMembers);
        for (int k = 0; k < kMembers; ++k) {
            states.emplace_back(audience + std::to_string(k), state);
        }
        return states;
    };
    auto withSpeaker = [&](std::vector<std::pair<std::string, std::string>> states,
                           const std::string& speaker) {
        states.emplace_back(kConference + "/Speaker", speaker);
        return states;
    };
    const From T = From::Truth;
    const From K = From::Kick;
    const std::vector<Case> cases = {
        {.what = "wedding, fitting",
         .occasion = 0,
         .set = kWedding,
         .customer = kWedding + "/Bride",
         // Confetti at t + 3 and t + 3.5, the panel at t + 4; the bride accepts with applause at t + 1.
         .sounds =
             {{T, 1.0, "Clapping"}, {T, 3.0, "Confetti"}, {T, 3.5, "Confetti"}, {T, 4.0, "LevelComplete"}},
         .effects = {{T, 1.0, "/Bride/Heart"}, {T, 1.0, "/Groom/Heart"}},
         .panel = {T, 4.0},
         .dress = kWedding + "/Bride/Dress",
         .finalStates = {{kWedding + "/Bride", "Accept"}, {kWedding + "/Groom", "Propose"}},
         .nextOccasion = 1},
        {.what = "wedding, tight",
         .occasion = 0,
         .tight = true,
         .set = kWedding,
         .customer = kWedding + "/Bride",
         // Close-up t + 2 to t + 3 and the tear; the groom laughs and the bride cries at t + 5; the guests
         // laugh at t + 5.75 with confetti 2 s later.
         .sounds = {{T, 3.0, "ClothTear"},
                    {T, 5.0, "Cry"},
                    {T, 5.75, "PeopleLaugh"},
                    {T, 7.75, "Confetti"},
                    {T, 8.25, "Confetti"},
                    {T, 8.75, "LevelComplete"}},
         .effects = {{T, 5.0, "/Groom/Laugh"}, {T, 5.0, "/Bride/Cry"}, {T, 5.0, "/Bride/Tears"}},
         .panel = {T, 8.75},
         .dress = kWedding + "/Bride/Dress",
         .sidesTorn = 100.0f,
         .bodyTorn = 100.0f,
         .closeUp = glm::vec3(117.56f, 4.22f, 186.98f),
         .closeUpAt = 3.0,
         .finalStates = {{kWedding + "/Bride", "Cry"}, {kWedding + "/Groom", "Laugh"}},
         .nextOccasion = 1},
        {.what = "party, fitting",
         .occasion = 1,
         .set = kParty,
         .customer = kParty + "/Girl",
         // Hearts and the confetti sequence at t + 1.5: confetti at t + 4.5 and t + 5, the panel at t + 5.5.
         .sounds = {{T, 4.5, "Confetti"}, {T, 5.0, "Confetti"}, {T, 5.5, "LevelComplete"}},
         .effects = {{T, 1.5, "/Girl/Heart"}, {T, 1.5, "/Boy/Heart"}},
         .panel = {T, 5.5},
         .dress = kParty + "/Girl/Dress",
         .finalStates = {{kParty + "/Girl", "Pose"}, {kParty + "/Boy", "Dance"}},
         .nextOccasion = 2},
        {.what = "party, tight",
         .occasion = 1,
         .tight = true,
         .set = kParty,
         .customer = kParty + "/Girl",
         .kicker = kParty + "/Girl",
         // The tear on the close-up at t + 1, his laugh at t + 3, her anger at t + 5, the kick at t + 7.25;
         // the landing k ends the order: confetti at k + 3 and k + 3.5, the panel at k + 4.
         .sounds = {{T, 1.0, "ClothTear"},
                    {T, 3.0, "Laugh"},
                    {T, 5.0, "FemaleAngry"},
                    {T, 7.25, "Kick"},
                    {K, 0.0, "KickPain"},
                    {K, 3.0, "Confetti"},
                    {K, 3.5, "Confetti"},
                    {K, 4.0, "LevelComplete"}},
         .effects = {{T, 3.0, "/Boy/Laugh"}, {T, 5.0, "/Girl/Angry"}, {T, 6.25, "/Girl/Head/EarSmoke"}},
         .panel = {K, 4.0},
         .dress = kParty + "/Girl/Dress",
         .sidesTorn = 100.0f,
         .bodyTorn = 100.0f,
         .closeUp = glm::vec3(117.71f, 4.02f, 183.84f),
         .closeUpAt = 1.0,
         .finalStates = {{kParty + "/Girl", "Idle"}, {kParty + "/Boy", "Hurt"}},
         .nextOccasion = 2},
        {.what = "conference, fitting trousers",
         .occasion = 2,
         .set = kConference,
         .customer = kConference + "/Speaker",
         .truth = "Clapping",
         .neverCalled = "TearCloth",
         // Applause: the clap 0.35 s after the call, with confetti 2 s later and the panel at c + 3.35.
         .sounds = {{T, 0.35, "Clapping"},
                    {T, 2.35, "Confetti"},
                    {T, 2.85, "Confetti"},
                    {T, 3.35, "LevelComplete"}},
         .panel = {T, 3.35},
         .dress = kConference + "/Speaker/Outfit/Pant",
         .finalStates = withSpeaker(everyMember("Clap"), "Win"),
         .nextOccasion = 0},
        {.what = "conference, tight trousers",
         .occasion = 2,
         .tight = true,
         .set = kConference,
         .customer = kConference + "/Speaker",
         .neverCalled = "Clapping",
         // Close-up t + 0.5 to t + 1.5, the tear a second later, she hides as a man screams at t + 3.5, the
         // wide shot is reached at t + 4.8 and the audience laughs; confetti 2 s later.
         .sounds = {{T, 2.5, "ClothTear"},
                    {T, 3.5, "MaleScream"},
                    {T, 4.8, "PeopleLaugh"},
                    {T, 6.8, "Confetti"},
                    {T, 7.3, "Confetti"},
                    {T, 7.8, "LevelComplete"}},
         .effects = {{T, 4.8, "/Speaker/Sad"},
                     {T, 4.8, "/Audience/Emoji"},
                     {T, 9.8, "/Speaker/Sad"},
                     {T, 9.8, "/Audience/Emoji"}},
         .panel = {T, 7.8},
         .dress = kConference + "/Speaker/Outfit/Pant",
         .sidesTorn = 100.0f,
         .bodyTorn = 50.0f,
         .closeUp = glm::vec3(118.3f, 3.483f, 187.971f),
         .closeUpAt = 1.5,
         .finalStates = withSpeaker(everyMember("Laugh"), "Hide"),
         .nextOccasion = 0},
        {.what = "conference, skirt",
         .occasion = 2,
         .skirt = true,
         .set = kConference,
         .customer = kConference + "/Speaker",
         .neverCalled = "Clapping",
         // No tear and no camera move: the audience laughs 1.25 s after the moment, emoji every 5 s.
         .sounds = {{T, 1.25, "PeopleLaugh"},
                    {T, 3.25, "Confetti"},
                    {T, 3.75, "Confetti"},
                    {T, 4.25, "LevelComplete"}},
         .effects = {{T, 1.25, "/Speaker/Sad"},
                     {T, 1.25, "/Audience/Emoji"},
                     {T, 6.25, "/Speaker/Sad"},
                     {T, 6.25, "/Audience/Emoji"}},
         .panel = {T, 4.25},
         .dress = kConference + "/Speaker/Outfit/Pant",
         .finalStates = withSpeaker(everyMember("Laugh"), "Reveal"),
         .nextOccasion = 0},
        {.what = "conference, tight skirt",
         .occasion = 2,
         .tight = true,
         .skirt = true,
         .set = kConference,
         .customer = kConference + "/Speaker",
         .neverCalled = "Clapping",
         .sounds = {{T, 1.25, "PeopleLaugh"},
                    {T, 3.25, "Confetti"},
                    {T, 3.75, "Confetti"},
                    {T, 4.25, "LevelComplete"}},
         .effects = {{T, 1.25, "/Speaker/Sad"},
                     {T, 1.25, "/Audience/Emoji"},
                     {T, 6.25, "/Speaker/Sad"},
                     {T, 6.25, "/Audience/Emoji"}},
         .panel = {T, 4.25},
         .dress = kConference + "/Speaker/Outfit/Pant",
         .finalStates = withSpeaker(everyMember("Laugh"), "Reveal"),
         .nextOccasion = 0},
    };

    // A delay that is not a whole number of frames ends in the frame after it.
    const double withinFrame = kFrame + 1e-4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        LoadAtReveal(c.occasion, c.tight, c.skirt);
        TapOn("/UI/MainPage/TapToStart");
        ASSERT_TRUE(Shown(c.set));
        EXPECT_EQ(Shown(kConference + "/Speaker/Outfit/Skirt"), c.occasion == 2 && c.skirt);
        EXPECT_EQ(Shown(kConference + "/Speaker/Outfit/Pant"), c.occasion == 2 && !c.skirt);

        const auto& customer = Get<platform::Animator>(c.customer);
        const auto effects = EffectsUnder(c.set);
        std::map<std::string, std::vector<double>> started;
        std::map<std::string, bool> wasEmitting;
        std::optional<double> truth;
        std::optional<double> kick;
        std::optional<double> panelAt;
        std::optional<double> closeUpAt;
        glm::vec3 dressOnCloseUp{0.0f};
        bool neverCalledReached = false;
        bool confettiWithPanel = false;
        const auto nextShown = SecondsUntil(
            [&] {
                const double now = Now();
                if (!truth && PastEvent(customer, c.truth)) {
                    truth = now;
                }
                if (!c.neverCalled.empty() && PastEvent(customer, c.neverCalled)) {
                    neverCalledReached = true;
                }
                if (!c.kicker.empty() && !kick && PastEvent(Get<platform::Animator>(c.kicker), "Kick")) {
                    kick = now;
                }
                for (const auto& [path, effect] : effects) {
                    if (effect->IsEmitting() && !wasEmitting[path]) {
                        started[path.substr(c.set.size())].push_back(now);
                    }
                    wasEmitting[path] = effect->IsEmitting();
                }
                if (!panelAt && Shown(kPanel)) {
                    panelAt = now;
                    confettiWithPanel = Shown("/MainCamera/Confetti") &&
                                        Get<platform::ParticleEffect>("/MainCamera/Confetti").IsPlaying();
                }
                if (c.closeUp && !closeUpAt && glm::length(PositionOf(kRig) - *c.closeUp) < 1e-3f) {
                    closeUpAt = now;
                    dressOnCloseUp = OnScreen(PositionOf(c.dress + "/Body"));
                }
                return Shown(kNext);
            },
            30.0);
        ASSERT_TRUE(nextShown.has_value()) << "the order never reached its Next button\n" << Listing();
        ASSERT_TRUE(truth.has_value()) << "the set's animation never called " << c.truth;
        EXPECT_FALSE(neverCalledReached) << c.neverCalled << " was called as well";
        ASSERT_EQ(kick.has_value(), !c.kicker.empty());
        auto at = [&](const Cue& cue) { return (cue.from == From::Kick ? *kick : *truth) + cue.after; };

        // Before the moment only the music plays; from it, the outcome's sounds in order, each on time.
        std::vector<Heard> outcome;
        for (const Heard& h : heard) {
            if (h.at < *truth - 1e-6) {
                // The music's tracks are the clips the "Theme" entry takes.
                EXPECT_EQ(h.name.rfind("Theme", 0), 0u) << h.name << " heard before the moment at " << h.at;
            } else {
                outcome.push_back(h);
            }
        }
        std::vector<Cue> expected = c.sounds;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const Cue& a, const Cue& b) { return at(a) < at(b); });
        ASSERT_EQ(outcome.size(), expected.size()) << Listing();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(outcome[i].name, expected[i].name) << "sound " << i << "\n" << Listing();
            EXPECT_NEAR(outcome[i].at, at(expected[i]), withinFrame) << expected[i].name;
        }
        if (kick) {
            // She kicks on the trigger at t + 7; her foot lands just after the kick's whoosh.
            EXPECT_GT(*kick, *truth + 7.25);
            EXPECT_LT(*kick, *truth + 7.5);
        }

        // The effects of this outcome start on time, as often as they should; none of the others play.
        std::map<std::string, std::vector<double>> expectedStarts;
        for (const Cue& cue : c.effects) {
            expectedStarts[cue.name].push_back(at(cue));
        }
        for (const auto& [name, times] : started) {
            EXPECT_TRUE(expectedStarts.count(name) == 1) << name << " played in this outcome";
        }
        for (const auto& [name, times] : expectedStarts) {
            const std::vector<double>& seen = started[name];
            ASSERT_EQ(seen.size(), times.size()) << name;
            for (std::size_t i = 0; i < times.size(); ++i) {
                EXPECT_NEAR(seen[i], times[i], withinFrame) << name << " start " << i;
            }
        }

        // Confetti, the panel and its Next button.
        ASSERT_TRUE(panelAt.has_value());
        EXPECT_NEAR(*panelAt, at(c.panel), withinFrame);
        EXPECT_NEAR(Now(), *panelAt + kPanelToNext, 2.0 * kFrame);
        EXPECT_TRUE(confettiWithPanel) << "no confetti falling as the panel opened";
        EXPECT_EQ(GameKeys::kMoneyCounter.Read(Store()), kStartMoney + UIManager::kReward);

        // The dress, torn or whole, and the people's reactions.
        for (const char* side : {"/Left", "/Right"}) {
            EXPECT_NEAR(ShapeOf(c.dress + side, 0), c.sidesTorn, 0.01f) << side;
        }
        EXPECT_NEAR(ShapeOf(c.dress + "/Body", 0), c.bodyTorn, 0.01f);
        for (const auto& [person, state] : c.finalStates) {
            EXPECT_EQ(StateOf(person), state) << person;
        }
        if (c.set == kWedding) {
            const float yaw =
                platform::Rotation::ToEuler(At(kWedding + "/Groom").GetTransform().Rotation()).y;
            // Turned away from the bride (world yaw 150) only when the dress tore; facing her (270) else.
            EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), c.tight ? 150.0f : 270.0f, 0.05f);
        }
        if (c.set == kConference && c.finalStates.front().second == "Laugh") {
            EXPECT_FLOAT_EQ(Get<platform::Animator>(audience + "2").GetLayerWeight(1), 1.0f);
        }

        // The camera closes in on the dress and ends back at the wide shot; without a tear it never moves.
        if (c.closeUp) {
            ASSERT_TRUE(closeUpAt.has_value()) << "the camera never reached the close-up";
            EXPECT_NEAR(*closeUpAt, *truth + c.closeUpAt, withinFrame);
            EXPECT_GT(dressOnCloseUp.z, 0.5f);
            EXPECT_NEAR(dressOnCloseUp.x, 0.5f, 0.2f) << "the dress is not in the close-up";
            EXPECT_NEAR(dressOnCloseUp.y, 0.5f, 0.25f) << "the dress is not in the close-up";
        } else {
            EXPECT_FALSE(closeUpAt.has_value());
        }
        ExpectNear(PositionOf(kRig), kWideShot, kPlaceTolerance, "the rig at the end");

        // Next, pressed on the button: the order ends and the next occasion's customer comes in.
        heard.clear();
        TapOn(kNext);
        EXPECT_EQ(GameKeys::kSewingState.Read(Store()), 0);
        EXPECT_EQ(GameKeys::kOccasionType.Read(Store()), c.nextOccasion);
        EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), kOutfitLevel + 1);
        EXPECT_EQ(GameKeys::kMoneyCounter.Read(Store()), kStartMoney + UIManager::kReward);
        engine.Frame(kFrame);
        EXPECT_EQ(GameManager::Require()._SewingState, SewingState::Entry);
        EXPECT_EQ(static_cast<int>(GameManager::Require()._OccasionType), c.nextOccasion);
        EXPECT_TRUE(Shown("/Levels/Entry"));
        EXPECT_FALSE(Shown("/Levels/CompleteOutfit"));
        EXPECT_FALSE(Shown(kPanel));
        for (const std::string& set : {kWedding, kParty, kConference}) {
            EXPECT_FALSE(Shown(set)) << set << " shows at the entry";
        }
        ExpectNear(PositionOf(kRig), PositionOf("/CamPos/Entry"), kPlaceTolerance, "the rig at the entry");
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Info, "LevelStartEvent:-" + std::to_string(kOutfitLevel + 1)));
        EXPECT_EQ(Problems(), "");
    }
}

} // namespace

// The suit shows it was made too tight before it tears: the speaker's reveal pulls the trousers and the
// jacket into their tight shape by the moment of truth, and they stay pulled while she hides; a suit that
// fits is never pulled, and the skirt she chose instead is not either.
TEST_F(ShopOutfitStageTest, TheSuitPullsTightBeforeTheMomentOfTruthOnlyWhenItWasMadeTooTight) {
    struct Case {
        const char* what;
        bool tight;
        bool skirt;
        // The speaker's event by which the outfit has shown how it fits.
        const char* moment;
        float pulled;
    };
    const Case cases[] = {
        {.what = "made too tight", .tight = true, .skirt = false, .moment = "TearCloth", .pulled = 100.0f},
        {.what = "a good fit", .tight = false, .skirt = false, .moment = "Clapping", .pulled = 0.0f},
        {.what = "the skirt", .tight = true, .skirt = true, .moment = "TearCloth", .pulled = 0.0f},
    };
    const std::string speaker = kConference + "/Speaker";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadAtReveal(2, c.tight, c.skirt);
        TapOn("/UI/MainPage/TapToStart");
        const auto& animator = Get<platform::Animator>(speaker);
        ASSERT_TRUE(SecondsUntil([&] { return PastEvent(animator, c.moment); }, 20.0).has_value());
        const std::string worn = speaker + (c.skirt ? "/Outfit/Skirt/" : "/Outfit/Pant/");
        for (const char* piece : {"Left", "Right", "Body"}) {
            if (c.skirt && std::string(piece) != "Body") {
                continue;
            }
            EXPECT_FLOAT_EQ(ShapeOf(worn + piece, 1), c.pulled) << piece << " at " << c.moment;
        }
        EXPECT_FLOAT_EQ(ShapeOf(speaker + "/Outfit/Skirt/Skirt", 1), 0.0f);
        if (c.tight && !c.skirt) {
            // Torn (from 2.5 s on) and hiding (from 3.5 s on), four seconds on.
            RunFor(4.0);
            EXPECT_EQ(StateOf(speaker), "Hide");
            EXPECT_FLOAT_EQ(ShapeOf(worn + "Left", 1), 100.0f) << "still pulled while she hides";
            EXPECT_FLOAT_EQ(ShapeOf(worn + "Left", 0), 100.0f) << "and torn";
        }
    }
}

// The gown and the party dress show they were made too tight as the camera closes in: from the moment of
// truth they pull into their tight shape, fully so by the time they tear; a dress that fits stays as it
// was made.
TEST_F(ShopOutfitStageTest, TheDressesPullTightBeforeTheyTearOnlyWhenMadeTooTight) {
    struct Case {
        const char* what;
        int occasion;
        std::string customer;
        bool tight;
    };
    const Case cases[] = {
        {.what = "wedding, tight", .occasion = 0, .customer = kWedding + "/Bride", .tight = true},
        {.what = "wedding, a good fit", .occasion = 0, .customer = kWedding + "/Bride", .tight = false},
        {.what = "party, tight", .occasion = 1, .customer = kParty + "/Girl", .tight = true},
        {.what = "party, a good fit", .occasion = 1, .customer = kParty + "/Girl", .tight = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        LoadAtReveal(c.occasion, c.tight, false);
        TapOn("/UI/MainPage/TapToStart");
        const auto& animator = Get<platform::Animator>(c.customer);
        ASSERT_TRUE(SecondsUntil([&] { return PastEvent(animator, "TearCloth"); }, 20.0).has_value());
        const std::string dress = c.customer + "/Dress/";
        EXPECT_FLOAT_EQ(ShapeOf(dress + "Left", 1), 0.0f) << "whole as it is revealed";
        RunFor(0.5);
        if (c.tight) {
            EXPECT_GT(ShapeOf(dress + "Left", 1), 0.0f) << "pulling in";
            EXPECT_LT(ShapeOf(dress + "Left", 1), 100.0f) << "pulling in";
        }
        const auto tears = SecondsUntil(
            [&] { return !heard.empty() && heard.back().name == TARSEL::SoundConstants::Clip_ClothTear; },
            4.0);
        ASSERT_EQ(tears.has_value(), c.tight);
        RunFor(0.5);
        for (const char* piece : {"Left", "Right", "Body"}) {
            EXPECT_FLOAT_EQ(ShapeOf(dress + piece, 1), c.tight ? 100.0f : 0.0f) << piece;
        }
    }
}
