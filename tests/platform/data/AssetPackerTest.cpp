// The asset packer (src/tools/asset_packer.cpp) end to end: a small tree packed by the build into this test
// program and read back through DataFiles, and the packer run on files it must refuse.
#include "PackedFixture.h"
#include "platform/data/DataFiles.h"
#include "platform/data/PackedFiles.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using platform::DataFiles;
using testing::HasSubstr;
using testing::Not;

namespace {

// Binary mode keeps line ends and control bytes as they are. A file that can not be opened gives
// an empty string rather than a failure, so callers compare the result with something not empty.
std::string DiskBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses EXPECT because the ASSERT macros return without a value and so can not stand in a function
// that returns one. After a failed read the test goes on with whatever the string holds.
std::string PackedBytes(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(DataFiles::Read(path, bytes), DataFiles::Fault::None) << path;
    return bytes;
}

// Ties the installed table to a scope, so it is removed even when an ASSERT leaves the test early.
// Copying is deleted because a copy's destructor would remove the table while the first object
// still counts on it.
struct InstalledFixture {
    InstalledFixture() { testing_support::InstallPackedFixture(); }
    ~InstalledFixture() { platform::PackedFiles::Remove(); }
    InstalledFixture(const InstalledFixture&) = delete;
    InstalledFixture& operator=(const InstalledFixture&) = delete;
};

struct PackRun {
    // Stays -1 when the packer does not start or does not exit by itself, so it equals neither the
    // 0 nor the 1 the tests expect.
    int status = -1;
    std::string output;
};

PackRun RunPacker(const std::string& arguments) {
    PackRun run;
    // The command goes through a shell, so the arguments are split at spaces and must hold no
    // unquoted special characters. Error output is joined to standard output because popen reads
    // only the latter, and the tests match the messages.
    FILE* pipe = popen((std::string(HEMLINE_ASSET_PACKER) + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "the packer did not start";
        return run;
    }
    std::array<char, 4096> buffer{};
    // Reads to the end before pclose waits for the packer; waiting first could hang on a packer
    // blocked by a full pipe.
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, and the code in it means something only
    // after a normal exit; a packer killed by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(AssetPackerTest, AFolderPackedAndReadBackHoldsItsJsonMinifiedAndNothingElse) {
    const InstalledFixture installed;
    const fs::path folder = HEMLINE_PACKED_FIXTURE_DIR;
    const std::string mount = HEMLINE_PACKED_FIXTURE_MOUNT;
    std::vector<std::string> jsonFiles;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Rebuilds the name the packer should have given the file: the mount, then the path below
        // the folder with forward slashes.
        const std::string packed = mount + "/" + entry.path().lexically_relative(folder).generic_string();
        if (entry.path().extension() != ".json") {
            EXPECT_FALSE(DataFiles::IsFile(packed)) << packed << " is not a data file and stays out";
            continue;
        }
        jsonFiles.push_back(packed);
        const std::string original = DiskBytes(entry.path());
        const std::string bytes = PackedBytes(packed);
        // Three separate checks: the same JSON value, exactly the compact form, and fewer bytes
        // than on disk. The last needs every JSON file of the fixture to hold some spare
        // whitespace.
        EXPECT_EQ(json::parse(bytes), json::parse(original)) << packed;
        EXPECT_EQ(bytes, json::parse(original).dump()) << packed << " is minified";
        EXPECT_LT(bytes.size(), original.size()) << packed;
    }
    // Without this count the loop would also pass on a folder with no JSON in it.
    EXPECT_EQ(jsonFiles.size(), 3U) << "the fixture's three JSON files";
    std::error_code error;
    // The order is by path part, not by whole text: the folder "shop" sorts before "shop.json", so
    // the file inside it comes first.
    const std::vector<std::string> listed = {mount + "/palette.json", mount + "/scenes/shop/counter.json",
                                             mount + "/scenes/shop.json"};
    EXPECT_EQ(DataFiles::Files(mount, DataFiles::Depth::Tree, error), listed);
    EXPECT_FALSE(error);
}

TEST(AssetPackerTest, AFileGivenByNameIsPackedByteForByte) {
    const InstalledFixture installed;
    const std::string original = DiskBytes(fs::path(HEMLINE_PACKED_FIXTURE_DIR) / "notes.txt");
    // Makes sure the fixture still holds the text that is hard to write as a C++ literal. Here the
    // escaped question mark avoids a trigraph, and an octal escape ends after three digits, so 123
    // after \001 is plain text.
    ASSERT_THAT(original, HasSubstr("\\ and a question ?\?= and digits after a byte \001123\n\t"));
    EXPECT_EQ(PackedBytes(HEMLINE_PACKED_FIXTURE_NOTES), original);
}

TEST(AssetPackerTest, AFileThatIsNotValidJsonFailsThePackNamingIt) {
    const testing_support::TempFolder temp("hemline-packer");
    temp.Write("in/good.json", R"({"a": 1})");
    const std::string broken = temp.Write("in/levels/broken.json", R"({"a": })");
    const std::string out = temp / "Packed.cpp";
    struct Case {
        std::string name;
        std::string arguments;
        std::string message;
    };
    // The operator / binds tighter than +, so each temp path is joined before it is added to the
    // arguments. In the folder case good.json lies beside the broken file, which shows that one
    // bad file fails the whole pack.
    const Case cases[] = {
        {.name = "in a folder",
         .arguments = "--folder " + temp / "in" + " /m",
         .message = "hemline_asset_packer: " + broken + ": not valid JSON: "},
        {.name = "given by name",
         .arguments = "--file " + broken + " /m/broken.json",
         .message = "hemline_asset_packer: " + broken + ": not valid JSON: "},
        {.name = "missing",
         .arguments = "--file " + temp / "none.json" + " /m/none.json",
         .message = "hemline_asset_packer: " + temp / "none.json" + ": can not be read"},
    };
    for (const Case& c : cases) {
        const PackRun run = RunPacker(out + " F " + c.arguments);
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
        // Only the start is compared, as the JSON parser's own words may follow it.
        EXPECT_THAT(run.output, testing::StartsWith(c.message)) << c.name;
        // All cases share one output path, so a file left by one case would fail the later ones
        // too.
        EXPECT_FALSE(fs::exists(out)) << c.name << ": nothing is written";
    }
    const PackRun good = RunPacker(out + " ns::F --file " + temp / "in/good.json" + " /m/good.json");
    EXPECT_EQ(good.status, 0) << good.output;
    // The input {"a": 1} is 8 bytes and loses its one space when minified, hence size 7.
    EXPECT_THAT(DiskBytes(out), HasSubstr(R"({.path = "/m/good.json", .offset = 0, .size = 7})"));
    // The header is written beside the source under the same stem, and the part of the name before
    // :: becomes its namespace.
    EXPECT_THAT(DiskBytes(temp / "Packed.h"), HasSubstr("namespace ns {\nvoid F();\n}"));
}

TEST(AssetPackerTest, ThePackedBytesAreCompressed) {
    const testing_support::TempFolder temp("hemline-packer");
    json rows = json::array();
    // Rows that are nearly alike compress well, which gives the size check below a wide margin.
    for (int row = 0; row < 2000; ++row) {
        rows.push_back({{"row", row}, {"colour", "#1d2b53"}, {"label", "a row of the table"}});
    }
    temp.Write("in/rows.json", rows.dump());
    const std::string out = temp / "Packed.cpp";
    const PackRun run = RunPacker(out + " F --file " + temp / "in/rows.json" + " /m/rows.json");
    // Fatal, because after a failed run there is no output worth reading.
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string source = DiskBytes(out);
    EXPECT_THAT(source, Not(HasSubstr("a row of the table")));
    // Its literal escapes most bytes in four characters, and is still far smaller than the text.
    EXPECT_LT(source.size(), rows.dump().size() / 4) << run.output;
    // The size written down is that of the text before compression. The input was already compact,
    // so minifying leaves its length at that of the dump.
    EXPECT_THAT(source,
                HasSubstr("constexpr std::size_t kSize = " + std::to_string(rows.dump().size()) + ";"));
}

} // namespace
