/*
 * Checks that data read by path gives the same kinds, bytes, listings and faults from a packed
 * table as from a folder on disk. The fixture writes a small tree to a temporary folder, and
 * several tests also pack it under a mount absent from the disk and put the same questions to both
 * roots. The installed table is shared by the whole program, so each test that installs one
 * removes it again, through the scope of a PackedTable or a call to Remove. The last tests go to
 * the table itself: entries it refuses, bytes it owns, and the JSON cache reading through it.
 */
#include "platform/data/DataFiles.h"
#include "platform/data/JsonFileCache.h"
#include "platform/data/PackedFiles.h"
#include "support/PackedTable.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using platform::DataFiles;
using platform::PackedFiles;
using testing_support::PackedTable;
using testing_support::TempFolder;

namespace {

// One tree, written to a folder on disk and packed under a mount no disk has; both are read by the same
// questions, so the packed answers can only have come from the table.
const std::vector<std::pair<std::string, std::string>> kTree = {
    {"palette.json", R"({"red": [1, 0, 0]})"},
    {"scenes/shop.json", R"({"objects": []})"},
    {"scenes/shop/ui.json", "{}"},
    {"scenes/shop-b.json", ""},
    {"scenes/shop/levels/entry.json", R"({"name": "Entry"})"},
    {"sounds/notes.txt", std::string("quotes \" and \\ and a NUL \0 inside", 33)},
};
constexpr const char* kMount = "/no-such-hemline-mount/assets";

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Were the mount on disk, a packed answer could come from there. A fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_FALSE(std::filesystem::exists("/no-such-hemline-mount"));
        for (const auto& [path, bytes] : kTree) {
            // An ofstream creates no folders, so Write first makes an empty file along with the
            // folders above it. The second, binary write then puts in the exact bytes, including
            // the NUL in notes.txt.
            disk.Write(path, "");
            std::ofstream(disk / path, std::ios::binary) << bytes;
        }
    }

    // Gives the tree full names under the mount, such as
    // /no-such-hemline-mount/assets/palette.json. The paths in kTree have no leading slash, so one
    // is added here.
    static std::vector<std::pair<std::string, std::string>> PackedTree() {
        std::vector<std::pair<std::string, std::string>> files;
        files.reserve(kTree.size());
        for (const auto& [path, bytes] : kTree) {
            files.emplace_back(std::string(kMount) + "/" + path, bytes);
        }
        return files;
    }

    // A listing with its root taken off each name, so listings of the two roots compare.
    static std::vector<std::string> Relative(const std::vector<std::string>& files, const std::string& root) {
        std::vector<std::string> relative;
        relative.reserve(files.size());
        for (const std::string& file : files) {
            // A name that does not start with the root is kept whole behind a '!', so it can not
            // equal an expected name. With root /t, "/t/a.json" becomes "/a.json" and "/u/a.json"
            // becomes "!/u/a.json".
            relative.push_back(file.substr(0, root.size()) == root ? file.substr(root.size()) : "!" + file);
        }
        return relative;
    }

    TempFolder disk{"hemline-data-files"};
};

