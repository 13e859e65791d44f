// Tests of the developer mode switch: the hold that adds up across releases on game time, the login with
// the provisioned password (exact, case-sensitive, none provisioned), cancel and off, presses out of
// place, the shared event and its subscribers, the end of the mode with the scene, and the password
// kept out of the log.
#include "game/services/DeveloperOptions.h"
#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Secrets.h"
#include "platform/ui/InputField.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Secrets;
using TARSEL::DeveloperOptions;

namespace {

// A test's own password; a shipped one has 15 printable characters, as this one does.
const std::string kPassword = "Basted-Seam-07!";

// Quarter-second frames keep the sums of frame times exact, so 20 of them are exactly 5 s.
constexpr float kFrame = 0.25f;
constexpr int kFramesToOpen = 20;
// The centre of a 1080 by 1920 screen. The 200 by 200 press area in the scene is given no offset,
// so this point falls inside it.
constexpr glm::vec2 kSpot{540.0f, 960.0f};

// The hidden spot is a press area at the screen centre that sets IsDown; the panel and the off button
// start hidden, as the scene keeps them.
const std::string kScene = R"({"objects": [
    {"name": "Dev", "components": [{"type": "TARSEL.DeveloperOptions", "fields": {
        "_loginPanel": "/Canvas/LoginPanel", "_devModeOffButton": "/Canvas/OffButton",
        "_passwordInputField": "/Canvas/LoginPanel/Password#InputField"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Spot", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"},
            {"type": "PressArea", "fields": {
                "onPress": [{"target": "/Dev#TARSEL.DeveloperOptions", "method": "SetIsDown"}],
                "onRelease": [{"target": "/Dev#TARSEL.DeveloperOptions", "method": "SetIsDown"}]}}]},
        {"name": "LoginPanel", "active": false, "children": [
            {"name": "Password", "components": [{"type": "RectTransform"}, {"type": "InputField"}]}]},
        {"name": "OffButton", "active": false}]}]})";

// Subscribes while it lives and unsubscribes when destroyed, as code that reacts to the mode should.
class ModeListener : public platform::Component {
public:
    // Static so that a test can still read it after the listener has been destroyed. It therefore
    // carries over between tests, and SetUp clears it.
    static inline std::vector<bool> heard;

protected:
    void Awake() override {
        // The handler captures this, so the id has to be kept and given back in OnDestroy.
        // Otherwise the shared event would go on calling into a component that no longer exists.
        id_ = DeveloperOptions::SubscribeOnSwitchedDevMode([this](bool isOn) { Hear(isOn); });
    }
    void OnDestroy() override { DeveloperOptions::UnsubscribeOnSwitchedDevMode(id_); }

private:
    void Hear(bool isOn) { heard.push_back(isOn); }
    int id_ = -1;
};

// Each test loads kScene, drives the hidden spot with touches and frames, and calls the login,
// cancel and off handlers directly. The outcome is read from the component's fields, the two scene
// objects that are shown or hidden, and the events collected here. The mode event and the password
// are static, so they outlive a test: SetUp puts both in place and TearDown takes both away.
class DeveloperOptionsTest : public testing_support::SceneFixture {
protected:
    std::vector<bool> events;
    // The engine belongs to the base fixture, which is constructed first, so the reference can be
    // bound here.
    platform::Input& input = engine.GetInput();
    int subscription = -1;

    static void SetUpTestSuite() {
        RegisterGameTypes();
        // ModeListener is private to the tests, so RegisterGameTypes does not cover it and it is
        // registered here.
        platform::RegisterType<ModeListener>("DeveloperOptionsTestListener");
    }
    void SetUp() override {
        Secrets::SetDeveloperPassword(kPassword);
        ModeListener::heard.clear();
        // Subscribed before the scene loads, so that an event raised during a load would be heard
        // too.
        subscription =
            DeveloperOptions::SubscribeOnSwitchedDevMode([this](bool isOn) { events.push_back(isOn); });
        testing_support::LoadSceneText(engine, "dev.json", kScene);
    }
    void TearDown() override {
        // Has to happen while the fixture is still whole. The handler writes to events, which is
        // destroyed before the base class's engine, and a scene that ends with the mode on raises
        // the event.
        DeveloperOptions::UnsubscribeOnSwitchedDevMode(subscription);
        Secrets::SetDeveloperPassword(std::nullopt);
    }

