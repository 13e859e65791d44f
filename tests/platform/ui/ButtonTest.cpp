// Tests of Button: clicks bound in scene files, the states in which a click does nothing, warnings for
// bindings that can not run, the loader's checks of bindings, and bindings in cloned templates.
#include "platform/ui/Button.h"
#include "platform/core/Lifecycle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "support/SceneText.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Button;
using platform::Engine;
using platform::GameObject;
using platform::Handle;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Writes every call it gets, with its object's name, into one list shared by all recorders.
class Recorder : public platform::Component {
public:
    // Being static, the list outlives scenes and tests, so it has to be cleared before a test
    // counts on its content. One list for all recorders also keeps the order of calls across
    // different objects.
    static inline std::vector<std::string> calls;

    void Ping() { calls.push_back(GetGameObject().Name() + ".Ping()"); }
    void Pick(int index) { calls.push_back(GetGameObject().Name() + ".Pick(" + std::to_string(index) + ")"); }
    // Throws so that a test can see what a failing binding does to the bindings after it and to
    // the log.
    void Boom() { throw std::runtime_error("boom"); }
    // Whether the engine runs the call as this component's work (delayed calls it makes belong to it).
    void Running() {
        // Compares by address, so "(me)" means this very recorder is marked as running, not just
        // some component of the same type.
        calls.push_back(GetGameObject().Name() +
                        (platform::Lifecycle::Running() == this ? ".Running(me)" : ".Running(other)"));
    }

    // Gives the methods the names that bindings look them up by. The loader lists them in this
    // order in its messages, so adding, renaming or reordering one changes the text expected in
    // the loader test.
    static void Describe(platform::TypeBuilder<Recorder>& type) {
        type.Method<&Recorder::Ping>("Ping")
            .Method<&Recorder::Pick>("Pick")
            .Method<&Recorder::Boom>("Boom")
            .Method<&Recorder::Running>("Running");
    }
};

