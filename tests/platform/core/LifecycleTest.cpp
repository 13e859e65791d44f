/*
 * Pins down when components get their callbacks: waking on load or activation, starting, updating,
 * being disabled and being destroyed. Load builds a scene through the engine's scene manager, and
 * the probes in it append "name.Callback" to a list shared with the fixture. Tests then run
 * frames, or single start passes through StartPending, and compare that list with the expected
 * sequence. Hooks on the probes let a test change the scene from inside a callback, where the
 * order of effects matters most.
 */
#include "platform/core/Lifecycle.h"
#include "platform/engine/Engine.h"
#include "support/Probe.h"

#include <algorithm>
#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::Scene;
using testing_support::Events;
using testing_support::Probe;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<Events> events = std::make_shared<Events>();

    // Loads a scene built by `build` under the name "test".
    void Load(std::function<void(Scene&)> build) {
        // The builder has run by the time Load returns, so it may capture a test's locals by
        // reference and fill in pointers for later use.
        engine.GetSceneManager().Register("test", std::move(build));
        // A failed ASSERT returns from this helper only; the test body would carry on after it.
        ASSERT_TRUE(engine.GetSceneManager().Load("test"));
    }
    Probe& AddProbe(GameObject& object, const std::string& name) {
        // List and name go in through the constructor, so the probe can already record its Awake,
        // even when adding it wakes it at once.
        return object.AddComponent<Probe>(events, name);
    }
    // Position of the first occurrence, or -1 if the event never happened. Since -1 is less than
    // any position, a "comes before" check also needs proof that the earlier event took place.
    long IndexOf(const std::string& event) const {
        auto it = std::find(events->begin(), events->end(), event);
        return it == events->end() ? -1 : it - events->begin();
    }
    long CountOf(const std::string& event) const { return std::count(events->begin(), events->end(), event); }
};