TEST_F(DataFilesTest, APackedTreeAnswersAsTheSameTreeOnDisk) {
    struct Case {
        std::string path;
        DataFiles::Kind kind;
    };
    // The less plain paths each test a rule: a trailing slash still names the folder, "." and ".."
    // are resolved, "/scenes/sho" is only the start of a name and so matches nothing, and a path
    // that goes on below a file is missing.
    const Case cases[] = {
        {.path = "", .kind = DataFiles::Kind::Folder},
        {.path = "/", .kind = DataFiles::Kind::Folder},
        {.path = "/palette.json", .kind = DataFiles::Kind::File},
        {.path = "/scenes", .kind = DataFiles::Kind::Folder},
        {.path = "/scenes/", .kind = DataFiles::Kind::Folder},
        {.path = "/scenes/shop", .kind = DataFiles::Kind::Folder},
        {.path = "/scenes/shop.json", .kind = DataFiles::Kind::File},
        {.path = "/scenes/./shop/../shop-b.json", .kind = DataFiles::Kind::File},
        {.path = "/scenes/shop/levels/entry.json", .kind = DataFiles::Kind::File},
        {.path = "/sounds/notes.txt", .kind = DataFiles::Kind::File},
        {.path = "/scenes/sho", .kind = DataFiles::Kind::Missing},
        {.path = "/scenes/shop.json/more", .kind = DataFiles::Kind::Missing},
        {.path = "/models", .kind = DataFiles::Kind::Missing},
    };
    const PackedTable packed(PackedTree());
    for (const Case& c : cases) {
        for (const std::string& root : {disk.Path(), std::string(kMount)}) {
            const std::string path = root + c.path;
            std::error_code error;
            EXPECT_EQ(DataFiles::KindOf(path, error), c.kind) << path;
            // A missing path is an answer, not an error, so the code stays clear for those cases
            // as well.
            EXPECT_FALSE(error) << path;
            EXPECT_EQ(DataFiles::IsFile(path), c.kind == DataFiles::Kind::File) << path;
            EXPECT_EQ(DataFiles::IsFolder(path), c.kind == DataFiles::Kind::Folder) << path;
            EXPECT_EQ(DataFiles::IsPacked(path), root == kMount) << path;
        }
        if (c.kind == DataFiles::Kind::Folder) {
            continue;
        }
        // Filled with text that no file of the tree holds, so reading the empty shop-b.json shows
        // that Read replaces the string instead of leaving it alone.
        std::string onDisk = "unread";
        std::string inTable = "unread";
        const DataFiles::Fault fault = DataFiles::Read(disk.Path() + c.path, onDisk);
        EXPECT_EQ(fault,
                  c.kind == DataFiles::Kind::File ? DataFiles::Fault::None : DataFiles::Fault::Unreadable)
            << c.path;
        // The packed read is held to the fault the disk gave, so the two can not drift apart
        // unnoticed.
        EXPECT_EQ(DataFiles::Read(kMount + c.path, inTable), fault) << c.path;
        if (fault == DataFiles::Fault::None) {
            EXPECT_EQ(inTable, onDisk) << c.path;
        }
    }
}

TEST_F(DataFilesTest, APackedFolderListsAsTheSameFolderOnDisk) {
    struct Case {
        std::string folder;
        DataFiles::Depth depth;
        std::vector<std::string> files;
    };
    // The listed names begin with the folder as the caller spelled it: a trailing slash is not
    // doubled, and "levels/.." stays in the name although it is resolved to find the files.
    const Case cases[] = {
        {.folder = "/scenes",
         .depth = DataFiles::Depth::Folder,
         .files = {"/scenes/shop-b.json", "/scenes/shop.json"}},
        {.folder = "/scenes/",
         .depth = DataFiles::Depth::Folder,
         .files = {"/scenes/shop-b.json", "/scenes/shop.json"}},
        // Folder by folder: the shop folder's files come before shop-b.json (a text comparison would put
        // them last, '/' sorting after '-' and '.').
        {.folder = "/scenes",
         .depth = DataFiles::Depth::Tree,
         .files = {"/scenes/shop/levels/entry.json", "/scenes/shop/ui.json", "/scenes/shop-b.json",
                   "/scenes/shop.json"}},
        {.folder = "",
         .depth = DataFiles::Depth::Tree,
         .files = {"/palette.json", "/scenes/shop/levels/entry.json", "/scenes/shop/ui.json",
                   "/scenes/shop-b.json", "/scenes/shop.json", "/sounds/notes.txt"}},
        {.folder = "/scenes/shop/levels/..",
         .depth = DataFiles::Depth::Folder,
         .files = {"/scenes/shop/levels/../ui.json"}},
    };
    // Installed for the whole loop, so the disk root is also listed while a table is in place.
    const PackedTable packed(PackedTree());
    for (const Case& c : cases) {
        for (const std::string& root : {disk.Path(), std::string(kMount)}) {
            std::error_code error;
            const std::vector<std::string> files = DataFiles::Files(root + c.folder, c.depth, error);
            EXPECT_FALSE(error) << root + c.folder;
            EXPECT_EQ(Relative(files, root), c.files) << root + c.folder;
        }
    }
}

