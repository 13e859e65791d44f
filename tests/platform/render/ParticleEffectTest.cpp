// Tests of ParticleEffect: the burst, emission over game time, lifetimes, the particle cap, cycles of
// looping and non-looping effects, the two ways of stopping, children, activation and copies.
#include "platform/render/ParticleEffect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "support/SceneText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::ParticleEffect;
using platform::Scene;
using StopBehavior = platform::ParticleEffect::StopBehavior;

namespace {

// Frames of a quarter second keep the sums of frame times exact in binary.
constexpr float kFrame = 0.25f;

// Drives particle effects through an engine in fixed quarter-second frames and compares particle
// counts, ages and flags with hand-computed values. A test builds an effect through MakeEffect,
// usually mutes it with Quiet and then overrides the settings under test, calls Play, and advances
// time with Frames. Play and the burst take effect without a frame, while emission, ageing and
// cycle changes need frames to pass. The scene reference is bound from the engine, so the engine
// has to be declared first.
class ParticleEffectTest : public ::testing::Test {
protected:
    // GoogleTest runs this once for the whole suite, before the first fixture and its engine are
    // constructed.
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }
    Engine engine;
    // Bound once, at construction. The scene-file test asks the engine for its active scene again
    // after loading instead of using this reference.
    Scene& scene = engine.ActiveScene();

    // An effect configured while its object is inactive, so playOnAwake sees the settings.
    ParticleEffect& MakeEffect(const std::function<void(ParticleEffect&)>& configure,
                               GameObject* parent = nullptr) {
        // Both branches yield a reference, so the conditional binds to the created object itself
        // and copies nothing.
        GameObject& object =
            parent == nullptr ? scene.CreateObject("effect") : scene.CreateObject("effect", *parent);
        // Must come before AddComponent: on an active object the component would be enabled with
        // its default settings, and playOnAwake would start it before configure had run.
        object.SetActive(false);
        ParticleEffect& effect = object.AddComponent<ParticleEffect>();
        configure(effect);
        // This is the moment an effect with playOnAwake left on starts, so its burst is already
        // there when MakeEffect returns.
        object.SetActive(true);
        return effect;
    }
    // Not playing on its own, long-lived particles, no emission unless a test asks for it.
    static void Quiet(ParticleEffect& effect) {
        // Call this first in a configure function, since later assignments override it. The 100 s
        // lifetime outlasts the longest run here, 10 frames or 2.5 s, so a count falls only where
        // a test shortens the lifetime or clears. Burst, duration, looping and the cap stay as
        // they were.
        effect.playOnAwake = false;
        effect.startLifetime = 100.0f;
        effect.emissionRate = 0.0f;
    }
    // Each pass is a whole engine frame, so at time scale 1 Frames(4) is exactly one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }
};

// No frame runs in this test, so the burst has to come from Play itself and not from the next
// update.
TEST_F(ParticleEffectTest, PlayEmitsTheBurstAtOnce) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.burstCount = 7;
    });
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_EQ(effect.ParticleCount(), 0);

    effect.Play();
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.ParticleCount(), 7);

    // A restart would emit the burst again and give 14.
    effect.Play();
    EXPECT_EQ(effect.ParticleCount(), 7) << "Play on an emitting effect does not start another cycle";
}

// Leaves out Quiet on purpose, since Quiet turns playOnAwake off. Neither Play nor a frame
// follows: the three particles come from the activation inside MakeEffect.
TEST_F(ParticleEffectTest, PlayOnAwakeStartsTheEffectWhenItIsEnabled) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) { e.burstCount = 3; });
    EXPECT_TRUE(effect.IsEmitting()) << "playOnAwake is on by default";
    EXPECT_EQ(effect.ParticleCount(), 3);
}