    DeveloperOptions& Dev() { return Get<DeveloperOptions>("/Dev"); }
    bool PanelShown() { return At("/Canvas/LoginPanel").ActiveSelf(); }
    bool OffButtonShown() { return At("/Canvas/OffButton").ActiveSelf(); }
    platform::InputField& Field() { return Get<platform::InputField>("/Canvas/LoginPanel/Password"); }

    // Holds the spot with a finger for `frames` quarter-second frames (the press frame counts), then lifts
    // it.
    void Hold(int frames) {
        // The press is seen in the first frame of the loop, so that frame already counts: Hold(16)
        // adds 16 * 0.25 = 4 s. The release needs one more frame to arrive, and that frame adds
        // nothing to the timer.
        input.Press(kSpot);
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
        }
        input.Release(kSpot);
        engine.Frame(kFrame);
    }
    void OpenPanel() {
        Hold(kFramesToOpen);
        ASSERT_TRUE(PanelShown());
    }
    void TypeAndLogIn(const std::string& typed) {
        Field().Type(typed);
        Dev().OnLoginButtonClick();
    }
    void SwitchOn() {
        OpenPanel();
        TypeAndLogIn(kPassword);
        ASSERT_TRUE(Dev().IsDeveloperMode());
    }
};

TEST_F(DeveloperOptionsTest, HoldsAddUpAcrossReleasesUntilFiveSecondsOpenThePanel) {
    // 16 frames make 4 s. Three more after a new press give 4.75 s, and the fourth reaches 5 s, so
    // the time held before the release must have been kept.
    Hold(16);
    EXPECT_FLOAT_EQ(Dev()._timer, 4.0f) << "the release keeps the 4 s held";
    EXPECT_FALSE(Dev().IsDown);
    EXPECT_FALSE(PanelShown());

    input.Press(kSpot);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(kFrame);
    }
    EXPECT_FLOAT_EQ(Dev()._timer, 4.75f);
    EXPECT_FALSE(PanelShown());
    engine.Frame(kFrame);
    EXPECT_TRUE(PanelShown()) << "exactly 5 s opens it";
    EXPECT_TRUE(Dev()._isLogin);
    EXPECT_FALSE(Dev().IsDown) << "opening lets go of the spot";
    EXPECT_FLOAT_EQ(Dev()._timer, 0.0f);
    // The finger lifts after the panel has already let go of the spot, so this late release must
    // not disturb anything.
    input.Release(kSpot);
    engine.Frame(kFrame);
    EXPECT_TRUE(events.empty()) << "opening the panel is not switching the mode";
}

TEST_F(DeveloperOptionsTest, HoldingWhileThePanelIsOpenOrTheModeIsOnChangesNothing) {
    struct Case {
        const char* description;
        bool switchOn = false;
    };
    for (const Case& c :
         std::vector<Case>{{.description = "panel open"}, {.description = "mode on", .switchOn = true}}) {
        SCOPED_TRACE(c.description);
        testing_support::LoadSceneText(engine, "dev.json", kScene);
        events.clear();
        if (c.switchOn) {
            SwitchOn();
        } else {
            OpenPanel();
        }
        // Differs by case: empty with the panel open, and one true with the mode on. Comparing
        // with a copy lets both cases share the same check.
        const std::vector<bool> eventsBefore = events;
        // 60 frames are 15 s, three times what opening needs. The timer must stay at 0 throughout,
        // as _isLogin is true in both cases and blocks the hold.
        Hold(3 * kFramesToOpen);
        EXPECT_FLOAT_EQ(Dev()._timer, 0.0f);
        EXPECT_TRUE(Dev()._isLogin);
        EXPECT_EQ(PanelShown(), !c.switchOn);
        EXPECT_EQ(OffButtonShown(), c.switchOn);
        EXPECT_EQ(events, eventsBefore);
    }
}

