/*
 * Checks FileIdentity::Same on real files, links and folders made in a temporary folder. Two paths
 * count as the same when they lead to one file, and when neither file exists yet, when they would
 * create the same one.
 */
#include "device/FileIdentity.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using device::FileIdentity;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

TEST(FileIdentityTest, PathsNameOneFileHoweverTheyAreSpelled) {
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        bool same;
    };
    TempFolder folder;
    const fs::path root = folder.Path();
    fs::create_directory(root / "sub");
    // Both files get the same text, so comparing contents instead of identity would wrongly make
    // them one file.
    std::ofstream(root / "store.db") << "progress";
    std::ofstream(root / "other.db") << "progress";
    fs::create_hard_link(root / "store.db", root / "hard");
    fs::create_symlink(root / "store.db", root / "soft");
    fs::create_directory_symlink(root / "sub", root / "sub-link");
    // The names new.db and newer.db are not created on purpose. For them only the folder can be
    // resolved: sub-link leads to sub, so new.db through either is one future file, while two
    // different names in one folder stay different.
    const std::vector<Case> cases = {
        {.name = "one path", .first = root / "store.db", .second = root / "store.db", .same = true},
        {.name = "dots",
         .first = root / "store.db",
         .second = root / "sub" / ".." / "." / "store.db",
         .same = true},
        {.name = "a hard link", .first = root / "store.db", .second = root / "hard", .same = true},
        {.name = "a symbolic link", .first = root / "soft", .second = root / "store.db", .same = true},
        {.name = "two files alike", .first = root / "store.db", .second = root / "other.db", .same = false},
        {.name = "one file and a path with none",
         .first = root / "store.db",
         .second = root / "new.db",
         .same = false},
        {.name = "no file yet, through a linked folder",
         .first = root / "sub" / "new.db",
         .second = root / "sub-link" / "new.db",
         .same = true},
        {.name = "no file yet, dots",
         .first = root / "new.db",
         .second = root / "sub" / ".." / "new.db",
         .same = true},
        {.name = "two paths with no file",
         .first = root / "new.db",
         .second = root / "newer.db",
         .same = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileIdentity::Same(c.first, c.second), c.same);
        // The answer must not depend on the order, which matters most where only one of the two
        // paths has a file.
        EXPECT_EQ(FileIdentity::Same(c.second, c.first), c.same);
    }
}

} // namespace
