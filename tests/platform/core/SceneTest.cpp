/*
 * Drives a whole engine through building, cloning, searching and reloading a scene, and judges it
 * by the objects left and the calls they received. Each test hands a build function to Load, which
 * registers it under one name and loads it. Probes write entries such as "coin.Awake" to one
 * shared list, so both the order and the number of lifecycle calls can be checked afterwards. A
 * reload runs the same build function again, so whatever that function captures by reference must
 * still be alive then.
 */
#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/DelayedCallQueue.h"
#include "support/EngineListener.h"
#include "support/Probe.h"

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::Handle;
using platform::Scene;
using testing_support::Events;
using testing_support::Probe;

namespace {

// Holds references the way game components do: into its own tree and out of it.
class Linker : public platform::Component {
public:
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    Handle<Probe> insideProbe;
    int value = 0;

    // The map leads from originals to their copies. Remapping is applied to each handle alike,
    // because a handle to something outside the cloned tree keeps its target. A handle left out
    // here would go on pointing into the original after a clone.
    void RemapHandles(const platform::CloneMap& map) override {
        inside.Remap(map);
        outside.Remap(map);
        insideProbe.Remap(map);
    }
};

class SceneTest : public ::testing::Test {
protected:
    Engine engine;
    // Shared by the test and its probes. It is declared after the engine, so the fixture lets go
    // of its share before the engine is destroyed.
    std::shared_ptr<Events> events = std::make_shared<Events>();
    // Raised before the build function runs, so that function reads 1 on the first load and 2 on
    // the first reload.
    int builds = 0;

