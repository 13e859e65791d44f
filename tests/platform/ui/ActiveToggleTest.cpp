// Tests of ActiveToggle: buttons that open, close and flip a panel, a panel under a hidden parent, and
// toggles whose target is missing or gone.
#include "platform/ui/ActiveToggle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/ui/Button.h"
#include "support/SceneText.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;

namespace {

// Three buttons share the toggle on Menu; the panel sits under Group so a test can hide its parent.
std::string MenuScene(bool panelActive) {
    // The panel's flag is spliced in as a bare JSON true or false, so one text serves both start
    // states. The three buttons differ only in the method they name; their target is the component
    // on Menu, not the panel itself.
    return std::string(R"({"objects": [
        {"name": "Menu", "components": [{"type": "ActiveToggle", "fields": {"target": "/Group/Panel"}}]},
        {"name": "Group", "children": [{"name": "Panel", "active": )") +
           (panelActive ? "true" : "false") + R"(}]},
        {"name": "Open", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "/Menu#ActiveToggle", "method": "Show"}]}}]},
        {"name": "Close", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "/Menu#ActiveToggle", "method": "Hide"}]}}]},
        {"name": "Flip", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "/Menu#ActiveToggle", "method": "Toggle"}]}}]}]})";
}

class ActiveToggleTest : public ::testing::Test {
public:
    Engine engine;

    // Runs once, before the first test of the suite. The scene texts name ActiveToggle and Button,
    // so these types have to be registered before a Build.
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "menu.json", text); }
    // A wrong path throws, which fails the test with the path in the message instead of going on
    // with a null pointer. The reference belongs to the scene of the latest Build, so look objects
    // up again after a rebuild.
    GameObject& Find(const std::string& path) {
        GameObject* object = engine.ActiveScene().FindPath(path);
        if (object == nullptr) {
            throw std::logic_error("the fixture has no " + path);
        }
        return *object;
    }
    void Click(const std::string& button) { Find("/" + button).GetComponent<platform::Button>()->Click(); }
};

TEST_F(ActiveToggleTest, ButtonsShowHideAndFlipThePanel) {
    struct Case {
        std::string description;
        bool panelActive = false;
        std::vector<std::string> clicks;
        // Pairs with clicks by index, so both lists need the same length: entry i is the panel's
        // own flag after click i.
        std::vector<bool> shownAfterEach;
    };
    const std::vector<Case> cases = {
        {.description = "flip opens a hidden panel and closes it again",
         .clicks = {"Flip", "Flip", "Flip"},
         .shownAfterEach = {true, false, true}},
        {.description = "flip closes a shown panel",
         .panelActive = true,
         .clicks = {"Flip"},
         .shownAfterEach = {false}},
        {.description = "show twice stays shown", .clicks = {"Open", "Open"}, .shownAfterEach = {true, true}},
        {.description = "hide twice stays hidden",
         .panelActive = true,
         .clicks = {"Close", "Close"},
         .shownAfterEach = {false, false}},
        {.description = "open, flip, open",
         .clicks = {"Open", "Flip", "Open"},
         .shownAfterEach = {true, false, true}},
        {.description = "close, flip, close",
         .panelActive = true,
         .clicks = {"Close", "Flip", "Close"},
         .shownAfterEach = {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        Build(MenuScene(c.panelActive));
        // The start state is checked first because a flip's result depends on it: from a shown
        // panel one flip must give false, from a hidden one true.
        ASSERT_EQ(Find("/Group/Panel").ActiveSelf(), c.panelActive);
        for (std::size_t i = 0; i < c.clicks.size(); ++i) {
            Click(c.clicks[i]);
            EXPECT_EQ(Find("/Group/Panel").ActiveSelf(), c.shownAfterEach[i]) << "after click " << i;
        }
    }
}

TEST_F(ActiveToggleTest, FlippingUnderAHiddenParentFlipsThePanelsOwnFlag) {
    Build(MenuScene(false));
    Find("/Group").SetActive(false);
    // The panel's own flag starts false, so this flip sets it to true while Group stays off. A
    // toggle that decided by the hierarchy state, still false after that, would set true again on
    // the second flip, where false is expected.
    Click("Flip");
    EXPECT_TRUE(Find("/Group/Panel").ActiveSelf()) << "its own flag goes on although its parent hides it";
    EXPECT_FALSE(Find("/Group/Panel").ActiveInHierarchy());
    Click("Flip");
    EXPECT_FALSE(Find("/Group/Panel").ActiveSelf()) << "not decided by the parent's hidden state";
}

TEST_F(ActiveToggleTest, AToggleWithNoTargetOrAGoneOneChangesNothing) {
    // The component is written without fields, so its target stays unset.
    Build(R"({"objects": [{"name": "Menu", "components": [{"type": "ActiveToggle"}]}]})");
    auto& toggle = *Find("/Menu").GetComponent<platform::ActiveToggle>();
    toggle.Toggle();
    toggle.Hide();
    EXPECT_TRUE(Find("/Menu").ActiveSelf()) << "with no target the toggle's own object is left alone";

    Build(MenuScene(true));
    Find("/Group/Panel").Destroy();
    // The frame lets the destruction take effect; the assertion after it confirms that the path
    // finds nothing before the toggle is tried.
    engine.Frame();
    ASSERT_EQ(engine.ActiveScene().FindPath("/Group/Panel"), nullptr);
    // Looked up in the second scene, since the reference above came from the first one.
    auto& bound = *Find("/Menu").GetComponent<platform::ActiveToggle>();
    bound.Toggle();
    bound.Hide();
    bound.Show();
    EXPECT_TRUE(Find("/Menu").ActiveSelf());
    EXPECT_TRUE(Find("/Group").ActiveSelf()) << "nothing else is shown or hidden in the gone panel's place";
}

} // namespace