TEST_F(DataFilesTest, AFolderThatIsNotThereIsTheSameFaultPackedOrOnDisk) {
    const PackedTable packed(PackedTree());
    // The last path names a packed file, not a folder; listing it must fail as well instead of
    // giving an empty list with no error.
    for (const std::string& folder :
         {disk / "models", std::string(kMount) + "/models", std::string(kMount) + "/palette.json"}) {
        std::error_code error;
        EXPECT_TRUE(DataFiles::Files(folder, DataFiles::Depth::Folder, error).empty()) << folder;
        EXPECT_TRUE(error) << folder;
    }
    std::error_code onDisk;
    std::error_code inTable;
    DataFiles::Files(disk / "models", DataFiles::Depth::Tree, onDisk);
    DataFiles::Files(std::string(kMount) + "/models", DataFiles::Depth::Tree, inTable);
    // The texts are compared, so a caller that reports the message prints the same words for
    // either source.
    EXPECT_EQ(inTable.message(), onDisk.message());
}

TEST_F(DataFilesTest, TheDiskStillAnswersWhatTheTableDoesNotHoldAndAloneOnceItIsRemoved) {
    {
        // The inner block ends the table's life, and the checks after it see the program without
        // one.
        const PackedTable packed(PackedTree());
        std::string bytes;
        // The temporary folder lies outside the packed mount, so this read goes through to the
        // disk.
        ASSERT_EQ(DataFiles::Read(disk / "palette.json", bytes), DataFiles::Fault::None);
        EXPECT_EQ(bytes, kTree[0].second);
        EXPECT_TRUE(PackedFiles::Installed());
    }
    EXPECT_FALSE(PackedFiles::Installed());
    std::string bytes;
    // The same path could be read while the table was installed; now the disk is asked, and it has
    // no such folder.
    EXPECT_EQ(DataFiles::Read(std::string(kMount) + "/palette.json", bytes), DataFiles::Fault::Unreadable);
    EXPECT_FALSE(DataFiles::IsFolder(kMount));
}

TEST_F(DataFilesTest, UnderItsTopFoldersOnlyTheTableAnswersThoughTheDiskHasMore) {
    const std::string packedShop = disk / "scenes/shop.json";
    // Packs a single file under the name of one that is also on disk, with other bytes, so the
    // text read back tells which source answered.
    const PackedTable packed(PackedTable::Files{{packedShop, "packed"}});
    // Both files were written by SetUp and exist on disk. palette.json lies above the packed
    // file's own folder, which shows that the table's hold reaches further up than "scenes".
    for (const std::string& path : {disk / "palette.json", disk / "scenes/shop/ui.json"}) {
        std::error_code error;
        EXPECT_EQ(DataFiles::KindOf(path, error), DataFiles::Kind::Missing) << path;
        std::string bytes;
        EXPECT_EQ(DataFiles::Read(path, bytes), DataFiles::Fault::Unreadable) << path;
    }
    std::string bytes;
    ASSERT_EQ(DataFiles::Read(packedShop, bytes), DataFiles::Fault::None);
    EXPECT_EQ(bytes, "packed");
    std::error_code error;
    // The disk has four files under scenes, but only the packed one is listed.
    EXPECT_EQ(DataFiles::Files(disk / "scenes", DataFiles::Depth::Tree, error),
              std::vector<std::string>{packedShop});
    EXPECT_TRUE(DataFiles::Files(disk / "sounds", DataFiles::Depth::Tree, error).empty());
    // Comparing with std::errc tests the meaning of the code and not its category, so the table
    // may use another category than the system's.
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(PackedFilesTest, ATableWithAFileOutsideItsBytesOrTwiceIsRefused) {
    const std::string bytes = "abcdef";
    struct Case {
        std::vector<PackedFiles::File> files;
        std::string message;
    };
    // The table has 6 bytes. Offset 2 with size 5 ends at 7, one too far; offset 7 is past the end
    // even for an empty file; and "/x/./a" is the same path as "/x/a" once resolved, so it counts
    // as a second copy.
    const Case cases[] = {
        {.files = {{.path = "/a", .offset = 2, .size = 5}},
         .message = "packed file /a: its bytes lie outside the table"},
        {.files = {{.path = "/a", .offset = 7, .size = 0}},
         .message = "packed file /a: its bytes lie outside the table"},
        {.files = {{.path = "/x/a", .offset = 0, .size = 1}, {.path = "/x/./a", .offset = 1, .size = 1}},
         .message = "packed file /x/./a: packed twice"},
    };
    for (const Case& c : cases) {
        try {
            PackedFiles::Install(bytes, c.files);
            // Reached only when Install does not throw. Another type of exception is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << c.message << ": was installed";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_FALSE(PackedFiles::Installed()) << c.message;
    }
    // Clears a table that a failing case may have installed, so it can not answer in later tests.
    PackedFiles::Remove();
}

// Bytes made as the program starts are the table's own: a short text too, whose characters a moved string
// carries along (the views must follow them), and one the table refuses leaves the table as it was.
TEST(PackedFilesTest, ATableKeepsTheBytesItIsGivenToOwn) {
    const std::string a = "/no-such-hemline-mount/a.txt";
    const std::string b = "/no-such-hemline-mount/b.txt";
    // The first round is 5 bytes, short enough for common string types to keep inside the object;
    // the second is long enough to need memory of its own. In the second round "ab" starts at 4096
    // and "cde" at 4098.
    for (const std::string& head : {std::string(), std::string(4096, 'x')}) {
        const PackedFiles::File files[] = {{.path = a, .offset = head.size(), .size = 2},
                                           {.path = b, .offset = head.size() + 2, .size = 3}};
        // The second round installs over the first with no Remove between them, so this also
        // checks that a new table replaces the old one.
        PackedFiles::InstallOwned(head + "abcde", files);
        std::string bytes;
        ASSERT_EQ(DataFiles::Read(a, bytes), DataFiles::Fault::None);
        EXPECT_EQ(bytes, "ab");
        ASSERT_EQ(DataFiles::Read(b, bytes), DataFiles::Fault::None);
        EXPECT_EQ(bytes, "cde");
    }
    // Asks for 4 bytes of a text of 3, so the table must be refused.
    const PackedFiles::File outside[] = {{.path = a, .offset = 0, .size = 4}};
    EXPECT_THROW(PackedFiles::InstallOwned("abc", outside), std::invalid_argument);
    std::string bytes;
    // Still read from the table of the second round, whose bytes must outlive the refused call.
    ASSERT_EQ(DataFiles::Read(b, bytes), DataFiles::Fault::None) << "a refused table changes nothing";
    EXPECT_EQ(bytes, "cde");
    PackedFiles::Remove();
}

TEST(PackedFilesTest, APackedJsonFileIsParsedOnceByTheCache) {
    const PackedTable packed(PackedTable::Files{{"/no-such-hemline-mount/a.json", R"({"x": 1})"}});
    platform::JsonFileCache cache;
    for (int read = 0; read < 3; ++read) {
        // The extra "./" differs from the packed name, yet the file is found. Later reads must be
        // served from the first parse, which the count below confirms.
        EXPECT_EQ(cache.Read("/no-such-hemline-mount/./a.json")->at("x"), 1);
    }
    EXPECT_EQ(cache.Parses(), 1);
}

} // namespace