TEST_F(DeveloperOptionsTest, APausedGameNeverOpensThePanel) {
    engine.GetTime().SetTimeScale(0.0f);
    // 200 frames would be 50 s at normal speed. At time scale 0 they add nothing, because the hold
    // counts scaled game time.
    Hold(10 * kFramesToOpen);
    EXPECT_FLOAT_EQ(Dev()._timer, 0.0f);
    EXPECT_FALSE(PanelShown());

    engine.GetTime().SetTimeScale(1.0f);
    // 19 frames are 4.75 s, one short of opening. Had any of the paused hold counted, the panel
    // would open here; the single frame further down completes the 5 s.
    Hold(kFramesToOpen - 1);
    EXPECT_FALSE(PanelShown()) << "nothing of the paused hold counted";
    Hold(1);
    EXPECT_TRUE(PanelShown());
}

TEST_F(DeveloperOptionsTest, OnlyTheExactPasswordSwitchesTheModeOn) {
    struct Case {
        const char* description;
        std::string typed{};
        bool switchesOn = false;
    };
    const std::vector<Case> cases = {
        {.description = "the password", .typed = kPassword, .switchesOn = true},
        {.description = "differing only in letter case", .typed = "basted-seam-07!"},
        {.description = "one letter in the other case", .typed = "Basted-seam-07!"},
        {.description = "the last character missing", .typed = "Basted-Seam-07"},
        {.description = "a trailing space", .typed = kPassword + " "},
        {.description = "nothing typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        testing_support::LoadSceneText(engine, "dev.json", kScene);
        // The fixture is shared by all cases, so events of an earlier case are dropped once the
        // fresh scene is in.
        events.clear();
        OpenPanel();
        // Created after the panel has opened and gone at the end of each case, so it holds just
        // the lines of this one login attempt.
        platform::LogCapture log;
        TypeAndLogIn(c.typed);
        EXPECT_EQ(Field().Text(), "") << "the field is emptied after every attempt";
        EXPECT_EQ(Dev().IsDeveloperMode(), c.switchesOn);
        EXPECT_EQ(events, c.switchesOn ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(PanelShown(), !c.switchesOn) << "a wrong password keeps the panel";
        EXPECT_EQ(OffButtonShown(), c.switchesOn);
        EXPECT_TRUE(Dev()._isLogin) << "the hold stays off on the panel and in the mode";
        for (const platform::LogLine& line : log.Lines()) {
            EXPECT_THAT(line.message, testing::Not(testing::HasSubstr(kPassword)));
            // Every string contains the empty one, so the check would fail on any log line in the
            // "nothing typed" case.
            if (!c.typed.empty()) {
                EXPECT_THAT(line.message, testing::Not(testing::HasSubstr(c.typed)));
            }
        }
    }
}

TEST_F(DeveloperOptionsTest, WithNoProvisionedPasswordEveryLoginFails) {
    // Withdrawn after SetUp has loaded the scene. The usual password must fail too, which shows
    // that the login does not rely on a copy taken at load time.
    Secrets::SetDeveloperPassword(std::nullopt);
    OpenPanel();
    // The empty entry matters most: a password that is absent must not count as equal to a field
    // left empty. The panel stays open between attempts, so one hold serves all three.
    for (const std::string& typed : {kPassword, std::string(), std::string("password")}) {
        TypeAndLogIn(typed);
        EXPECT_EQ(Field().Text(), "");
    }
    EXPECT_FALSE(Dev().IsDeveloperMode());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(OffButtonShown());
}

TEST_F(DeveloperOptionsTest, AfterCancelAFullNewHoldIsNeeded) {
    // These 8 frames leave 2 s on the timer, so the hold in OpenPanel opens the panel on its 12th
    // frame. The 8 frames left over fall while the panel is open and must not count towards the
    // next hold.
    Hold(8);
    OpenPanel();
    Field().Type("Bast");
    Dev().OnCancelButtonClick();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Dev()._isLogin);
    EXPECT_EQ(Field().Text(), "") << "a half-typed password does not wait in the closed panel";
    EXPECT_TRUE(events.empty());

    // 19 frames after the cancel are still one too few, so nothing held before it was carried
    // over.
    Hold(kFramesToOpen - 1);
    EXPECT_FALSE(PanelShown());
    Hold(1);
    EXPECT_TRUE(PanelShown());
}

TEST_F(DeveloperOptionsTest, TheOffButtonSwitchesTheModeOffAndTheHoldBack) {
    SwitchOn();
    Dev().SwitchOffDeveloperMode();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Dev().IsDeveloperMode());
    EXPECT_FALSE(OffButtonShown());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Dev()._isLogin);
    // A full hold opens the panel again, which shows that switching off also released the block on
    // the hold.
    OpenPanel();
}

