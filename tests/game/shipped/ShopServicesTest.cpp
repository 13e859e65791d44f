// The shipped shop's services played as a player would: the settings menu opened from its corner button,
// its switches and links tapped, the hidden developer spot held and the login panel used, all through
// pointer input at screen positions, none of it starting the game; and the analytics the scene sends as it
// starts.
#include "game/core/GameKeys.h"
#include "game/services/AudioManager.h"
#include "game/services/DeveloperOptions.h"
#include "game/services/GameSettings.h"
#include "game/shipped/ShopSceneSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Haptics.h"
#include "platform/data/Resources.h"
#include "platform/services/Secrets.h"
#include "platform/services/WebBrowser.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "support/SdkEventCapture.h"
#include "support/SharedStore.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::AudioListener;
using platform::Haptics;
using TARSEL::GameSettings;

const std::string kMenu = "/UI/SettingsMenu";
const std::string kMenuButton = kMenu + "/Button";
const std::string kPanel = kMenu + "/Panel";
const std::string kWindow = kPanel + "/Window";
const std::string kDev = "/UI/DeveloperMode";
const std::string kSpot = kDev + "/HiddenSpot";
const std::string kLogin = kDev + "/LoginPanel";
const std::string kOff = kDev + "/OffButton";
const std::string kMainPage = "/UI/MainPage";
const std::string kInGame = "/UI/InGame";

// A test's own password of the shipped length (15 printable characters).
const std::string kPassword = "Hem-Line_Dev#42";
constexpr double kHold = 5.0;
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;

class ShopServicesTest : public testing_support::ShippedShopFixture {
protected:
    // Declared after the fixture's engine, so it goes first and the stand-ins start each test afresh.
    testing_support::SdkEventCapture events;
    std::vector<std::string> observed;
    std::string previousRoot = platform::Resources::Root();

    void SetUp() override {
        // The shipped settings asset, as the game finds it at start-up; and no browser to open for real.
        platform::Resources::SetRoot(std::string(HEMLINE_ASSETS_DIR) + "/resources");
        GameSettings::ResetForTests();
        listener.onUrl = [this](const std::string& url) { observed.push_back(url); };
        platform::Secrets::SetDeveloperPassword(std::nullopt);
    }
    void TearDown() override {
        platform::Secrets::SetDeveloperPassword(std::nullopt);
        GameSettings::ResetForTests();
        platform::Resources::SetRoot(previousRoot);
    }

    // The shop as a first launch finds it, after its first frame.
    void Start() {
        LoadShop();
        engine.Frame(kFrame);
    }
    // "on" or "off" from the switch's pictures, else what is wrong with them.
    std::string Shows(const std::string& path) {
        const bool on = Shown(path + "/On");
        const bool off = Shown(path + "/Off");
        return on == off ? (on ? "both" : "neither") : (on ? "on" : "off");
    }
    // Neither the tap-to-start button nor anything else has started the game.
    void ExpectNotStarted(const std::string& after) {
        EXPECT_TRUE(Shown(kMainPage)) << "the main page went away after " << after;
        EXPECT_FALSE(Shown(kInGame)) << "the game started after " << after;
    }
    platform::InputField& PasswordField() { return Get<platform::InputField>(kLogin + "/Window/Password"); }
    // Presses the hidden spot and keeps it held until the login panel shows; the seconds it took, if it did.
    std::optional<double> HoldSpotUntilPanel(double limit) {
        const glm::vec2 spot = CenterOf(kSpot);
        platform::Input::Main().Press(spot);
        const std::optional<double> took = SecondsUntil([this] { return Shown(kLogin); }, limit);
        platform::Input::Main().Release(spot);
        engine.Frame(kFrame);
        return took;
    }
};

