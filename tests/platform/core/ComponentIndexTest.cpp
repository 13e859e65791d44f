/*
 * Checks that a scene finds components by type in creation order, and that a frame calls them in
 * that order within each pass. The fixture owns an engine and one event list; Make puts a
 * component on a new object and hands it that list, so callbacks from different types end up in
 * one sequence. Tests compare that sequence, or the names a find returns, with the order of the
 * Make calls.
 */
#include "platform/core/ComponentIndex.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::Component;
using platform::Engine;
using platform::GameObject;
using platform::Scene;

namespace {

using Events = std::vector<std::string>;

// Exact types under one base, each kept in its own list by the index; the base, like Collider, is what
// the game asks for. The Update of the base is inherited, not overridden, by Late.
class Named : public Component {
public:
    std::string name;
    std::shared_ptr<Events> events;

protected:
    void Update() override { events->push_back(name + ".Update"); }
};
class Early : public Named {};
class Late : public Named {};
class Fixed : public Component {
public:
    std::string name;
    std::shared_ptr<Events> events;

protected:
    void FixedUpdate() override { events->push_back(name + ".FixedUpdate"); }
};
// Its Update is private, and the frame still calls it.
class Secret : public Component {
public:
    std::string name;
    std::shared_ptr<Events> events;

private:
    void Update() override { events->push_back(name + ".SecretUpdate"); }
};
class Quiet : public Component {};
// Runs a test's own code from inside a frame's Update pass. `work` must be set before the next
// frame, since calling an empty std::function throws.
class MidFrame : public Component {
public:
    std::function<void()> work;

protected:
    void Update() override { work(); }
};

class ComponentIndexTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.ActiveScene();
    // Destroyed before the engine, being declared after it; the copies held by components keep the
    // list alive for them.
    std::shared_ptr<Events> events = std::make_shared<Events>();

    template <class T>
    T& Make(const std::string& name, bool active = true) {
        GameObject& object = scene.CreateObject(name);
        object.SetActive(active);
        T& component = object.template AddComponent<T>();
        // Name and list are set after AddComponent returns, so a callback that ran during the add
        // would find no list to write to.
        component.name = name;
        component.events = events;
        return component;
    }
    std::vector<std::string> NamesOf(const std::vector<Named*>& found) {
        std::vector<std::string> names;
        names.reserve(found.size());
        for (const Named* n : found) {
            names.push_back(n->name);
        }
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(ComponentIndexTest, FindsOfABaseTypeComeInCreationOrderAcrossExactTypes) {
    // The exact types are interleaved so that simply joining the per-type lists, giving e1, e2,
    // e3, l1, would fail.
    Make<Early>("e1");
    Make<Late>("l1");
    Make<Early>("e2");
    Make<Late>("hidden", false);
    Make<Early>("e3");

    EXPECT_EQ(NamesOf(scene.FindObjectsOfType<Named>()), (Names{"e1", "l1", "e2", "e3"}));
    EXPECT_EQ(NamesOf(scene.FindObjectsOfType<Named>(true)), (Names{"e1", "l1", "e2", "hidden", "e3"}));
    // Into a kept list: the same components, whatever the list held before.
    std::vector<Named*> kept(7, nullptr);
    // Seven nulls go in and five components match, so the list must be overwritten and shortened;
    // NamesOf would dereference a null left behind.
    scene.FindObjectsOfType(kept, true);
    EXPECT_EQ(NamesOf(kept), (Names{"e1", "l1", "e2", "hidden", "e3"}));
    scene.FindObjectsOfType(kept);
    EXPECT_EQ(NamesOf(kept), (Names{"e1", "l1", "e2", "e3"}));
    EXPECT_EQ(scene.FindObjectOfType<Named>()->name, "e1");
    EXPECT_EQ(scene.FindObjectOfType<Late>()->name, "l1");
    EXPECT_EQ(scene.FindObjectOfType<Quiet>(true), nullptr);

    // With e1 inactive, l1 is the oldest active match, ahead of e2 although e2 shares the type of
    // e1.
    scene.FindObjectOfType<Early>()->GetGameObject().SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Named>()->name, "l1") << "the first of another exact type comes first";
}

TEST_F(ComponentIndexTest, FindsFollowDestructionMidFrameAndTypesThatComeLater) {
    Early& e1 = Make<Early>("e1");
    Make<Early>("e2");
    // Answered while the scene has no Late yet.
    EXPECT_EQ(NamesOf(scene.FindObjectsOfType<Named>()), (Names{"e1", "e2"}));

    Names seenMidFrame;
    bool done = false;
    scene.CreateObject("Mid").AddComponent<MidFrame>().work = [&] {
        // The second frame below runs this again, when e1 is a dangling reference; the flag keeps
        // the work to the first frame.
        if (!done) {
            done = true;
            e1.GetGameObject().Destroy();
            Make<Late>("l1");
            Make<Early>("e3");
            seenMidFrame = NamesOf(scene.FindObjectsOfType<Named>());
        }
    };
    engine.Frame();
    EXPECT_EQ(seenMidFrame, (Names{"e1", "e2", "l1", "e3"}))
        << "what is destroyed is found until the frame ends, what is made at once";
    EXPECT_EQ(NamesOf(scene.FindObjectsOfType<Named>()), (Names{"e2", "l1", "e3"}));
    EXPECT_EQ(scene.FindObjectOfType<Named>()->name, "e2");

    // Every Late goes, then one comes back.
    scene.FindObjectOfType<Late>()->GetGameObject().Destroy();
    engine.Frame();
    EXPECT_EQ(scene.FindObjectOfType<Late>(), nullptr);
    // l2 comes after e3, so a type whose list had emptied takes its place by creation time, not by
    // where it stood before.
    Make<Late>("l2");
    EXPECT_EQ(NamesOf(scene.FindObjectsOfType<Named>()), (Names{"e2", "e3", "l2"}));
}

TEST_F(ComponentIndexTest, FramePassesReachInheritedCallbacksInCreationOrder) {
    Make<Late>("l1");
    scene.CreateObject("Quiet").AddComponent<Quiet>();
    Make<Fixed>("f1");
    Make<Early>("e1");
    Make<Secret>("s1");
    Make<Named>("n1");
    engine.GetTime().SetTargetFrameRate(50); // one fixed step a frame
    engine.Frame();
    // f1 was made third but comes first because the fixed pass precedes the Update pass. The
    // others keep creation order across four exact types, and Quiet, which overrides nothing,
    // leaves no entry.
    EXPECT_EQ(*events, (Events{"f1.FixedUpdate", "l1.Update", "e1.Update", "s1.SecretUpdate", "n1.Update"}));
}

} // namespace