    // The build function is moved into the registered lambda because it is needed again on each
    // reload, after this call has returned. The assertion below leaves only this helper when it
    // fails; the calling test is marked as failed but runs on.
    void Load(std::function<void(Scene&)> build) {
        engine.GetSceneManager().Register("test", [this, build = std::move(build)](Scene& scene) {
            ++builds;
            build(scene);
        });
        ASSERT_TRUE(engine.GetSceneManager().Load("test"));
    }
    // Matches whole entries, so "level1.Awake" is not counted for "level2.Awake".
    long CountOf(const std::string& event) const { return std::count(events->begin(), events->end(), event); }
};

TEST_F(SceneTest, TemplatesNeverWakeAndTheirClonesDo) {
    GameObject* coin = nullptr;
    Load([&](Scene& scene) {
        coin = &scene.CreateTemplate("Coin");
        coin->AddComponent<Probe>(events, "coin");
        scene.CreateObject("Body", *coin).AddComponent<Probe>(events, "body");
    });
    // Two frames give a template that was wrongly treated as live the chance to wake, start and
    // update before the list is checked.
    engine.RunFrames(2);
    EXPECT_TRUE(events->empty());
    EXPECT_EQ(engine.ActiveScene().Find("Coin"), nullptr) << "templates are not part of the live scene";

    GameObject& clone = engine.ActiveScene().Instantiate(*coin);
    EXPECT_EQ(clone.Name(), "Coin(Clone)");
    EXPECT_FALSE(clone.IsTemplate());
    ASSERT_EQ(clone.GetTransform().ChildCount(), 1);
    EXPECT_EQ(clone.GetTransform().GetChild(0).GetGameObject().Name(), "Body");
    // The parent comes before its child, and each object is enabled right after it wakes, before
    // the next one wakes.
    EXPECT_EQ(*events, (Events{"coin.Awake", "coin.OnEnable", "body.Awake", "body.OnEnable"}));
    engine.Frame();
    EXPECT_EQ(CountOf("coin.Update"), 1);
}

TEST_F(SceneTest, CloneCopiesStateAndPointsInnerHandlesAtTheClone) {
    GameObject* original = nullptr;
    GameObject* elsewhere = nullptr;
    Load([&](Scene& scene) {
        elsewhere = &scene.CreateObject("Elsewhere");
        original = &scene.CreateTemplate("Card");
        GameObject& face = scene.CreateObject("Face", *original);
        face.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        face.SetTag("Perfect");
        face.SetLayer(5);
        // An inactive child shows two things at once: the clone copies the inactive state, and the
        // probe on it stays silent.
        face.SetActive(false);
        Linker& linker = original->AddComponent<Linker>();
        // One handle to an object in the tree, one to an object outside it and one to a component
        // in the tree cover the three cases that remapping has to tell apart.
        linker.inside = Handle<GameObject>(face);
        linker.outside = Handle<GameObject>(elsewhere);
        linker.insideProbe = Handle<Probe>(face.AddComponent<Probe>(events, "face"));
        linker.value = 7;
    });
    GameObject& clone = engine.ActiveScene().Instantiate(*original);
    auto* linker = clone.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    GameObject& cloneFace = clone.GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(linker->value, 7);
    // Compared by address, since the template's own face has the same name and state and would
    // pass a comparison by value.
    EXPECT_EQ(linker->inside.Get(), &cloneFace);
    EXPECT_EQ(linker->insideProbe.Get(), cloneFace.GetComponent<Probe>());
    EXPECT_EQ(linker->outside.Get(), elsewhere) << "references out of the tree are kept";
    EXPECT_EQ(cloneFace.Tag(), "Perfect");
    EXPECT_EQ(cloneFace.Layer(), 5);
    EXPECT_FALSE(cloneFace.ActiveSelf());
    EXPECT_EQ(cloneFace.GetTransform().LocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(events->empty()) << "an inactive clone child does not wake";
}

TEST_F(SceneTest, InstantiatePlacesTheCloneWhereAsked) {
    GameObject* original = nullptr;
    GameObject* parent = nullptr;
    Load([&](Scene& scene) {
        original = &scene.CreateTemplate("T");
        original->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        parent = &scene.CreateObject("Parent");
        parent->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    });
    // Given only a parent, the clone keeps the template's local position of (1, 0, 0), which lies
    // at x = 11 in the world because the parent stands at x = 10.
    GameObject& under = engine.ActiveScene().Instantiate(*original, &parent->GetTransform());
    EXPECT_EQ(under.GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(under.GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    // Given a position, the clone ignores the template's own (1, 0, 0). The quaternion takes w
    // first, so this one is the identity.
    GameObject& placed =
        engine.ActiveScene().Instantiate(*original, {0.0f, 5.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(placed.GetTransform().Position(), glm::vec3(0.0f, 5.0f, 0.0f));
}

TEST_F(SceneTest, ReloadRequestedMidFrameHappensAfterTheFrame) {
    Handle<GameObject> kept;
    Handle<GameObject> first;
    int callsRun = 0;
    Load([&](Scene& scene) {
        GameObject& level = scene.CreateObject("Level");
        level.AddComponent<Probe>(events, builds == 1 ? "level1" : "level2");
        if (builds == 1) {
            first = Handle<GameObject>(level);
        }
        // The handle is empty on the first build only. On the reload the kept manager is still
        // there, so building another would leave two.
        if (!kept) {
            GameObject& manager = scene.CreateObject("Analytics");
            manager.AddComponent<Probe>(events, "kept");
            manager.KeepAcrossReload();
            kept = Handle<GameObject>(manager);
        }
    });
    engine.Frame();
    // This reference dies with the old scene, so it must not be used once the next frame has run.
    Probe& level = *first->GetComponent<Probe>();
    level.onUpdate = [&] {
        engine.GetSceneManager().RequestReload();
        // Counted from the end of this frame, so even a delay of 0 belongs to the scene that goes.
        platform::DelayedCall::After(0.0f, [&callsRun] { ++callsRun; });
        // Adding 100 instead of 1 lets a failure show which of the two calls ran.
        platform::DelayedCall::After(5.0f, [&callsRun] { callsRun += 100; });
    };
    // The update asks for the reload and the same Frame call carries it out at its end, so the
    // second build is done when it returns.
    engine.Frame();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(callsRun, 0);
    EXPECT_FALSE(first) << "objects of the old scene are gone";
    EXPECT_TRUE(kept) << "kept objects survive";
    EXPECT_EQ(CountOf("level1.OnDestroy"), 1);
    EXPECT_EQ(CountOf("kept.OnDestroy"), 0);
    EXPECT_EQ(CountOf("kept.Awake"), 1) << "kept objects do not wake again";
    EXPECT_EQ(CountOf("level2.Awake"), 1);
    EXPECT_EQ(platform::DelayedCallQueue::Of(engine.ActiveScene()).PendingCount(), 0)
        << "the reload drops pending calls";
    // Six seconds go past the longer delay of 5, so a pending call that had outlived the reload
    // would have run by now.
    engine.RunFor(6.0);
    EXPECT_EQ(callsRun, 0);
    EXPECT_EQ(CountOf("level2.Start"), 1);
    // One start over both scenes: surviving a reload does not start an object again.
    EXPECT_EQ(CountOf("kept.Start"), 1);
}

TEST_F(SceneTest, KeepAcrossReloadRefusesChildren) {
    platform::LogCapture log;
    Load([&](Scene& scene) {
        GameObject& parent = scene.CreateObject("Parent");
        GameObject& child = scene.CreateObject("Child", parent);
        // The child is refused because it has a parent. The refusal is a warning and leaves the
        // object unmarked.
        child.KeepAcrossReload();
        EXPECT_FALSE(child.IsKeptAcrossReload());
    });
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(SceneTest, FindsObjectsByPathAndByName) {
    Load([&](Scene& scene) {
        GameObject& levels = scene.CreateObject("Levels");
        GameObject& entry = scene.CreateObject("Entry", levels);
        // An inactive object tells the two searches apart: the path finds it, the name does not.
        scene.CreateObject("LeftDoor", entry).SetActive(false);
        scene.CreateObject("Door", levels);
    });
    Scene& scene = engine.ActiveScene();
    ASSERT_NE(scene.FindPath("/Levels/Entry/LeftDoor"), nullptr);
    EXPECT_EQ(scene.FindPath("/Levels/Entry/LeftDoor")->Name(), "LeftDoor");
    EXPECT_EQ(scene.FindPath("/Levels/Missing"), nullptr);
    EXPECT_EQ(scene.FindPath("/Nope"), nullptr);
    EXPECT_EQ(scene.Find("LeftDoor"), nullptr) << "by name finds active objects only";
    ASSERT_NE(scene.Find("Door"), nullptr);
    // Entry and both doors hang below Levels, which leaves one root.
    EXPECT_EQ(scene.RootObjects().size(), 1u);
}

TEST_F(SceneTest, LoadingAnUnknownSceneIsAnErrorAndKeepsTheCurrentOne) {
    platform::LogCapture log;
    Load([&](Scene& scene) { scene.CreateObject("Stay"); });
    EXPECT_FALSE(engine.GetSceneManager().Load("missing"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_NE(engine.ActiveScene().Find("Stay"), nullptr);
}

TEST_F(SceneTest, ListenersHearEveryLoadBeginBeforeTheOldSceneGoesAndEndOnceBuilt) {
    std::vector<std::string> heard;
    testing_support::EngineListener listener;
    listener.onSceneLoading = [&](const std::string& name) {
        // Looking for "Built" in the active scene shows whether the old scene is still in place
        // when the loading call comes.
        heard.push_back("loading " + name + (engine.ActiveScene().Find("Built") ? " over the old" : ""));
    };
    listener.onSceneLoaded = [&](Scene& scene) {
        heard.push_back("loaded " + scene.Name() + (scene.Find("Built") ? " built" : ""));
    };
    Load([](Scene& scene) { scene.CreateObject("Built"); });
    engine.GetSceneManager().RequestReload();
    engine.Frame();
    // The first load finds no "Built" because nothing was built before it; the reload does, so its
    // loading entry carries the addition.
    EXPECT_EQ(heard, (std::vector<std::string>{"loading test", "loaded test built",
                                               "loading test over the old", "loaded test built"}));
}

} // namespace