TEST_F(LifecycleTest, SceneLoadWakesEveryComponentBeforeAnyStart) {
    Load([this](Scene& scene) {
        GameObject& a = scene.CreateObject("A");
        AddProbe(a, "a1");
        AddProbe(a, "a2");
        AddProbe(scene.CreateObject("B"), "b1");
    });
    // Awake and OnEnable come as a pair for each component, in creation order, and no Start
    // appears until a frame runs.
    EXPECT_EQ(*events,
              (Events{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake", "b1.OnEnable"}));

    engine.Frame();
    // Skips the six entries from loading: two for each of three probes.
    const Events firstFrame(events->begin() + 6, events->end());
    EXPECT_EQ(firstFrame,
              (Events{"a1.Start", "a2.Start", "b1.Start", "a1.Update", "a2.Update", "b1.Update"}));
}

TEST_F(LifecycleTest, AwakeDuringLoadSeesFieldsTheBuilderSetAfterAdding) {
    int seenInAwake = -1;
    Load([&](Scene& scene) {
        Probe& probe = AddProbe(scene.CreateObject("A"), "a");
        // The hook is set after the probe was added. Had Awake run during the add, the hook would
        // have been missed and the value would still be -1.
        probe.onAwake = [&seenInAwake] { seenInAwake = 42; };
    });
    EXPECT_EQ(seenInAwake, 42);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject* hidden = nullptr;
    Load([&](Scene& scene) {
        hidden = &scene.CreateObject("Hidden");
        AddProbe(*hidden, "h");
        // Switched off inside the builder, before the load wakes anything, so the probe has not
        // woken yet.
        hidden->SetActive(false);
    });
    engine.RunFrames(3);
    EXPECT_TRUE(events->empty());

    // Activation wakes the component at once, without a frame; Start and Update follow in the next
    // one, at positions 2 and 3.
    hidden->SetActive(true);
    EXPECT_EQ(*events, (Events{"h.Awake", "h.OnEnable"}));
    engine.Frame();
    EXPECT_EQ(IndexOf("h.Start"), 2);
    EXPECT_EQ(IndexOf("h.Update"), 3);

    // A second round of off and on repeats OnDisable and OnEnable but neither Awake nor Start,
    // which come once in a component's life.
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(CountOf("h.Awake"), 1);
    EXPECT_EQ(CountOf("h.OnDisable"), 1);
    EXPECT_EQ(CountOf("h.OnEnable"), 2);
    engine.Frame();
    EXPECT_EQ(CountOf("h.Start"), 1);
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWhenTheParentActivates) {
    GameObject* parent = nullptr;
    Load([&](Scene& scene) {
        parent = &scene.CreateObject("Parent");
        parent->SetActive(false);
        GameObject& child = scene.CreateObject("Child", *parent);
        AddProbe(child, "c");
        // The child's own flag stays on; it is the parent that makes it inactive in the hierarchy.
        EXPECT_TRUE(child.ActiveSelf());
        EXPECT_FALSE(child.ActiveInHierarchy());
    });
    EXPECT_TRUE(events->empty());
    parent->SetActive(true);
    EXPECT_EQ(*events, (Events{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(events->back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    Probe* probe = nullptr;
    Load([&](Scene& scene) {
        probe = &AddProbe(scene.CreateObject("A"), "p");
        // Waking depends on the object being active, not on the component being enabled. So Awake
        // still comes, while OnEnable, Start and Update wait for SetEnabled(true).
        probe->SetEnabled(false);
    });
    engine.RunFrames(2);
    EXPECT_EQ(*events, (Events{"p.Awake"}));

    probe->SetEnabled(true);
    EXPECT_EQ(events->back(), "p.OnEnable");
    engine.Frame();
    EXPECT_EQ(*events, (Events{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));

    probe->SetEnabled(false);
    EXPECT_EQ(events->back(), "p.OnDisable");
    // Taken after OnDisable was recorded, so any growth would come from the frame.
    const auto before = events->size();
    engine.Frame();
    EXPECT_EQ(events->size(), before) << "a disabled component gets no Update";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Load([&](Scene& scene) {
        Probe& spawner = AddProbe(scene.CreateObject("Spawner"), "s");
        spawner.onUpdate = [this, &spawner] {
            // The event list itself serves as the flag: once "late" has woken, later frames add
            // nothing more.
            if (CountOf("late.Awake") == 0) {
                AddProbe(spawner.GetGameObject(), "late");
            }
        };
    });
    engine.Frame();
    // The probe records its Update before running the hook, so the new component's Awake lands
    // directly after "s.Update". Its Start has to wait for the next frame's start pass.
    EXPECT_EQ(IndexOf("late.Awake"), IndexOf("s.Update") + 1)
        << "a component added at run time wakes at once";
    EXPECT_EQ(CountOf("late.Start"), 0);
    EXPECT_EQ(CountOf("late.Update"), 0);
    engine.Frame();
    EXPECT_EQ(CountOf("late.Start"), 1);
    EXPECT_EQ(CountOf("late.Update"), 1);
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
}

TEST_F(LifecycleTest, StartPassesGoInCreationOrderWhateverOrderComponentsBecameLive) {
    Probe* b = nullptr;
    Probe* c = nullptr;
    Load([&](Scene& scene) {
        AddProbe(scene.CreateObject("A"), "a");
        b = &AddProbe(scene.CreateObject("B"), "b");
        c = &AddProbe(scene.CreateObject("C"), "c");
        b->SetEnabled(false);
        c->SetEnabled(false);
    });
    // Enabled in reverse, c before b, so a queue ordered by when components became live would
    // start c first.
    c->SetEnabled(true);
    b->SetEnabled(true);
    events->clear();
    // Runs one start pass on its own, without the updates of a whole frame.
    engine.ActiveScene().StartPending();
    EXPECT_EQ(*events, (Events{"a.Start", "b.Start", "c.Start"}));
}

TEST_F(LifecycleTest, WhatBecomesDueDuringAStartPassStartsInItOnlyWhenItComesLater) {
    Load([&](Scene& scene) {
        Probe& early = AddProbe(scene.CreateObject("Early"), "early");
        Probe& starter = AddProbe(scene.CreateObject("Starter"), "starter");
        Probe& late = AddProbe(scene.CreateObject("Late"), "late");
        early.SetEnabled(false);
        late.SetEnabled(false);
        // Runs in the middle of the pass, with early's turn already gone and late's still to come.
        // It makes both due and adds a third component, so all three cases meet in one pass.
        starter.onStart = [&] {
            early.SetEnabled(true);
            late.SetEnabled(true);
            AddProbe(starter.GetGameObject(), "made");
        };
    });
    Scene& scene = engine.ActiveScene();
    events->clear();
    scene.StartPending();
    EXPECT_EQ(*events, (Events{"starter.Start", "early.OnEnable", "late.OnEnable", "made.Awake",
                               "made.OnEnable", "late.Start"}))
        << "the later one starts in this pass; the earlier one and the one made during it wait";
    events->clear();
    scene.StartPending();
    // Those left over start in the next pass, again in creation order: early was made before
    // "made".
    EXPECT_EQ(*events, (Events{"early.Start", "made.Start"}));
}

TEST_F(LifecycleTest, AComponentNotDueAtItsTurnStartsOnceItIsLiveAgain) {
    Probe* probe = nullptr;
    Load([&](Scene& scene) { probe = &AddProbe(scene.CreateObject("A"), "p"); });
    Scene& scene = engine.ActiveScene();
    probe->SetEnabled(false);
    // Its turn comes while it is disabled. The pass must skip it without forgetting it, or it
    // could never start later.
    scene.StartPending();
    EXPECT_EQ(CountOf("p.Start"), 0);
    probe->GetGameObject().SetActive(false);
    probe->SetEnabled(true);
    scene.StartPending();
    EXPECT_EQ(CountOf("p.Start"), 0) << "enabled on an inactive object: still not live";
    // Enabled and on an active object at last, so the next pass starts it; the second pass shows
    // that it does not start twice.
    probe->GetGameObject().SetActive(true);
    scene.StartPending();
    scene.StartPending();
    EXPECT_EQ(CountOf("p.Start"), 1);
}

TEST_F(LifecycleTest, AComponentDestroyedWhileWaitingForStartNeverStarts) {
    Load([&](Scene& scene) {
        Probe& spawner = AddProbe(scene.CreateObject("Spawner"), "s");
        spawner.onUpdate = [this, &scene] {
            if (CountOf("doomed.Awake") == 0) {
                GameObject& doomed = scene.CreateObject("Doomed");
                AddProbe(doomed, "doomed");
                // Destroyed in the same Update that made it, after its Awake but before a start
                // pass could reach it. OnDestroy still comes because it had woken.
                doomed.Destroy();
            }
        };
    });
    engine.RunFrames(3);
    EXPECT_EQ(CountOf("doomed.Awake"), 1);
    EXPECT_EQ(CountOf("doomed.Start"), 0);
    EXPECT_EQ(CountOf("doomed.OnDestroy"), 1);
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedUpdate) {
    engine.GetTime().SetTargetFrameRate(10); // 0.1 s frames: five fixed steps each
    Load([&](Scene& scene) { AddProbe(scene.CreateObject("A"), "a").recordFixedUpdate = true; });
    engine.Frame();
    // Awake and OnEnable take positions 0 and 1, Start takes 2, the five fixed steps 3 to 7, and
    // Update comes after them.
    EXPECT_EQ(IndexOf("a.Start"), 2);
    EXPECT_EQ(IndexOf("a.FixedUpdate"), 3);
    EXPECT_EQ(CountOf("a.FixedUpdate"), 5);
    EXPECT_LT(IndexOf("a.FixedUpdate"), IndexOf("a.Update"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameForTheWholeTree) {
    GameObject* root = nullptr;
    Load([&](Scene& scene) {
        root = &scene.CreateObject("Root");
        AddProbe(*root, "r");
        AddProbe(scene.CreateObject("Child", *root), "c");
    });
    engine.Frame();
    events->clear();

    // Handles can be asked whether their object still exists; the raw `root` pointer must not be
    // used once the frame has destroyed it.
    platform::Handle<GameObject> rootHandle(root);
    platform::Handle<GameObject> childHandle(&root->GetTransform().GetChild(0).GetGameObject());
    auto& probe = *root->GetComponent<Probe>();
    probe.onUpdate = [&] {
        probe.GetGameObject().Destroy();
        EXPECT_TRUE(rootHandle) << "still there until the frame ends";
    };
    engine.Frame();
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    // The child still gets its Update in the frame that destroys its parent. At the end the whole
    // tree is disabled first, then destroyed, parent before child in both rounds.
    EXPECT_EQ(*events,
              (Events{"r.Update", "c.Update", "r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 0);

    engine.Frame();
    EXPECT_EQ(CountOf("r.Update"), 1) << "a destroyed component gets no more calls";
}

TEST_F(LifecycleTest, NothingOnAnObjectDestroyedDuringWakeStartsItsLife) {
    Load([&](Scene& scene) {
        GameObject& doomed = scene.CreateObject("Doomed");
        Probe& first = AddProbe(doomed, "first");
        // Destroying the object in the first Awake stops the rest of the waking: this probe gets
        // no OnEnable, and since it was never enabled, no OnDisable either.
        first.onAwake = [&first] { first.GetGameObject().Destroy(); };
        AddProbe(doomed, "second");
    });
    engine.Frame();
    EXPECT_EQ(*events, (Events{"first.Awake", "first.OnDestroy"}))
        << "the second component never wakes, and only what woke is told of its end";
}

TEST_F(LifecycleTest, DestroyImmediateClearsHandlesAtOnce) {
    GameObject* object = nullptr;
    Load([&](Scene& scene) {
        object = &scene.CreateObject("A");
        AddProbe(*object, "a");
    });
    platform::Handle<GameObject> handle(object);
    platform::Handle<Probe> probe(object->GetComponent<Probe>());
    // Unlike Destroy, this does not wait for the end of a frame: both handles are empty when it
    // returns, and `object` dangles from here on.
    object->DestroyImmediate();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe);
    EXPECT_EQ(events->back(), "a.OnDestroy");
    engine.Frame();
    EXPECT_EQ(CountOf("a.Update"), 0);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    GameObject* object = nullptr;
    Load([&](Scene& scene) {
        object = &scene.CreateObject("A");
        AddProbe(*object, "a");
        AddProbe(*object, "b");
    });
    // Components are listed in the order they were added, so index 0 is "a".
    platform::Handle<Probe> first(object->GetComponents<Probe>()[0]);
    first->Destroy();
    engine.Frame();
    EXPECT_FALSE(first);
    ASSERT_EQ(object->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(CountOf("a.OnDestroy"), 1);
    // The other probe on the same object was updated in the very frame that removed the first.
    EXPECT_EQ(CountOf("b.Update"), 1);
}

TEST_F(LifecycleTest, AnExceptionInOneUpdateIsLoggedAndTheFrameGoesOn) {
    platform::LogCapture log;
    Load([&](Scene& scene) {
        Probe& bad = AddProbe(scene.CreateObject("Bad"), "bad");
        bad.onUpdate = [] { throw std::runtime_error("boom"); };
        AddProbe(scene.CreateObject("Good"), "good");
    });
    engine.Frame();
    // Good was created after Bad, so its Update came after the throw and shows that the pass went
    // on.
    EXPECT_EQ(CountOf("good.Update"), 1);
    // The logged line names the component's type and the callback, followed by the exception's
    // text.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "testing_support::Probe.Update: boom"));
}

TEST_F(LifecycleTest, UsingAHandleToADestroyedObjectIsLoggedNotFatal) {
    platform::LogCapture log;
    platform::Handle<GameObject> gone;
    Load([&](Scene& scene) {
        GameObject& target = scene.CreateObject("Target");
        gone = platform::Handle<GameObject>(target);
        Probe& user = AddProbe(scene.CreateObject("User"), "user");
        // Uses the handle in both frames. In the first the target still exists, so nothing is
        // logged; in the second the handle is empty and the use costs one error line.
        user.onUpdate = [&gone] { gone->SetActive(false); };
    });
    gone->Destroy();
    engine.Frame(); // the target dies at the end of this frame
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    engine.Frame();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(CountOf("user.Update"), 2);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* hidden = nullptr;
    GameObject* mover = nullptr;
    Load([&](Scene& scene) {
        hidden = &scene.CreateObject("Hidden");
        hidden->SetActive(false);
        mover = &scene.CreateObject("Mover");
        AddProbe(*mover, "m");
    });
    // Moving under an inactive parent has the same effect as deactivating the object, and takes
    // effect at once. Detaching it with a null parent makes it active again.
    mover->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(mover->ActiveInHierarchy());
    EXPECT_EQ(events->back(), "m.OnDisable");
    mover->GetTransform().SetParent(nullptr);
    EXPECT_EQ(events->back(), "m.OnEnable");
}

} // namespace