TEST_F(ParticleEffectTest, EmissionAccumulatesRateTimesGameTime) {
    // Particles after n frames of 0.25 s: burst + floor(rate * 0.25 * n * timeScale), long lifetimes.
    struct Case {
        float rate;
        int burst = 0;
        float timeScale = 1.0f;
        int frames;
        int expected;
    };
    // The rows at rate 6 check the carried fraction: 1.5 is due each frame, so frame 1 emits 1 and
    // keeps 0.5, frame 2 has 2.0 and emits 2 for a total of 3, and frame 3 emits 1 again for 4.
    // Dropping the remainder would give 1, 2, 3.
    const std::vector<Case> cases = {
        {.rate = 4.0f, .frames = 1, .expected = 1},
        {.rate = 4.0f, .frames = 3, .expected = 3}, // one particle a frame
        {.rate = 6.0f, .frames = 1, .expected = 1},
        {.rate = 6.0f, .frames = 2, .expected = 3}, // 1.5 a frame: the half is carried over
        {.rate = 6.0f, .frames = 3, .expected = 4},
        {.rate = 10.0f, .frames = 4, .expected = 10},                  // floor(4.5); 10 a second for 1 s
        {.rate = 4.0f, .burst = 3, .frames = 2, .expected = 5},        // burst plus two
        {.rate = 8.0f, .timeScale = 0.5f, .frames = 2, .expected = 2}, // half speed: 0.25 s of game time
        // time stopped: the burst only
        {.rate = 8.0f, .burst = 2, .timeScale = 0.0f, .frames = 4, .expected = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", burst " + std::to_string(c.burst) + ", scale " +
                     std::to_string(c.timeScale) + ", frames " + std::to_string(c.frames));
        // The engine is shared by the cases and keeps its scale, so even a case at 1 has to set it
        // again.
        engine.GetTime().SetTimeScale(c.timeScale);
        ParticleEffect& effect = MakeEffect([&c](ParticleEffect& e) {
            Quiet(e);
            e.emissionRate = c.rate;
            e.burstCount = c.burst;
            // Keeps the whole run inside the first cycle; a looping effect that passed its
            // duration would burst again and spoil the sum.
            e.duration = 100.0f;
        });
        // The burst does not depend on game time, which is why the case with time scale 0 still
        // ends with its 2 particles.
        effect.Play();
        Frames(c.frames);
        EXPECT_EQ(effect.ParticleCount(), c.expected);
        // Removes this case's effect so that later frames do not update it too. The effect
        // reference dangles from here on, so this has to stay last in the loop.
        effect.GetGameObject().DestroyImmediate();
    }
}

// Pins the boundary: a particle is gone when its age equals its lifetime, not one frame later.
// Four frames of 0.25 s add up to exactly 1.0, so the comparison does not hang on rounding.
TEST_F(ParticleEffectTest, ParticlesDieAtTheirLifetime) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.burstCount = 5;
        e.startLifetime = 1.0f;
    });
    effect.Play();
    Frames(3);
    EXPECT_EQ(effect.ParticleCount(), 5) << "0.75 s old";
    Frames(1);
    EXPECT_EQ(effect.ParticleCount(), 0) << "1 s old";
    EXPECT_TRUE(effect.IsPlaying()) << "a looping effect keeps emitting with no particles alive";
}

// The renderer places a particle by its serial, EmittedCount() - ParticleCount() + index: it must stay
// the same particle's as older ones die and newer ones come.
TEST_F(ParticleEffectTest, ALiveParticlesSerialStaysItsOwnAsOthersComeAndGo) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.burstCount = 4;
        e.emissionRate = 4.0f;
        e.startLifetime = 1.0f;
    });
    effect.Play();
    EXPECT_EQ(effect.EmittedCount(), 4U);
    Frames(2);
    // The burst (serials 0 to 3) is half a second old; one particle a frame came after it.
    ASSERT_EQ(effect.ParticleCount(), 6);
    // Ages() runs from oldest to newest, so the emitted total minus the live count is the serial
    // of its first entry: 6 - 6 = 0.
    EXPECT_EQ(effect.EmittedCount() - effect.Ages().size(), 0U) << "the oldest live one is serial 0";
    // An age of zero at the end of the frame shows that a new particle is not aged in the frame
    // that emits it.
    EXPECT_FLOAT_EQ(effect.Ages().back(), 0.0f) << "serial 5, just emitted";
    Frames(2);
    // The burst died at 1 s; serial 4 is the oldest now, serial 5 after it.
    ASSERT_FLOAT_EQ(effect.Ages().front(), 0.75f);
    // With 8 emitted and 4 alive this gives 4. The subtraction is unsigned, which works because
    // the live particles are part of the emitted total.
    const std::uint64_t firstSerial = effect.EmittedCount() - effect.Ages().size();
    EXPECT_EQ(firstSerial, 4U) << "serials 0 to 3 died with the burst";
    EXPECT_FLOAT_EQ(effect.Ages()[1], 0.5f) << "serial 5, emitted a quarter second after serial 4";
    // The fifth frame emits serial 8, bringing the total to 4 + 5 = 9, while serial 4 reaches 1 s
    // and dies.
    Frames(1);
    effect.Clear(false);
    EXPECT_EQ(effect.EmittedCount(), 9U) << "cleared particles keep their serials used";
}