TEST_F(ShopServicesTest, TheSceneStartReportsOneGameStartAndTheStoredLevelWithItsAttempts) {
    auto store = std::make_unique<platform::MemoryKeyValueStore>();
    GameKeys::kLevelCounter.Write(*store, 7);
    GameKeys::kAttempts.Write(*store, 3);
    LoadShop(std::move(store));
    engine.Frame(kFrame);
    engine.Frame(kFrame);

    EXPECT_EQ(events.Count("game_start"), 1);
    const std::vector<nlohmann::json> starts = events.RecordsOf("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (nlohmann::json{{"level", 7}, {"attempt", 3}})) << "nothing but the two numbers";
    EXPECT_EQ(events.Count("attribution_start"), 1);
    EXPECT_EQ(events.RecordsOf("attribution_start")[0].value("tokenGiven", false), true);
    // The bridge is the scene's first object, so the level start already had it to go through.
    EXPECT_EQ(engine.ActiveScene().RootObjects().front()->Name(), "Analytics");
    EXPECT_EQ(events.Text().find("placeholder-not-a-real-token"), std::string::npos);
    for (const platform::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.message.find("placeholder-not-a-real-token"), std::string::npos) << line.message;
    }
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShopServicesTest, TheCornerButtonOpensTheMenuWhoseSwitchesAndLinksWorkWithoutStartingTheGame) {
    Start();
    // Distinct addresses, so each link shows which one it opened; the asset is read at each tap.
    GameSettings& asset = *GameSettings::Instance();
    asset.url_Android_PrivacyPolicy = "https://example.com/hemline/privacy";
    asset.url_Android = "https://example.com/hemline/store";
    asset.url_Android_MoreGames = "https://example.com/hemline/more";

    const platform::Rect button = Get<platform::RectTransform>(kMenuButton).ScreenRect();
    EXPECT_GE(button.min.x, 0.0f);
    EXPECT_LE(button.Max().y, kScreenHeight);
    EXPECT_LT(button.Max().x, kScreenWidth / 4.0f) << "in the top-left corner";
    EXPECT_GT(button.min.y, kScreenHeight * 3.0f / 4.0f) << "in the top-left corner";
    ASSERT_FALSE(Shown(kPanel));

    TapOn(kMenuButton);
    ASSERT_TRUE(Shown(kPanel));
    ExpectNotStarted("opening the menu");
    EXPECT_FALSE(AudioListener::Paused()) << "a first launch has the sound on";
    EXPECT_TRUE(Haptics::Enabled()) << "and vibration on";
    EXPECT_EQ(Shows(kWindow + "/Sound"), "on");
    EXPECT_EQ(Shows(kWindow + "/Vibration"), "on");

    // Each tap turns its own switch over in the audio manager's stored switches.
    struct Step {
        std::string control;
        bool music = true;
        bool vibration = true;
    };
    for (const Step& step : std::vector<Step>{{.control = "/Sound", .music = false},
                                              {.control = "/Vibration", .music = false, .vibration = false},
                                              {.control = "/Sound", .vibration = false},
                                              {.control = "/Vibration"}}) {
        SCOPED_TRACE(step.control);
        TapOn(kWindow + step.control);
        EXPECT_EQ(AudioListener::Paused(), !step.music);
        EXPECT_EQ(Haptics::Enabled(), step.vibration);
        EXPECT_EQ(GameKeys::kIsPlayMusic.Read(Store()), step.music);
        EXPECT_EQ(GameKeys::kIsVibration.Read(Store()), step.vibration);
        EXPECT_EQ(Shows(kWindow + "/Sound"), step.music ? "on" : "off");
        EXPECT_EQ(Shows(kWindow + "/Vibration"), step.vibration ? "on" : "off");
    }

    struct Link {
        std::string control;
        std::string address;
    };
    const std::vector<Link> links = {
        {.control = "/PrivacyPolicy", .address = "https://example.com/hemline/privacy"},
        {.control = "/RateUs", .address = "https://example.com/hemline/store"},
        {.control = "/MoreGames", .address = "https://example.com/hemline/more"}};
    for (const Link& link : links) {
        observed.clear();
        TapOn(kWindow + link.control);
        EXPECT_EQ(observed, std::vector<std::string>{link.address}) << link.control;
    }
    ExpectNotStarted("the switches and links");

    // The window's empty space keeps the menu open; the dim backdrop, even right over the tap-to-start
    // button, closes it and nothing else.
    const platform::Rect window = Get<platform::RectTransform>(kWindow).ScreenRect();
    TapAt({window.Center().x, window.min.y + 20.0f});
    EXPECT_TRUE(Shown(kPanel));
    const glm::vec2 tapToStart = CenterOf(kMainPage + "/TapToStart");
    ASSERT_FALSE(window.Contains(tapToStart)) << "the tap-to-start button lies beside the window";
    TapAt(tapToStart);
    EXPECT_FALSE(Shown(kPanel));
    ExpectNotStarted("closing the menu");

    // The corner button opens and closes it in turn, and the tap-to-start button still starts the game.
    TapOn(kMenuButton);
    EXPECT_TRUE(Shown(kPanel));
    TapOn(kMenuButton);
    EXPECT_FALSE(Shown(kPanel));
    TapAt(tapToStart);
    EXPECT_FALSE(Shown(kMainPage));
    EXPECT_TRUE(Shown(kInGame));
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShopServicesTest, SoundAndVibrationTurnedOffInTheMenuStayOffInTheNextRunUntilTurnedOnAgain) {
    // The first run, on an engine of its own over the disk: the player turns both switches off and quits.
    const auto disk = std::make_shared<testing_support::SharedStore::Values>();
    {
        platform::Engine firstRun(7);
        LoadShopOn(firstRun, std::make_unique<testing_support::SharedStore>(disk));
        firstRun.Frame(kFrame);
        for (const std::string& control : {kMenuButton, kWindow + "/Sound", kWindow + "/Vibration"}) {
            const glm::vec2 at = firstRun.ActiveScene()
                                     .FindPath(control)
                                     ->GetComponent<platform::RectTransform>()
                                     ->ScreenRect()
                                     .Center();
            platform::Input::Main().Press(at);
            firstRun.Frame(kFrame);
            platform::Input::Main().Release(at);
            firstRun.Frame(kFrame);
        }
        ASSERT_TRUE(AudioListener::Paused()) << "the first run's taps missed the sound switch";
        ASSERT_FALSE(Haptics::Enabled()) << "the first run's taps missed the vibration switch";
    }

    // The next run starts a new engine (audio playing, haptics on) over the same disk.
    int pulses = 0;
    listener.onHaptic = [&pulses](platform::HapticType) { ++pulses; };
    LoadShop(std::make_unique<testing_support::SharedStore>(disk));
    engine.Frame(kFrame);
    EXPECT_TRUE(AudioListener::Paused()) << "the music plays again after a restart";
    EXPECT_FALSE(Haptics::Enabled());
    AudioManager::Require().OnVibrate(platform::HapticType::Selection);
    EXPECT_EQ(pulses, 0) << "a haptic reached the player with vibration off";
    TapOn(kMenuButton);
    EXPECT_EQ(Shows(kWindow + "/Sound"), "off");
    EXPECT_EQ(Shows(kWindow + "/Vibration"), "off");

    TapOn(kWindow + "/Sound");
    TapOn(kWindow + "/Vibration");
    EXPECT_FALSE(AudioListener::Paused());
    AudioManager::Require().OnVibrate(platform::HapticType::Selection);
    EXPECT_EQ(pulses, 1);
    EXPECT_TRUE(GameKeys::kIsPlayMusic.Read(Store()));
    EXPECT_TRUE(GameKeys::kIsVibration.Read(Store()));
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShopServicesTest, HoldingTheHiddenSpotForFiveSecondsOpensTheLoginWhoseRightPasswordShowsTheOffButton) {
    platform::Secrets::SetDeveloperPassword(kPassword);
    Start();
    EXPECT_FALSE(Shown(kLogin));
    EXPECT_FALSE(Shown(kOff));
    for (const platform::Image* image : At(kSpot).GetComponents<platform::Image>()) {
        EXPECT_EQ(image->color.a, 0.0f) << "the spot is hidden";
    }
    const platform::Rect spot = Get<platform::RectTransform>(kSpot).ScreenRect();
    const platform::Rect money = Get<platform::RectTransform>("/UI/Money").ScreenRect();
    EXPECT_GT(spot.min.y, kScreenHeight * 3.0f / 4.0f) << "at the top, beside the money";
    EXPECT_LE(spot.Max().x, money.min.x) << "beside the money, not over it";

    const std::optional<double> took = HoldSpotUntilPanel(kHold + 1.0);
    ASSERT_TRUE(took.has_value()) << "the login panel never came";
    EXPECT_NEAR(*took, kHold, 2.0 * kFrame);
    ExpectNotStarted("the hold");

    PasswordField().Type(kPassword);
    TapOn(kLogin + "/Window/Login");
    EXPECT_FALSE(Shown(kLogin));
    EXPECT_TRUE(Shown(kOff));
    EXPECT_TRUE(Get<TARSEL::DeveloperOptions>(kDev).IsDeveloperMode());
    EXPECT_EQ(PasswordField().Text(), "");

    TapOn(kOff);
    EXPECT_FALSE(Shown(kOff));
    EXPECT_FALSE(Get<TARSEL::DeveloperOptions>(kDev).IsDeveloperMode());
    ExpectNotStarted("the login and the off button");
    for (const platform::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.message.find(kPassword), std::string::npos) << "the password reached the log";
    }
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShopServicesTest, WithNoPasswordProvisionedTheLoginFailsAndCancelClosesThePanel) {
    Start();
    ASSERT_TRUE(HoldSpotUntilPanel(kHold + 1.0).has_value());
    for (const std::string& typed : {kPassword, std::string()}) {
        PasswordField().Type(typed);
        TapOn(kLogin + "/Window/Login");
        EXPECT_TRUE(Shown(kLogin)) << "after " << typed.size() << " characters typed";
        EXPECT_FALSE(Shown(kOff));
        EXPECT_EQ(PasswordField().Text(), "");
    }
    TapOn(kLogin + "/Window/Cancel");
    EXPECT_FALSE(Shown(kLogin));
    EXPECT_FALSE(Shown(kOff));
    ExpectNotStarted("the failed login and cancel");
    EXPECT_EQ(Problems(), "");
}

} // namespace
