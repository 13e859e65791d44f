// Tests of WebBrowser: which addresses are opened, the one warning for a refused one, and who is told.
#include "platform/services/WebBrowser.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LogLevel;
using platform::WebBrowser;

namespace {

// Hears the addresses the engine opened and refused.
class Addresses final : public platform::EngineEvents {
public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;

    // Opened and refused addresses go to separate lists, so a test can also show that the other
    // list stayed empty.
    void OnWebAddressOpened(const std::string& url) override { opened.push_back(url); }
    void OnWebAddressRefused(std::string_view url) override { refused.emplace_back(url); }
};

// Gives the tests a running engine, a listener for its address events and a capture of the log.
// WebBrowser::Open is called directly, and its verdict is checked three ways: the returned flag,
// what the listener was told and which warnings were logged.
class WebBrowserTest : public ::testing::Test {
protected:
    platform::Engine engine;
    Addresses addresses;
    // Has to follow both the engine and the listener: members are destroyed in reverse order, so
    // the subscription ends while both still exist.
    platform::EventSubscription listening = engine.AddListener(addresses);
    // A shorthand for the listener's own list, not a copy; clearing it clears what the listener
    // holds.
    std::vector<std::string>& opened = addresses.opened;
    platform::LogCapture log;
};

// The scheme matches in either case, a single character after it is enough, and bytes above 0x7F
// pass. The address is handed on unchanged, without lowering its case or encoding it.
TEST_F(WebBrowserTest, WebAddressesAreOpenedAsGiven) {
    const std::vector<std::string> accepted = {
        "https://example.com/privacy",
        "http://example.com",
        "HTTPS://Example.com/Store?id=1&ref=menu",
        "HtTp://x",
        "https://example.com/caf\xC3\xA9",
    };
    for (const std::string& url : accepted) {
        opened.clear();
        EXPECT_TRUE(WebBrowser::Open(url)) << url;
        EXPECT_EQ(opened, std::vector<std::string>{url}) << url;
    }
    EXPECT_TRUE(addresses.refused.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Refusals cover other schemes, a missing or malformed one, nothing after the slashes, and spaces
// or control characters.
TEST_F(WebBrowserTest, AnythingElseIsRefusedWithOneWarningNamingIt) {
    struct Case {
        std::string url;
        // How the address appears in the warning.
        std::string shown{};
    };
    // Control characters appear in the warning as a backslash, x and two capital hex digits, so a
    // tab becomes \x09; a space is refused but shown as it is. The last row gives its length, 20 +
    // 2 = 22, because the string would otherwise end at the NUL.
    const std::vector<Case> refused = {
        {.url = ""},
        {.url = "ftp://example.com", .shown = "ftp://example.com"},
        {.url = "file:///etc/passwd", .shown = "file:///etc/passwd"},
        {.url = "javascript:alert(1)", .shown = "javascript:alert(1)"},
        {.url = "example.com", .shown = "example.com"},
        {.url = "https:/example.com", .shown = "https:/example.com"},
        {.url = "https://", .shown = "https://"},
        {.url = "http://", .shown = "http://"},
        {.url = " https://example.com", .shown = " https://example.com"},
        {.url = "https://example.com/a b", .shown = "https://example.com/a b"},
        {.url = "https://example.com/\tx", .shown = "https://example.com/\\x09x"},
        {.url = "https://example.com/\n[Info] forged", .shown = "https://example.com/\\x0A[Info] forged"},
        {.url = "https://example.com/\x7F", .shown = "https://example.com/\\x7F"},
        {.url = std::string("https://example.com/\0x", 22), .shown = "https://example.com/\\x00x"},
    };
    for (const Case& c : refused) {
        log.Clear();
        addresses.refused.clear();
        EXPECT_FALSE(WebBrowser::Open(c.url)) << c.shown;
        // Listeners get the raw address, control characters included; only the log line is
        // escaped.
        EXPECT_EQ(addresses.refused, std::vector<std::string>{c.url}) << "told as given: " << c.shown;
        ASSERT_EQ(log.Lines().size(), 1u) << c.shown;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        // The apostrophes are part of the search, so a leading space or an empty address has to
        // show up between them.
        EXPECT_NE(log.Lines()[0].message.find("'" + c.shown + "'"), std::string::npos)
            << log.Lines()[0].message;
        // An address holding a newline must not be able to start a log line of its own.
        EXPECT_EQ(log.Lines()[0].message.find('\n'), std::string::npos) << "one line, whatever it holds";
    }
    EXPECT_TRUE(opened.empty());
}

// A plain TEST, with no fixture and therefore no engine: the verdict and the warning must not
// depend on a listener being there. The single warning belongs to the refused address.
TEST(WebBrowserWithoutEngineTest, AnAddressIsStillJudgedWithNobodyToTell) {
    platform::LogCapture log;
    EXPECT_TRUE(WebBrowser::Open("https://example.com/more"));
    EXPECT_FALSE(WebBrowser::Open("ftp://example.com"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace
