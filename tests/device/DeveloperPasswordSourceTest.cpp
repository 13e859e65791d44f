// Tests of where the developer password comes from: the variable, the private file in the config folder
// (refused when others may read it), the variable winning, the newline dropped, and one warning that says
// how to provision it, never the password.
#include "device/DeveloperPasswordSource.h"
#include "platform/core/Log.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using device::DeveloperPasswordSource;
using platform::LogLevel;
using testing::HasSubstr;
using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

namespace {

// Cuts the tests off from the real settings of whoever runs them: the variable, the config folder
// and the home folder all point into a temporary folder or at nothing. A test then changes the one
// setting it is about and asks DeveloperPasswordSource, whose functions are static and take no
// arguments, so the environment and the files are its only inputs.
class DeveloperPasswordSourceTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order they are declared, and the
    // folders below are built from its path.
    TempFolder temp{"hemline-devpass"};
    // Starts as not set, so a password in the environment of the test run cannot stand in for one
    // a case expects from a file.
    ScopedEnvironment variable{"HEMLINE_DEV_PASSWORD", std::nullopt};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", temp / "config"};
    // The config folder falls back to .config under HOME when XDG_CONFIG_HOME is of no use, so
    // HOME is moved too; otherwise those cases would point into the real home folder.
    ScopedEnvironment home{"HOME", temp / "home"};

    // Takes a folder relative to the temporary one: "config" gives config/hemline/dev-password
    // inside it, which is where the fixture's XDG_CONFIG_HOME leads.
    std::string FileIn(const std::string& folder) const { return temp / (folder + "/hemline/dev-password"); }

    // Writes the password file with `mode` and returns its path.
    std::string WritePasswordFile(const std::string& text, mode_t mode) const {
        std::string path = temp.Write("config/hemline/dev-password", text);
        // Set after the writing, because the mode a new file gets depends on the umask, while
        // chmod sets exactly the bits a case asks for, such as 0602.
        chmod(path.c_str(), mode);
        return path;
    }

    // Keeps the order of the log and drops the other levels, so a test can count the warnings
    // whatever else is logged.
    static std::vector<std::string> Warnings(const platform::LogCapture& log) {
        std::vector<std::string> lines;
        for (const platform::LogLine& line : log.Lines()) {
            if (line.level == LogLevel::Warning) {
                lines.push_back(line.message);
            }
        }
        return lines;
    }

    // No line of the log holds `secret`.
    static void ExpectNotLogged(const platform::LogCapture& log, const std::string& secret) {
        // Goes through lines of every level, since a password would be just as exposed in an
        // information line as in a warning.
        for (const platform::LogLine& line : log.Lines()) {
            EXPECT_THAT(line.message, testing::Not(HasSubstr(secret)));
        }
    }
};

