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

class DeveloperPasswordSourceTest : public ::testing::Test {
protected:
    TempFolder temp{"hemline-devpass"};
    ScopedEnvironment variable{"HEMLINE_DEV_PASSWORD", std::nullopt};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", temp / "config"};
    ScopedEnvironment home{"HOME", temp / "home"};

    std::string FileIn(const std::string& folder) const { return temp / (folder + "/hemline/dev-password"); }

    // Writes the password file with `mode` and returns its path.
    std::string WritePasswordFile(const std::string& text, mode_t mode) const {
        const std::string path = temp.Write("config/hemline/dev-password", text);
        chmod(path.c_str(), mode);
        return path;
    }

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
        for (const platform::LogLine& line : log.Lines()) {
            EXPECT_THAT(line.message, testing::Not(HasSubstr(secret)));
        }
    }
};

TEST_F(DeveloperPasswordSourceTest, TheFileLivesInTheConfigFolder) {
    struct Case {
        const char* description;
        std::optional<std::string> xdgConfigHome; // "@" stands for the temporary folder
        std::string expectedFolder;
    };
    const std::vector<Case> cases = {
        {"an absolute XDG_CONFIG_HOME", "@/xdg", "xdg"},
        {"a relative XDG_CONFIG_HOME is ignored", "relative/config", "home/.config"},
        {"an empty XDG_CONFIG_HOME is ignored", "", "home/.config"},
        {"no XDG_CONFIG_HOME", std::nullopt, "home/.config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::optional<std::string> value = c.xdgConfigHome;
        if (value && value->starts_with("@")) {
            value = temp.Path() + value->substr(1);
        }
        configHome.Set(value);
        EXPECT_EQ(DeveloperPasswordSource::FilePath(), FileIn(c.expectedFolder));
    }
}

TEST_F(DeveloperPasswordSourceTest, ThePasswordComesFromTheVariableOrAPrivateFile) {
    struct Case {
        const char* description;
        std::optional<std::string> variable;
        std::optional<std::string> fileText;
        mode_t fileMode;
        std::optional<std::string> expected;
        // Each must be in the one warning; none means no warning.
        std::vector<std::string> warningHas;
    };
    const std::string path = FileIn("config");
    const std::vector<Case> cases = {
        {"the variable alone", "Basted-Seam-07!", std::nullopt, 0600, "Basted-Seam-07!", {}},
        {"a file only its owner may read and write",
         std::nullopt,
         "Hem-Line-Secret",
         0600,
         "Hem-Line-Secret",
         {}},
        {"a file only its owner may read", std::nullopt, "Hem-Line-Secret", 0400, "Hem-Line-Secret", {}},
        {"a file anyone may read",
         std::nullopt,
         "Hem-Line-Secret",
         0644,
         std::nullopt,
         {path, "chmod 600", "0644"}},
        {"a file its group may read",
         std::nullopt,
         "Hem-Line-Secret",
         0640,
         std::nullopt,
         {path, "chmod 600"}},
        {"a file others may write", std::nullopt, "Hem-Line-Secret", 0602, std::nullopt, {path, "chmod 600"}},
        {"the variable beats the file", "Basted-Seam-07!", "Hem-Line-Secret", 0600, "Basted-Seam-07!", {}},
        {"the variable beats a refused file",
         "Basted-Seam-07!",
         "Hem-Line-Secret",
         0644,
         "Basted-Seam-07!",
         {}},
        {"one trailing newline is dropped", std::nullopt, "Hem-Line-Secret\n", 0600, "Hem-Line-Secret", {}},
        {"only one trailing newline is dropped",
         std::nullopt,
         "Hem-Line-Secret\n\n",
         0600,
         "Hem-Line-Secret\n",
         {}},
        {"the variable keeps its newline", "Basted-Seam-07!\n", std::nullopt, 0600, "Basted-Seam-07!\n", {}},
        {"an empty variable is none", "", "Hem-Line-Secret", 0600, "Hem-Line-Secret", {}},
        {"a file holding only a newline", std::nullopt, "\n", 0600, std::nullopt, {path, "empty"}},
        {"neither",
         std::nullopt,
         std::nullopt,
         0600,
         std::nullopt,
         {"HEMLINE_DEV_PASSWORD", path, "chmod 600"}},
        {"an empty variable and no file",
         "",
         std::nullopt,
         0600,
         std::nullopt,
         {"HEMLINE_DEV_PASSWORD", path}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::filesystem::remove_all(temp / "config");
        variable.Set(c.variable);
        if (c.fileText) {
            WritePasswordFile(*c.fileText, c.fileMode);
        }
        platform::LogCapture log;
        EXPECT_EQ(DeveloperPasswordSource::Read(), c.expected);
        const std::vector<std::string> warnings = Warnings(log);
        if (c.warningHas.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            for (const std::string& part : c.warningHas) {
                EXPECT_THAT(warnings.front(), HasSubstr(part));
            }
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ExpectNotLogged(log, "Hem-Line-Secret");
        ExpectNotLogged(log, "Basted-Seam-07!");
    }
}

TEST_F(DeveloperPasswordSourceTest, WhatIsNotAPlainSmallFileIsRefused) {
    struct Case {
        const char* description;
        bool folder;
        std::size_t size;
        std::string warningHas;
    };
    const std::vector<Case> cases = {
        {"a folder in its place", true, 0, "not a regular file"},
        {"a file larger than any password", false, DeveloperPasswordSource::kMaximumFileSize + 1, "larger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::filesystem::remove_all(temp / "config");
        const std::string path = FileIn("config");
        if (c.folder) {
            std::filesystem::create_directories(path);
            chmod(path.c_str(), 0700);
        } else {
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
    EXPECT_EQ(DeveloperPasswordSource::Read(), std::string(DeveloperPasswordSource::kMaximumFileSize, 'x'));
}

} // namespace
