// Tests of DesktopWebOpener: the address reaches the program as one untouched argument, and failures
// to start or to open are warned about.
#include "device/DesktopWebOpener.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using device::DesktopWebOpener;
using platform::LogLevel;
using testing_support::TempFolder;

namespace {

// A stand-in for xdg-open that writes its argument count and arguments, one a line, next to itself.
std::string RecordingProgram(const TempFolder& folder) {
    std::string path =
        folder.Write("fake-open", "#!/bin/sh\n"
                                  "out=\"$(dirname \"$0\")/args\"\n"
                                  "printf '%s\\n' \"$#\" > \"$out\"\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesktopWebOpenerTest, TheAddressIsOneArgumentThatNoShellInterprets) {
    TempFolder folder("hemline-opener");
    DesktopWebOpener opener(RecordingProgram(folder));
    platform::LogCapture log;
    // A shell would run the substitution, split at the semicolon and background at the ampersand.
    const std::string url = "https://example.com/a?b=1&c=$(touch " + folder.Path() + "/ran);x='y'";
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(opener.Pending(), 1u) << "it does not wait for the program";
    opener.WaitForAll();
    EXPECT_EQ(opener.Pending(), 0u);
    EXPECT_EQ(ReadAll(folder / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(DesktopWebOpenerTest, FailuresAreWarningsNotErrors) {
    struct Case {
        std::string name;
        std::string program;
        bool starts = false;
        std::string warned;
    };
    TempFolder folder("hemline-opener");
    const std::string failing = folder.Write("fail-open", "#!/bin/sh\nexit 4\n");
    std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
    const std::vector<Case> cases = {
        {.name = "missing program", .program = "hemline-no-such-opener", .warned = "hemline-no-such-opener"},
        {.name = "program that fails", .program = failing, .starts = true, .warned = "exit status 4"},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        DesktopWebOpener opener(c.program);
        EXPECT_EQ(opener.Open("https://example.com/x"), c.starts) << c.name;
        opener.WaitForAll();
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.name;
        EXPECT_NE(log.Lines()[0].message.find(c.warned), std::string::npos) << log.Lines()[0].message;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.name;
    }
}

} // namespace