// A particle emitted in frame n has age 0 then and reaches 1 s in frame n + 4. After frame 10
// those of frames 7 to 10 remain, with ages 0.75 down to 0.
TEST_F(ParticleEffectTest, SteadyEmissionKeepsOneLifetimeOfParticles) {
    // One particle a frame, each living 1 s = 4 frames: the newest four are alive.
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.emissionRate = 4.0f;
        e.startLifetime = 1.0f;
    });
    effect.Play();
    Frames(10);
    EXPECT_EQ(effect.ParticleCount(), 4);
}

// The cap is tested on both ways in. The burst of 50 is cut to 20, and then 10 particles a frame
// fall due with no room for them, since nothing dies within its 100 s lifetime.
TEST_F(ParticleEffectTest, TheCountNeverExceedsMaxParticles) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.burstCount = 50;
        e.maxParticles = 20;
        e.emissionRate = 40.0f;
    });
    effect.Play();
    EXPECT_EQ(effect.ParticleCount(), 20);
    Frames(3);
    EXPECT_EQ(effect.ParticleCount(), 20);
}

// The fourth frame ends exactly at the duration. It still emits the particle due for its quarter
// second, and emission is off once the frame is over.
TEST_F(ParticleEffectTest, ANonLoopingEffectStopsEmittingAfterItsDuration) {
    // Duration 1 s at 4 a second: rate * duration = 4 particles, then no more.
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.looping = false;
        e.duration = 1.0f;
        e.emissionRate = 4.0f;
        e.burstCount = 2;
    });
    effect.Play();
    Frames(3);
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_EQ(effect.ParticleCount(), 2 + 3);
    Frames(1);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_EQ(effect.ParticleCount(), 2 + 4);
    // Runs on to 2 s, where a looping effect would have begun another cycle.
    Frames(4);
    EXPECT_EQ(effect.ParticleCount(), 2 + 4) << "no second cycle, no second burst";
    // Playing is wider than emitting: it holds while particles are alive, even after emission has
    // ended.
    EXPECT_TRUE(effect.IsPlaying()) << "the live particles still play";
}

// Looping is left at its default, and the zero rate means that only bursts add particles. With 100
// s lifetimes the count is 2 for each cycle begun: 2 at the start, 4 at 1 s, 6 at 2 s.
TEST_F(ParticleEffectTest, ALoopingEffectBurstsAtTheStartOfEveryCycle) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.duration = 1.0f;
        e.burstCount = 2;
    });
    effect.Play();
    Frames(3);
    EXPECT_EQ(effect.ParticleCount(), 2);
    // The frame that completes a cycle also starts the next one, so the second burst is visible at
    // exactly 1 s and not a frame later.
    Frames(1);
    EXPECT_EQ(effect.ParticleCount(), 4) << "the second cycle starts at 1 s";
    Frames(4);
    EXPECT_EQ(effect.ParticleCount(), 6) << "the third at 2 s";
    EXPECT_TRUE(effect.IsEmitting());
}

// Both behaviours end emission; they differ in what becomes of the particles already alive.
TEST_F(ParticleEffectTest, StopLetsParticlesFinishAndStopEmittingAndClearRemovesThem) {
    struct Case {
        StopBehavior behavior;
        int countAfterStop;
    };
    const std::vector<Case> cases = {{.behavior = StopBehavior::StopEmitting, .countAfterStop = 5},
                                     {.behavior = StopBehavior::StopEmittingAndClear, .countAfterStop = 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behavior == StopBehavior::StopEmitting ? "StopEmitting" : "StopEmittingAndClear");
        ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
            Quiet(e);
            e.burstCount = 5;
            // A nonzero rate gives the later checks their force: if emission went on after Stop,
            // two frames would add two particles.
            e.emissionRate = 4.0f;
            e.startLifetime = 1.0f;
        });
        effect.Play();
        // Stopped before a frame has run, so the five burst particles are all of age 0 and die
        // together four frames later.
        effect.Stop(true, c.behavior);
        EXPECT_FALSE(effect.IsEmitting());
        EXPECT_EQ(effect.ParticleCount(), c.countAfterStop);
        // With emission off, the effect counts as playing only while particles remain.
        EXPECT_EQ(effect.IsPlaying(), c.countAfterStop > 0);
        Frames(2);
        EXPECT_EQ(effect.ParticleCount(), c.countAfterStop) << "nothing new is emitted after Stop";
        Frames(2);
        EXPECT_EQ(effect.ParticleCount(), 0) << "the live ones die at 1 s";
        EXPECT_FALSE(effect.IsPlaying());
        // Leaves the next case with a single effect; the reference must not be used after this.
        effect.GetGameObject().DestroyImmediate();
    }
}

