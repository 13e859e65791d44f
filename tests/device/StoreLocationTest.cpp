/*
 * Checks where the store's database path lands and how the folders leading to it are made, using
 * real files and modes. Each test builds a TempFolder, points environment variables into it, calls
 * StoreLocation, then inspects the disk through ModeOf or std::filesystem. Success is a path with
 * its folders in place; failure is an empty optional with the reason in the error string. The
 * environment must be set before DefaultPath is called, as that is the input it is tested on.
 */
#include "device/StoreLocation.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using device::StoreLocation;
using testing::HasSubstr;
using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // No mode under test is 0, so a missing path fails the comparison instead of passing
        // unnoticed.
        return 0;
    }
    // The mask drops the file type bits: a directory's 040700 becomes 0700.
    return info.st_mode & 07777;
}

TEST(StoreLocationTest, DefaultPathFollowsTheDataHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome = std::nullopt; // "@" stands for the temporary folder
        std::string expected;                                  // below the temporary folder
        std::vector<std::string> createdFolders;
    };
    // Relative names are unlikely to exist in the test's working folder; they must stay absent.
    const std::string relative = "hemline-relative-data-home";
    const std::vector<Case> cases = {
        {.name = "absolute XDG_DATA_HOME",
         .xdgDataHome = "@/data",
         .expected = "data/hemline/progress.db",
         .createdFolders = {"data", "data/hemline"}},
        {.name = "XDG_DATA_HOME unset",
         .expected = "home/.local/share/hemline/progress.db",
         .createdFolders = {"home/.local", "home/.local/share", "home/.local/share/hemline"}},
        {.name = "relative XDG_DATA_HOME is ignored",
         .xdgDataHome = relative,
         .expected = "home/.local/share/hemline/progress.db",
         .createdFolders = {"home/.local/share/hemline"}},
        {.name = "empty XDG_DATA_HOME is ignored",
         .xdgDataHome = "",
         .expected = "home/.local/share/hemline/progress.db",
         .createdFolders = {"home/.local/share/hemline"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so folders made by one case can't satisfy the next.
        TempFolder folder;
        // Only home itself exists beforehand; .local and everything below it must come from
        // DefaultPath.
        fs::create_directory(folder / "home");
        std::optional<std::string> xdg = c.xdgDataHome;
        if (xdg && xdg->starts_with("@")) {
            // Skips "@/", so "@/data" becomes the temporary folder's "data". An unset, empty or
            // relative value goes through unchanged.
            xdg = folder / xdg->substr(2);
        }
        ScopedEnvironment home("HOME", folder / "home");
        ScopedEnvironment dataHome("XDG_DATA_HOME", xdg);

        std::string error;
        const std::optional<std::string> path = StoreLocation::DefaultPath(error);
        // ASSERT leaves the test on failure, so the dereferences below never meet an empty
        // optional.
        ASSERT_TRUE(path.has_value()) << error;
        EXPECT_EQ(*path, folder / c.expected);
        EXPECT_FALSE(fs::exists(*path)); // only the folder is made; the store creates its file
        for (const auto& created : c.createdFolders) {
            EXPECT_TRUE(fs::is_directory(folder / created)) << created;
            EXPECT_EQ(ModeOf(folder / created), 0700u) << created;
        }
        EXPECT_FALSE(fs::exists(relative));
    }
}

TEST(StoreLocationTest, ExistingFoldersKeepTheirMode) {
    TempFolder folder;
    fs::create_directories(folder / "data/hemline");
    // Set explicitly because the umask limits what create_directories grants; 0755 also differs
    // from the 0700 given to new folders, so a changed mode would show.
    ASSERT_EQ(chmod((folder / "data/hemline").c_str(), 0755), 0);
    ScopedEnvironment dataHome("XDG_DATA_HOME", folder / "data");

    std::string error;
    const auto path = StoreLocation::DefaultPath(error);
    ASSERT_TRUE(path.has_value()) << error;
    EXPECT_EQ(*path, folder / "data/hemline/progress.db");
    EXPECT_EQ(ModeOf(folder / "data/hemline"), 0755u);
}

TEST(StoreLocationTest, AFileInTheWayIsAClearError) {
    struct Case {
        const char* name;
        std::string fileAt;  // a regular file placed here
        std::string blocked; // the folder the error names
    };
    const std::vector<Case> cases = {
        {.name = "the game's folder is a file", .fileAt = "data/hemline", .blocked = "data/hemline"},
        {.name = "the data home is a file", .fileAt = "data", .blocked = "data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // For "data/hemline" this makes "data"; for "data" the parent is the temporary folder,
        // which already exists.
        fs::create_directories(fs::path(folder / c.fileAt).parent_path());
        // The unnamed stream closes at the end of the statement, so the file is on disk before
        // DefaultPath runs.
        std::ofstream(folder / c.fileAt) << "in the way";
        ScopedEnvironment dataHome("XDG_DATA_HOME", folder / "data");

        std::string error;
        EXPECT_FALSE(StoreLocation::DefaultPath(error).has_value());
        EXPECT_THAT(error, HasSubstr("cannot create folder " + (folder / c.blocked)));
        // The failed call must not have replaced or removed the file.
        EXPECT_TRUE(fs::is_regular_file(folder / c.fileAt));
    }
}

TEST(StoreLocationTest, EnsureFolderMakesEveryMissingLevel) {
    TempFolder folder;
    std::string error;
    // The trailing slash adds an empty last path component, which must not upset the result.
    EXPECT_TRUE(StoreLocation::EnsureFolder(folder / "a/b/c/", error)) << error;
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    EXPECT_EQ(ModeOf(folder / "a/b"), 0700u);
    // A second call finds everything in place and must still succeed.
    EXPECT_TRUE(StoreLocation::EnsureFolder(folder / "a/b/c", error)) << error;
}

} // namespace