// Asks only for the path; no file is made for it, so the answer must not depend on one being
// there.
TEST_F(DeveloperPasswordSourceTest, TheFileLivesInTheConfigFolder) {
    struct Case {
        const char* description;
        std::optional<std::string> xdgConfigHome = std::nullopt; // "@" stands for the temporary folder
        std::string expectedFolder;
    };
    const std::vector<Case> cases = {
        {.description = "an absolute XDG_CONFIG_HOME", .xdgConfigHome = "@/xdg", .expectedFolder = "xdg"},
        {.description = "a relative XDG_CONFIG_HOME is ignored",
         .xdgConfigHome = "relative/config",
         .expectedFolder = "home/.config"},
        {.description = "an empty XDG_CONFIG_HOME is ignored",
         .xdgConfigHome = "",
         .expectedFolder = "home/.config"},
        {.description = "no XDG_CONFIG_HOME", .expectedFolder = "home/.config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::optional<std::string> value = c.xdgConfigHome;
        // Turns "@/xdg" into the temporary folder's path followed by /xdg, which makes it
        // absolute. Other values, such as the relative one and the empty one, go in as they stand.
        if (value && value->starts_with("@")) {
            value = temp.Path() + value->substr(1);
        }
        configHome.Set(value);
        EXPECT_EQ(DeveloperPasswordSource::FilePath(), FileIn(c.expectedFolder));
    }
}

// Sets up the variable and the file for each case, reads once, and compares the password together
// with the log. A case that expects no password but lists no warning is a silent "none"; one that
// lists parts is a refusal that must be explained.
TEST_F(DeveloperPasswordSourceTest, ThePasswordComesFromTheVariableOrAPrivateFile) {
    struct Case {
        const char* description;
        std::optional<std::string> variable = std::nullopt;
        std::optional<std::string> fileText = std::nullopt;
        mode_t fileMode;
        std::optional<std::string> expected = std::nullopt;
        // Each must be in the one warning; none means no warning.
        std::vector<std::string> warningHas = {};
    };
    const std::string path = FileIn("config");
    // The modes probe the rule that group and others get no rights at all. Under the mask 077 the
    // modes 0600 and 0400 leave nothing and are read, while 0644, 0640 and 0602 leave 044, 040 and
    // 02 and are refused. When the variable wins, a file with a bad mode is not even warned about.
    const std::vector<Case> cases = {
        {.description = "the variable alone",
         .variable = "Basted-Seam-07!",
         .fileMode = 0600,
         .expected = "Basted-Seam-07!"},
        {.description = "a file only its owner may read and write",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0600,
         .expected = "Hem-Line-Secret"},
        {.description = "a file only its owner may read",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0400,
         .expected = "Hem-Line-Secret"},
        {.description = "a file anyone may read",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0644,
         .warningHas = {path, "chmod 600", "0644"}},
        {.description = "a file its group may read",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0640,
         .warningHas = {path, "chmod 600"}},
        {.description = "a file others may write",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0602,
         .warningHas = {path, "chmod 600"}},
        {.description = "the variable beats the file",
         .variable = "Basted-Seam-07!",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0600,
         .expected = "Basted-Seam-07!"},
        {.description = "the variable beats a refused file",
         .variable = "Basted-Seam-07!",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0644,
         .expected = "Basted-Seam-07!"},
        {.description = "one trailing newline is dropped",
         .fileText = "Hem-Line-Secret\n",
         .fileMode = 0600,
         .expected = "Hem-Line-Secret"},
        {.description = "only one trailing newline is dropped",
         .fileText = "Hem-Line-Secret\n\n",
         .fileMode = 0600,
         .expected = "Hem-Line-Secret\n"},
        {.description = "the variable keeps its newline",
         .variable = "Basted-Seam-07!\n",
         .fileMode = 0600,
         .expected = "Basted-Seam-07!\n"},
        {.description = "an empty variable is none",
         .variable = "",
         .fileText = "Hem-Line-Secret",
         .fileMode = 0600,
         .expected = "Hem-Line-Secret"},
        {.description = "a file holding only a newline",
         .fileText = "\n",
         .fileMode = 0600,
         .warningHas = {path, "empty"}},
        // Not provisioned is a player's machine, not a problem: the hint waits until someone asks.
        {.description = "neither", .fileMode = 0600},
        {.description = "an empty variable and no file", .variable = "", .fileMode = 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Some cases expect no file, so the one the case before wrote has to go first.
        std::filesystem::remove_all(temp / "config");
        variable.Set(c.variable);
        if (c.fileText) {
            WritePasswordFile(*c.fileText, c.fileMode);
        }
        platform::LogCapture log;
        EXPECT_EQ(DeveloperPasswordSource::Read(), c.expected);
        const std::vector<std::string> warnings = Warnings(log);
        if (c.warningHas.empty()) {
            // The streamed text is evaluated only when the check fails, and then the list has an
            // entry, so front() does not run on an empty list.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            // Has to stop the test when the count is wrong, because front() below needs an entry.
            ASSERT_EQ(warnings.size(), 1u);
            for (const std::string& part : c.warningHas) {
                EXPECT_THAT(warnings.front(), HasSubstr(part));
            }
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Both passwords are looked for in every case, whether the case read them, refused them or
        // passed them over.
        ExpectNotLogged(log, "Hem-Line-Secret");
        ExpectNotLogged(log, "Basted-Seam-07!");
    }
}

TEST_F(DeveloperPasswordSourceTest, TheHintNamesTheVariableAndTheFileToWrite) {
    // The hint must name the path that is in force now, here under the temporary XDG_CONFIG_HOME,
    // and no file exists yet when it is asked for.
    const std::string path = FileIn("config");
    const std::string hint = DeveloperPasswordSource::ProvisioningHint();
    EXPECT_THAT(hint, HasSubstr("HEMLINE_DEV_PASSWORD"));
    EXPECT_THAT(hint, HasSubstr("write the password to " + path));
    EXPECT_THAT(hint, HasSubstr("chmod 600 " + path));
}

TEST_F(DeveloperPasswordSourceTest, WhatIsNotAPlainSmallFileIsRefused) {
    struct Case {
        const char* description;
        bool folder = false;
        std::size_t size;
        std::string warningHas;
    };
    const std::vector<Case> cases = {
        {.description = "a folder in its place",
         .folder = true,
         .size = 0,
         .warningHas = "not a regular file"},
        {.description = "a file larger than any password",
         .size = DeveloperPasswordSource::kMaximumFileSize + 1,
         .warningHas = "larger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::filesystem::remove_all(temp / "config");
        const std::string path = FileIn("config");
        if (c.folder) {
            // Makes a folder exactly where the password file belongs. With mode 0700 nobody else
            // has rights to it, so the reason for refusing can only be that it is not a file.
            std::filesystem::create_directories(path);
            chmod(path.c_str(), 0700);
        } else {
            // One byte over the limit and private to its owner, so that only the size is wrong.
            WritePasswordFile(std::string(c.size, 'x'), 0600);
        }
        platform::LogCapture log;
        EXPECT_EQ(DeveloperPasswordSource::Read(), std::nullopt);
        const std::vector<std::string> warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings.front(), HasSubstr(path));
        EXPECT_THAT(warnings.front(), HasSubstr(c.warningHas));
    }
    // Exactly the largest size is still read.
    std::filesystem::remove_all(temp / "config");
    WritePasswordFile(std::string(DeveloperPasswordSource::kMaximumFileSize, 'x'), 0600);
    // The text has no newline at its end, so nothing is dropped and the full length comes back.
    EXPECT_EQ(DeveloperPasswordSource::Read(), std::string(DeveloperPasswordSource::kMaximumFileSize, 'x'));
}

} // namespace
