// Tests of WebBrowser: which addresses are opened, the one warning for a refused one, and who is told.
#include "platform/services/WebBrowser.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LogLevel;
using platform::WebBrowser;

namespace {

class WebBrowserTest : public ::testing::Test {
protected:
    std::vector<std::string> opened;
    std::vector<std::string> observed;
    platform::LogCapture log;

    void SetUp() override {
        WebBrowser::SetOpener([this](const std::string& url) { opened.push_back(url); });
        WebBrowser::SetObserver([this](const std::string& url) { observed.push_back(url); });
    }
    void TearDown() override {
        WebBrowser::SetOpener(nullptr);
        WebBrowser::SetObserver(nullptr);
    }
};

TEST_F(WebBrowserTest, WebAddressesAreOpenedAndObservedAsGiven) {
    const std::vector<std::string> accepted = {
        "https://example.com/privacy",
        "http://example.com",
        "HTTPS://Example.com/Store?id=1&ref=menu",
        "HtTp://x",
        "https://example.com/caf\xC3\xA9",
    };
    for (const std::string& url : accepted) {
        opened.clear();
        observed.clear();
        EXPECT_TRUE(WebBrowser::Open(url)) << url;
        EXPECT_EQ(opened, std::vector<std::string>{url}) << url;
        EXPECT_EQ(observed, std::vector<std::string>{url}) << url;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(WebBrowserTest, AnythingElseIsRefusedWithOneWarningNamingIt) {
    struct Case {
        std::string url;
        // How the address appears in the warning.
        std::string shown;
    };
    const std::vector<Case> refused = {
        {"", ""},
        {"ftp://example.com", "ftp://example.com"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"example.com", "example.com"},
        {"https:/example.com", "https:/example.com"},
        {"https://", "https://"},
        {"http://", "http://"},
        {" https://example.com", " https://example.com"},
        {"https://example.com/a b", "https://example.com/a b"},
        {"https://example.com/\tx", "https://example.com/\\x09x"},
        {"https://example.com/\n[Info] forged", "https://example.com/\\x0A[Info] forged"},
        {"https://example.com/\x7F", "https://example.com/\\x7F"},
        {std::string("https://example.com/\0x", 22), "https://example.com/\\x00x"},
    };
    for (const Case& c : refused) {
        log.Clear();
        EXPECT_FALSE(WebBrowser::Open(c.url)) << c.shown;
        ASSERT_EQ(log.Lines().size(), 1u) << c.shown;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].message.find("'" + c.shown + "'"), std::string::npos)
            << log.Lines()[0].message;
        EXPECT_EQ(log.Lines()[0].message.find('\n'), std::string::npos) << "one line, whatever it holds";
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(observed.empty());
}

TEST_F(WebBrowserTest, WithNoOpenerAnAddressIsStillObserved) {
    WebBrowser::SetOpener(nullptr);
    EXPECT_TRUE(WebBrowser::Open("https://example.com/more"));
    EXPECT_EQ(observed, std::vector<std::string>{"https://example.com/more"});
    EXPECT_TRUE(opened.empty());
    WebBrowser::SetObserver(nullptr);
    EXPECT_TRUE(WebBrowser::Open("https://example.com/again")) << "nobody told is no fault";
    EXPECT_EQ(observed.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(WebBrowserTest, AnOpenerMayReplaceItselfWhileOpening) {
    int replacedCalls = 0;
    WebBrowser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        WebBrowser::SetOpener([&](const std::string&) { ++replacedCalls; });
    });
    WebBrowser::Open("https://example.com/1");
    WebBrowser::Open("https://example.com/2");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/1"});
    EXPECT_EQ(replacedCalls, 1);
}

} // namespace
