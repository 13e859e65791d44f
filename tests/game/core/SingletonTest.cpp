/*
 * Checks that a `Singleton` component keeps its first instance, discards later copies and reads as
 * null once destroyed. Each test loads a small scene from JSON text, then runs engine frames where
 * removals or reloads have to take effect before the checks. The set-up and wake counters are
 * static, so they are cleared before each test.
 */
#include "game/core/Singleton.h"
#include "platform/engine/Engine.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

namespace {

// A manager that counts its set-ups.
class Counter : public Singleton<Counter> {
public:
    static inline int setUps = 0;
    // `DescribeSingleton` also brings in the `_dontDestroyOnLoad` field that one scene below sets.
    static void Describe(platform::TypeBuilder<Counter>& type) { DescribeSingleton(type); }

protected:
    // Runs only for the instance that is kept, so a discarded duplicate leaves the count alone.
    void OnAwake() override { ++setUps; }
};

// Sits beside a manager and notes whether it ever woke.
class Witness : public platform::Component {
public:
    static inline int wakes = 0;

protected:
    void Awake() override { ++wakes; }
};

class SingletonTest : public ::testing::Test {
protected:
    platform::Engine engine;

    static void SetUpTestSuite() {
        platform::RegisterType<Counter>("Counter");
        platform::RegisterType<Witness>("Witness");
    }
    void SetUp() override {
        Counter::setUps = 0;
        Witness::wakes = 0;
    }
    void Load(const std::string& text) { testing_support::LoadSceneText(engine, "singletons.json", text); }
};

TEST_F(SingletonTest, TheFirstOfTwoStaysAndTheSecondObjectGoesBeforeItsSetUp) {
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Counter"}]},
                         {"name": "B", "components": [{"type": "Counter"}, {"type": "Witness"}]}]})");
    platform::GameObject* a = engine.ActiveScene().FindPath("/A");
    ASSERT_NE(Counter::Instance(), nullptr);
    EXPECT_EQ(&Counter::Instance()->GetGameObject(), a);
    EXPECT_EQ(Counter::setUps, 1);
    engine.Frame();
    EXPECT_EQ(engine.ActiveScene().FindPath("/B"), nullptr) << "the duplicate's whole object is gone";
    EXPECT_EQ(Witness::wakes, 0) << "nothing on it started";
}

TEST_F(SingletonTest, AReloadedSceneRegistersAfresh) {
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Counter"}]}]})");
    // A handle turns false when its component is destroyed; comparing raw addresses would prove
    // nothing, as the new component may reuse the old one's.
    platform::Handle<Counter> old(Counter::Instance());
    engine.GetSceneManager().RequestReload();
    engine.Frame();
    EXPECT_FALSE(old);
    ASSERT_NE(Counter::Instance(), nullptr);
    EXPECT_NE(Counter::Instance(), nullptr);
    // One set-up from the load and one from the reload.
    EXPECT_EQ(Counter::setUps, 2);
}

TEST_F(SingletonTest, AManagerKeptAcrossReloadsMakesTheReloadedCopyDisappear) {
    Load(
        R"({"objects": [{"name": "Bridge", "components": [{"type": "Counter", "fields": {"_dontDestroyOnLoad": true}}]}]})");
    Counter* kept = Counter::Instance();
    engine.GetSceneManager().RequestReload();
    engine.Frame();
    // The first frame reloads the scene; the second gives the duplicate's object time to go.
    engine.Frame();
    EXPECT_EQ(Counter::Instance(), kept);
    EXPECT_EQ(Counter::setUps, 1);
    EXPECT_EQ(engine.ActiveScene().RootObjects().size(), 1u) << "only the kept object remains";
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAsNone) {
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Counter"}]}]})");
    Counter::Instance()->GetGameObject().Destroy();
    engine.Frame();
    EXPECT_EQ(Counter::Instance(), nullptr);
}

} // namespace