// The shop's UI in small: two recorders and a Next button under a canvas; `onClick` is the button's
// bindings as the file writes them.
std::string SceneWithClicks(const std::string& onClick) {
    // The argument goes in unquoted and has to be a complete JSON value, normally an array. The
    // loader test also passes an object here to provoke a fault. The button ends up at
    // /Canvas/Next, the path used in lookups and in expected messages.
    return R"({"objects": [
        {"name": "UI", "components": [{"type": "ButtonTestRecorder"}]},
        {"name": "Stage", "components": [{"type": "ButtonTestRecorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Next", "components": [{"type": "RectTransform"},
                {"type": "Button", "fields": {"onClick": )" +
           onClick + R"(}}]}]}]})";
}

// The four bindings alternate between the two recorders, so running them grouped by target would
// give another order than the file's. The last one names Pick without an argument, and the third
// shows that a negative number arrives unchanged.
const std::string kThreeClicks = R"([
    {"target": "/UI#ButtonTestRecorder", "method": "Ping"},
    {"target": "/Stage#ButtonTestRecorder", "method": "Pick", "argument": 2},
    {"target": "/UI#ButtonTestRecorder", "method": "Pick", "argument": -1},
    {"target": "/Stage#ButtonTestRecorder", "method": "Pick"}])";

class ButtonTest : public ::testing::Test {
public:
    Engine engine;

    // Both registrations have to come before the first scene is built. The name given to Recorder
    // here, not the C++ class name, is what scene files write after the # and what log and fault
    // messages show.
    static void SetUpTestSuite() {
        platform::RegisterEngineTypes();
        platform::RegisterType<Recorder>("ButtonTestRecorder");
    }
    // Drops what an earlier test recorded, because the list is shared by the whole suite.
    void SetUp() override { Recorder::calls.clear(); }

    void Build(const std::string& text) { testing_support::LoadSceneText(engine, "fixture.json", text); }
    // The message of the fault the text holds, or "" when it builds.
    std::string FaultOf(const std::string& text) {
        return testing_support::SceneFaultOf(engine, "fixture.json", text);
    }
    GameObject& Find(const std::string& path) {
        GameObject* object = engine.ActiveScene().FindPath(path);
        if (object == nullptr) {
            throw std::logic_error("the fixture has no " + path);
        }
        return *object;
    }
    // Searches the active scene on each call, so it gives the current button even after a test has
    // built a new scene.
    Button& NextButton() { return *Find("/Canvas/Next").GetComponent<Button>(); }
};

TEST_F(ButtonTest, AClickCallsEveryBoundMethodInBindingOrderWithItsArgument) {
    Build(SceneWithClicks(kThreeClicks));
    NextButton().Click();
    EXPECT_EQ(Recorder::calls,
              (std::vector<std::string>{"UI.Ping()", "Stage.Pick(2)", "UI.Pick(-1)", "Stage.Pick(0)"}))
        << "a number method bound without a number gets 0";

    NextButton().Click();
    // The list is not cleared between the clicks, so four calls from the first and four from the
    // second make 8.
    EXPECT_EQ(Recorder::calls.size(), 8u) << "every click runs the whole list again";
}

TEST_F(ButtonTest, EachCallRunsAsWorkOfItsTargetAndAThrowingOneDoesNotStopTheRest) {
    // The throwing call sits between two good ones: the first shows which component is marked as
    // running, the last shows that the list goes on after the exception.
    Build(SceneWithClicks(R"([
        {"target": "/Stage#ButtonTestRecorder", "method": "Running"},
        {"target": "/UI#ButtonTestRecorder", "method": "Boom"},
        {"target": "/UI#ButtonTestRecorder", "method": "Ping"}])"));
    LogCapture log;
    NextButton().Click();
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Stage.Running(me)", "UI.Ping()"}));
    // The exception ends up as an error in the log, made of the type's registered name, the method
    // and the text of what().
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ButtonTestRecorder.Boom: boom"));
    EXPECT_EQ(platform::Lifecycle::Running(), nullptr) << "nothing is left marked as running";
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableActiveAndEnabledDoesNothing) {
    struct Case {
        const char* name;
        // With false it puts the button into the state under test, with true it takes it out
        // again. It gets the fixture rather than a button because some cases switch an object and
        // not the component.
        std::function<void(ButtonTest&, bool)> set;
    };
    const std::vector<Case> cases = {
        {.name = "not interactable", .set = [](ButtonTest& t, bool on) { t.NextButton().interactable = on; }},
        {.name = "object inactive",
         .set = [](ButtonTest& t, bool on) { t.Find("/Canvas/Next").SetActive(on); }},
        {.name = "parent inactive", .set = [](ButtonTest& t, bool on) { t.Find("/Canvas").SetActive(on); }},
        {.name = "component disabled", .set = [](ButtonTest& t, bool on) { t.NextButton().SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(SceneWithClicks(R"([{"target": "/UI#ButtonTestRecorder", "method": "Ping"}])"));
        // The pass before left one "UI.Ping()" in the static list, and SetUp does not run between
        // the cases of one test.
        Recorder::calls.clear();
        // Held across both halves, so the second click goes to the very component that ignored the
        // first. In the case of the inactive parent, the button's own object keeps its flag and
        // only Canvas is switched off.
        Button& button = NextButton();
        c.set(*this, false);
        button.Click();
        EXPECT_TRUE(Recorder::calls.empty());

        c.set(*this, true);
        button.Click();
        EXPECT_EQ(Recorder::calls, std::vector<std::string>{"UI.Ping()"}) << "the same button works again";
    }
}

TEST_F(ButtonTest, AMissingMethodWarnsOnceNamingObjectTypeAndMethodAndTheRestRuns) {
    Build(SceneWithClicks(R"([{"target": "/UI#ButtonTestRecorder", "method": "Ping"}])"));
    Button& button = NextButton();
    // Bound by code: the loader does not let a file name a method the target lacks.
    Recorder* stage = Find("/Stage").GetComponent<Recorder>();
    // Put in front, so the bad binding has index 0, as the warning says, and the good one moves to
    // index 1. That Ping still runs shows that the missing method does not end the click. The
    // nullopt means that no argument was given.
    button.onClick.insert(button.onClick.begin(), {Handle<platform::Component>(stage), "Pong", std::nullopt});

    LogCapture log;
    button.Click();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "Button on /Canvas/Next: onClick[0]: ButtonTestRecorder on /Stage has no method 'Pong'"));
    EXPECT_EQ(Recorder::calls, std::vector<std::string>{"UI.Ping()"});
}

TEST_F(ButtonTest, ADestroyedTargetWarnsAndTheOtherBindingsStillRun) {
    Build(SceneWithClicks(R"([
        {"target": "/Stage#ButtonTestRecorder", "method": "Ping"},
        {"target": "/UI#ButtonTestRecorder", "method": "Ping"}])"));
    Find("/Stage").Destroy();
    // The frame completes the destruction, so the click meets a binding whose target no longer
    // exists.
    engine.Frame();

    LogCapture log;
    NextButton().Click();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Button on /Canvas/Next: onClick[0]: the target is gone "
                                                "(destroyed or never set); 'Ping' not called"));
    EXPECT_EQ(Recorder::calls, std::vector<std::string>{"UI.Ping()"});

    // A component destroyed on a living object reads as gone in the same way.
    Find("/UI").GetComponent<Recorder>()->Destroy();
    engine.Frame();
    // Without this the first click's warning would be counted too, giving 3 instead of 2. The
    // recorded calls are left as they are: their count staying at 1 shows that the second click
    // reached no recorder.
    log.Clear();
    NextButton().Click();
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(Recorder::calls.size(), 1u);
}

TEST_F(ButtonTest, TheLoaderChecksEveryBindingAndNamesTheFaultInOneLine) {
    struct Case {
        std::string onClick;
        std::string message;
    };
    // The common start of the expected messages: file, object path, component and field. A case
    // adds the rest of the field's path, such as [0].method, then what was expected and what was
    // found.
    const std::string at = "fixture.json: object /Canvas/Next, component Button, field ";
    const std::string methods = "a method of ButtonTestRecorder (Ping, Pick, Boom, Running)";
    const std::string target = "a path to a component (\"/Path#Type\")";
    // The rows go from a bad method through bad arguments and targets to a wrong shape of a
    // binding or of the whole list. In the row with two entries the first is good, so the index 1
    // shows that the message points at the faulty entry and not just at the list.
    const std::vector<Case> cases = {
        {.onClick = R"([{"target": "/UI#ButtonTestRecorder", "method": "Pong"}])",
         .message = at + "onClick[0].method: expected " + methods + ", found the text 'Pong'"},
        {.onClick = R"([{"target": "/UI#ButtonTestRecorder"}])",
         .message = at + "onClick[0].method: expected " + methods + ", found none"},
        {.onClick = R"([{"target": "/UI#ButtonTestRecorder", "method": 4}])",
         .message = at + "onClick[0].method: expected a text, found the number 4"},
        {.onClick = R"([{"target": "/UI#ButtonTestRecorder", "method": "Ping", "argument": 3}])",
         .message =
             at + "onClick[0].argument: expected no argument (ButtonTestRecorder.Ping takes none), found the "
                  "number 3"},
        {.onClick = R"([{"target": "/UI#ButtonTestRecorder", "method": "Pick", "argument": "two"}])",
         .message = at + "onClick[0].argument: expected a number, found the text 'two'"},
        {.onClick = R"([{"target": "/UI", "method": "Ping"}])",
         .message = at + "onClick[0].target: expected " + target + ", found the text '/UI' (no #Type)"},
        {.onClick = R"([{"method": "Ping"}])",
         .message = at + "onClick[0].target: expected " + target + ", found none"},
        {.onClick = R"([{"target": null, "method": "Ping"}])",
         .message = at + "onClick[0].target: expected " + target + ", found null"},
        {.onClick = R"([{"target": "/Nowhere#ButtonTestRecorder", "method": "Ping"}])",
         .message = at + "onClick[0].target: expected " + target +
                    ", found the text '/Nowhere#ButtonTestRecorder' (no such object)"},
        {.onClick = R"([{"target": "/Canvas#ButtonTestRecorder", "method": "Ping"}])",
         .message = at + "onClick[0].target: expected " + target +
                    ", found the text '/Canvas#ButtonTestRecorder' (the object has no ButtonTestRecorder)"},
        {.onClick = R"([{"target": "/UI#ButtonTestRecorder", "method": "Ping", "arg": 1}])",
         .message = at + "onClick[0]: expected a field of a binding (target, method, argument), found 'arg'"},
        {.onClick = R"([{"target": "/UI#ButtonTestRecorder", "method": "Ping"}, "Ping"])",
         .message =
             at +
             "onClick[1]: expected a binding with target, method and an optional argument, found the text "
             "'Ping'"},
        {.onClick = R"({"target": "/UI#ButtonTestRecorder", "method": "Ping"})",
         .message = at + "onClick: expected an array, found an object"},
    };
    for (const Case& c : cases) {
        // The whole message is compared, so a change in the loader's wording has to be repeated
        // here.
        EXPECT_EQ(FaultOf(SceneWithClicks(c.onClick)), c.message);
    }
    // An empty list loads without a fault, which shows that the messages above come from the
    // bindings and not from the scene around them.
    EXPECT_EQ(FaultOf(SceneWithClicks("[]")), "") << "the same scene with a good list loads";
}

TEST_F(ButtonTest, AClonedButtonCallsTheCloneOfATargetInsideItsTemplate) {
    Build(R"({"objects": [{"name": "UI", "components": [{"type": "ButtonTestRecorder"}]}],
        "templates": [{"name": "Card", "components": [{"type": "ButtonTestRecorder"},
            {"type": "Button", "fields": {"onClick": [
                {"target": "template:/Card#ButtonTestRecorder", "method": "Ping"},
                {"target": "/UI#ButtonTestRecorder", "method": "Ping"}]}}]}]})");
    // The clone is named "Card(Clone)", which tells its recorder from the template's own: a
    // binding still tied to the template would record "Card.Ping()".
    GameObject& clone = engine.ActiveScene().Instantiate(*engine.ActiveScene().FindTemplate("Card"));
    clone.GetComponent<Button>()->Click();
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Card(Clone).Ping()", "UI.Ping()"}))
        << "a target inside the template follows the clone; one outside stays";
}

} // namespace