TEST_F(DeveloperOptionsTest, PressesOutOfPlaceChangeNothing) {
    struct Case {
        const char* description;
        int state; // 0 idle, 1 panel open, 2 mode on
        // A pointer to member, so that one table can cover all three button handlers.
        void (DeveloperOptions::*press)();
    };
    const std::vector<Case> cases = {
        {.description = "off while idle", .state = 0, .press = &DeveloperOptions::SwitchOffDeveloperMode},
        {.description = "off while the panel is open",
         .state = 1,
         .press = &DeveloperOptions::SwitchOffDeveloperMode},
        {.description = "cancel while the mode is on",
         .state = 2,
         .press = &DeveloperOptions::OnCancelButtonClick},
        {.description = "login while the mode is on",
         .state = 2,
         .press = &DeveloperOptions::OnLoginButtonClick},
        {.description = "login while idle", .state = 0, .press = &DeveloperOptions::OnLoginButtonClick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        testing_support::LoadSceneText(engine, "dev.json", kScene);
        events.clear();
        if (c.state == 1) {
            OpenPanel();
        } else if (c.state == 2) {
            SwitchOn();
        }
        const std::vector<bool> eventsBefore = events;
        const bool isLogin = Dev()._isLogin;
        // The correct password is put in the field for each case, so a login out of place is
        // refused because of the state and not because of the text.
        Field().SetText(kPassword);
        (Dev().*c.press)();
        EXPECT_EQ(events, eventsBefore);
        EXPECT_EQ(Dev()._isLogin, isLogin);
        EXPECT_EQ(Dev().IsDeveloperMode(), c.state == 2);
        EXPECT_EQ(PanelShown(), c.state == 1);
        EXPECT_EQ(OffButtonShown(), c.state == 2);
    }
}

TEST_F(DeveloperOptionsTest, SubscribersHearTheSwitchUntilTheyUnsubscribe) {
    std::vector<bool> second;
    const int secondId =
        DeveloperOptions::SubscribeOnSwitchedDevMode([&second](bool isOn) { second.push_back(isOn); });
    SwitchOn();
    DeveloperOptions::UnsubscribeOnSwitchedDevMode(secondId);
    // Giving back the same id twice is allowed and must not remove anyone else: the fixture's own
    // handler still hears the false below. TearDown relies on this as well, since its id is
    // already gone after this test.
    DeveloperOptions::UnsubscribeOnSwitchedDevMode(secondId);
    Dev().SwitchOffDeveloperMode();
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(events, (std::vector<bool>{true, false}));

    // With nobody listening the switch still works.
    DeveloperOptions::UnsubscribeOnSwitchedDevMode(subscription);
    // Confirms that nobody is left on the shared event, neither from this test nor from an earlier
    // one, before the mode is switched with no listeners.
    ASSERT_TRUE(DeveloperOptions::OnSwitchedDevMode.empty());
    SwitchOn();
    EXPECT_TRUE(OffButtonShown());
    Dev().SwitchOffDeveloperMode();
    EXPECT_FALSE(OffButtonShown());
}

TEST_F(DeveloperOptionsTest, ASubscriberMayUnsubscribeAnotherWhileHearing) {
    std::vector<std::string> heard;
    int laterId = -1;
    const int firstId = DeveloperOptions::SubscribeOnSwitchedDevMode([&](bool) {
        heard.emplace_back("first");
        // laterId is captured by reference because the second handler does not exist yet when this
        // one is made. By the time the event is raised it holds the real id, and the removal
        // happens before the later handler's turn.
        DeveloperOptions::UnsubscribeOnSwitchedDevMode(laterId);
    });
    laterId = DeveloperOptions::SubscribeOnSwitchedDevMode([&](bool) { heard.emplace_back("later"); });
    SwitchOn();
    // The handler refers to local variables, so it must leave the shared event before the test
    // returns. The later one has already been removed.
    DeveloperOptions::UnsubscribeOnSwitchedDevMode(firstId);
    EXPECT_EQ(heard, std::vector<std::string>{"first"}) << "an unsubscribed handler is not called";
}

TEST_F(DeveloperOptionsTest, ADestroyedSubscriberHearsNoMore) {
    platform::GameObject& object = engine.ActiveScene().CreateObject("Listener");
    object.AddComponent<ModeListener>();
    SwitchOn();
    EXPECT_EQ(ModeListener::heard, std::vector<bool>{true});
    object.Destroy();
    // The frame stands between the destruction and the next switch; by then OnDestroy must have
    // given the subscription back.
    engine.Frame(kFrame);
    Dev().SwitchOffDeveloperMode();
    EXPECT_EQ(ModeListener::heard, std::vector<bool>{true});
    // The fixture's handler hears the false, so the event was raised and the listener's silence
    // comes from its having unsubscribed.
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(DeveloperOptionsTest, ASceneLoadEndsTheMode) {
    struct Case {
        const char* description;
        bool switchOn = false;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {.description = "with the mode on the subscribers hear it end",
         .switchOn = true,
         .expected = {true, false}},
        {.description = "with the mode off they hear nothing", .expected = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        testing_support::LoadSceneText(engine, "dev.json", kScene);
        events.clear();
        if (c.switchOn) {
            SwitchOn();
        }
        // Loading the same text again replaces the scene. With the mode on, the old one must raise
        // false as it ends, giving true then false; Dev() below finds the component of the new
        // scene.
        testing_support::LoadSceneText(engine, "dev.json", kScene);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(Dev().IsDeveloperMode());
        EXPECT_FALSE(OffButtonShown());
        EXPECT_FALSE(Dev()._isLogin);
    }
}

TEST_F(DeveloperOptionsTest, TheFieldShowsStarsWhateverTheSceneSays) {
    OpenPanel();
    // The scene's InputField sets nothing about how its text is shown, so the stars, one for each
    // character, cannot come from the scene text.
    Field().Type("abc");
    EXPECT_EQ(Field().DisplayText(), "***");
}

} // namespace

TEST_F(DeveloperOptionsTest, OpeningThePanelWithNoPasswordTellsHowToProvisionOne) {
    struct Case {
        const char* description;
        std::optional<std::string> password = std::nullopt;
        bool told = false;
    };
    const std::string hint = "Developer mode is locked: set the password somewhere.";
    Secrets::SetDeveloperPasswordHint(hint);
    for (const Case& c : std::vector<Case>{{.description = "none provisioned", .told = true},
                                           {.description = "provisioned", .password = kPassword}}) {
        SCOPED_TRACE(c.description);
        Secrets::SetDeveloperPassword(c.password);
        testing_support::LoadSceneText(engine, "dev.json", kScene);
        platform::LogCapture log;
        // 19 frames are 4.75 s, so the panel is still closed and the hint must not have been
        // logged. The next frame opens the panel, and with no password set that is when the hint
        // appears.
        Hold(kFramesToOpen - 1);
        EXPECT_FALSE(log.Contains(platform::LogLevel::Info, hint)) << "a player's touch near the spot";
        Hold(1);
        ASSERT_TRUE(PanelShown());
        EXPECT_EQ(log.Contains(platform::LogLevel::Info, hint), c.told);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    }
    // The hint is static and TearDown resets the password alone, so the test's text is replaced
    // here before other tests run.
    Secrets::SetDeveloperPasswordHint("");
}