TEST_F(ParticleEffectTest, ClearRemovesParticlesButKeepsEmitting) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.burstCount = 5;
        e.emissionRate = 4.0f;
    });
    effect.Play();
    effect.Clear();
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_TRUE(effect.IsEmitting());
    Frames(1);
    EXPECT_EQ(effect.ParticleCount(), 1);
}

// No frame runs here, so the counts change only through Play, Stop and Clear, and the parent and
// child calls can be told apart exactly.
TEST_F(ParticleEffectTest, WithChildrenReachesEveryEffectBelowIncludingInactiveOnes) {
    // root -> child -> grandchild (inactive), each with an effect that bursts 3.
    ParticleEffect& root = MakeEffect([](ParticleEffect& e) {
        Quiet(e);
        e.burstCount = 3;
    });
    ParticleEffect& child = MakeEffect(
        [](ParticleEffect& e) {
            Quiet(e);
            e.burstCount = 3;
        },
        &root.GetGameObject());
    ParticleEffect& grandchild = MakeEffect(
        [](ParticleEffect& e) {
            Quiet(e);
            e.burstCount = 3;
        },
        &child.GetGameObject());
    // MakeEffect leaves its object active, so the grandchild has to be switched off afterwards.
    grandchild.GetGameObject().SetActive(false);
    // The order root, child, grandchild is also the order of the expected vectors below.
    const std::vector<ParticleEffect*> all = {&root, &child, &grandchild};
    // Comparing the whole tree at once also catches an effect that changed when it should not
    // have.
    const auto emitting = [&all] {
        std::vector<bool> flags;
        flags.reserve(all.size());
        for (const ParticleEffect* e : all) {
            flags.push_back(e->IsEmitting());
        }
        return flags;
    };
    const auto counts = [&all] {
        std::vector<int> values;
        values.reserve(all.size());
        for (const ParticleEffect* e : all) {
            values.push_back(e->ParticleCount());
        }
        return values;
    };

    root.Play(false);
    EXPECT_EQ(emitting(), (std::vector<bool>{true, false, false}));
    // Returns the root to idle and empty. Otherwise Play(true) would find it already emitting and
    // start no new cycle there.
    root.Stop(false, StopBehavior::StopEmittingAndClear);
    // The grandchild starts and bursts although its object is inactive, so the walk must not skip
    // inactive objects.
    root.Play(true);
    EXPECT_EQ(emitting(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(counts(), (std::vector<int>{3, 3, 3}));

    child.Clear(false);
    EXPECT_EQ(counts(), (std::vector<int>{3, 0, 3})) << "a child's own call leaves its parent alone";
    // The child itself is already empty; the call still has to go on down to the grandchild.
    child.Clear(true);
    EXPECT_EQ(counts(), (std::vector<int>{3, 0, 0}));

    root.Stop(false);
    EXPECT_EQ(emitting(), (std::vector<bool>{false, true, true}));
    // The root has already stopped emitting, yet the call must not end there: both effects below
    // it are still emitting.
    root.Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(emitting(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0}));
}

// Quiet is left out so that playOnAwake stays on and activation alone starts the effect, the
// second time as well as the first.
TEST_F(ParticleEffectTest, DeactivatingClearsAndReactivatingPlaysAfresh) {
    ParticleEffect& effect = MakeEffect([](ParticleEffect& e) {
        e.burstCount = 4;
        e.emissionRate = 4.0f;
        e.startLifetime = 100.0f;
    });
    Frames(2);
    // Two frames at 4 a second add one particle each to the burst of four.
    EXPECT_EQ(effect.ParticleCount(), 4 + 2);
    // The clearing happens within SetActive, as no frame passes before the checks.
    effect.GetGameObject().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.ParticleCount(), 0);
    effect.GetGameObject().SetActive(true);
    EXPECT_TRUE(effect.IsEmitting());
    // Four, not ten: nothing of the earlier six particles comes back.
    EXPECT_EQ(effect.ParticleCount(), 4) << "the burst of the new playback";
}

// The copy takes the configuration and leaves the running state behind. Looping, playOnAwake and
// shape are set away from their defaults, so a copy that lost one of them would fail here.
TEST_F(ParticleEffectTest, ACopyKeepsTheSettingsAndStartsWithoutParticles) {
    ParticleEffect& original = MakeEffect([](ParticleEffect& e) {
        // With playOnAwake on, the copy could start by itself, and an empty effect would no longer
        // show that particles are not copied.
        Quiet(e);
        e.burstCount = 6;
        e.duration = 2.0f;
        e.looping = false;
        e.maxParticles = 9;
        e.emissionRate = 3.0f;
        e.startLifetime = 1.5f;
        e.shape = ParticleEffect::Shape::Heart;
        e.colors = {{1.0f, 0.5f, 0.25f, 1.0f}};
        e.startSize = 0.2f;
        e.startSpeed = 0.5f;
        e.spread = 10.0f;
        e.gravity = -1.0f;
        e.drag = 3.0f;
        e.seed = 4;
    });
    // Gives the original live particles and a running cycle, so that there is state the copy could
    // wrongly take over.
    original.Play();

    GameObject& copy = scene.Instantiate(original.GetGameObject());
    const ParticleEffect* effect = copy.GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_EQ(effect->burstCount, 6);
    EXPECT_FLOAT_EQ(effect->duration, 2.0f);
    EXPECT_FALSE(effect->looping);
    EXPECT_FALSE(effect->playOnAwake);
    EXPECT_EQ(effect->maxParticles, 9);
    EXPECT_FLOAT_EQ(effect->emissionRate, 3.0f);
    EXPECT_FLOAT_EQ(effect->startLifetime, 1.5f);
    EXPECT_EQ(effect->shape, ParticleEffect::Shape::Heart);
    EXPECT_EQ(effect->colors, original.colors);
    EXPECT_FLOAT_EQ(effect->startSize, 0.2f);
    EXPECT_FLOAT_EQ(effect->startSpeed, 0.5f);
    EXPECT_FLOAT_EQ(effect->spread, 10.0f);
    EXPECT_FLOAT_EQ(effect->gravity, -1.0f);
    EXPECT_FLOAT_EQ(effect->drag, 3.0f);
    EXPECT_EQ(effect->seed, 4);
    // Copying must not disturb the source, whose burst is still complete.
    EXPECT_EQ(original.ParticleCount(), 6);
}

TEST_F(ParticleEffectTest, TheSceneFileNamesTheShapeAndABadNameIsTheLoadersOneLineMessage) {
    // The argument is spliced in as raw JSON, so callers pass the quotation marks as part of the
    // text.
    const auto effectScene = [](const std::string& shape) {
        return R"({"objects": [{"name": "Hearts", "components": [{"type": "ParticleEffect", "fields": {"shape": )" +
               shape + "}}]}]}";
    };
    // The message has to carry the file name, object path, component, field, allowed names and the
    // text found. A new shape has to be added to this list in its place.
    EXPECT_EQ(
        testing_support::SceneFaultOf(engine, "fixture.json", effectScene(R"("Triangle")")),
        "fixture.json: object /Hearts, component ParticleEffect, field shape: expected one of Square, "
        "Confetti, Heart, Drop, Puff, Star, Smiley, Frown, Laugh, Anger, Speck (a ParticleEffect.Shape), "
        "found the text 'Triangle'");
    // An empty string means that the scene loaded. This is an assertion because the next line
    // follows the result of FindPath without a null check.
    ASSERT_EQ(testing_support::SceneFaultOf(engine, "fixture.json", effectScene(R"("Heart")")), "");
    const auto* effect = engine.ActiveScene().FindPath("/Hearts")->GetComponent<ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->shape, ParticleEffect::Shape::Heart);
    // A default-constructed effect, belonging to no object, is enough to read the default shape.
    EXPECT_EQ(ParticleEffect().shape, ParticleEffect::Shape::Square)
        << "a card unless the file says otherwise";
}

} // namespace
