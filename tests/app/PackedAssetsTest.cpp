// The shipped data files packed as the browser's build packs them (PackedAssets.h, made by the build):
// every file reads back as it is on disk, the shop loads and builds from them, and a game played from them
// is the game played from the disk.
#include "PackedAssets.h"
#include "app/Assets.h"
#include "app/CommandLine.h"
#include "app/GameData.h"
#include "app/GameRunner.h"
#include "device/images/ImageLibrary.h"
#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "device/text/FontAtlas.h"
#include "device/text/UiFontAtlas.h"
#include "game/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/DataFiles.h"
#include "platform/data/PackedFiles.h"
#include "platform/data/Palette.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using platform::DataFiles;

namespace {

// Where the browser's program finds its data, as its start-up passes them on.
constexpr const char* kPackedRoot = "/assets";
constexpr const char* kPackedAtlas = "/fonts/ui.atlas";
// The exit status of a played game that would not have read the assets it was meant to.
constexpr int kWrongAssets = 99;

std::string DiskBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every object of the loaded scene, one line each: its path, where it is, and its components.
std::string Outline(platform::Engine& engine) {
    std::ostringstream out;
    std::function<void(const platform::Transform&, const std::string&)> walk =
        [&](const platform::Transform& transform, const std::string& parent) {
            const platform::GameObject& object = transform.GetGameObject();
            const std::string path = parent + "/" + object.Name();
            const glm::vec3 at = transform.Position();
            out << path << " " << object.ActiveSelf() << " " << at.x << "," << at.y << "," << at.z << " "
                << object.Components().size() << "\n";
            for (const platform::Transform* child : transform.Children()) {
                walk(*child, path);
            }
        };
    for (const platform::GameObject* root : engine.ActiveScene().RootObjects()) {
        walk(root->GetTransform(), "");
    }
    return out.str();
}

struct Drawn {
    std::map<std::string, std::size_t> meshes;
    std::vector<std::string> images;
};

// The models built and the pictures named from an assets folder, as a run that draws reads them.
Drawn DrawnFrom(const std::string& root) {
    const platform::Palette palette = platform::Palette::Read(root + "/palette.json");
    const auto catalog = device::models::ModelCatalog::ReadFolder(root + "/models", palette);
    Drawn drawn;
    for (const auto& [name, mesh] : device::models::ModelBuilder(catalog, palette).BuildAll()) {
        drawn.meshes[name] = mesh.indices.size();
    }
    const auto library = device::images::ImageLibrary::Load(root + "/images", palette);
    for (const auto* recipe : library.Textures()) {
        drawn.images.push_back("texture " + recipe->name);
    }
    for (const auto* recipe : library.Sprites()) {
        drawn.images.push_back("sprite " + recipe->name);
    }
    return drawn;
}

// The shop as it stands once loaded from the assets Assets finds, in an engine of its own.
std::string LoadedShop() {
    platform::Engine engine{7};
    app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json");
    EXPECT_GT(engine.ActiveScene().ObjectCount(), 100);
    return Outline(engine);
}

class PackedAssetsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override { ASSERT_FALSE(fs::exists(kPackedRoot)) << "the pack's mount must not be on disk"; }
    void TearDown() override { platform::PackedFiles::Remove(); }

    // A headless game the bot plays through one order, as the trace records it. It plays in a process of
    // its own, as a program would: the game's statics (the SDKs' start-up among them) start afresh.
    std::string PlayedTrace(const std::string& name, bool packed) {
        app::Options options;
        options.headless = true;
        options.autoplay = app::AutoplayPolicy(app::AutoplayPolicy::Kind::Perfect);
        options.orders = 1;
        options.seed = 7;
        options.storePath = temp / (name + ".db");
        options.tracePath = temp / (name + ".trace");
        const pid_t child = fork();
        if (child == 0) {
            if (packed) {
                app::InstallPackedAssets();
            }
            // Under the mount, which no disk has, only the pack can answer.
            if ((app::Assets::Root() == kPackedRoot) != packed) {
                std::_Exit(kWrongAssets);
            }
            std::_Exit(app::GameRunner::Run(options));
        }
        int status = -1;
        EXPECT_EQ(waitpid(child, &status, 0), child) << name;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": status " << status;
        return DiskBytes(options.tracePath);
    }

    testing_support::TempFolder temp{"hemline-packed"};
};

TEST_F(PackedAssetsTest, EveryShippedFileReadsBackAsItIsOnDisk) {
    std::error_code error;
    std::vector<std::string> onDisk = DataFiles::Files(HEMLINE_ASSETS_DIR, DataFiles::Depth::Tree, error);
    std::erase_if(onDisk, [](const std::string& file) { return fs::path(file).extension() != ".json"; });
    ASSERT_FALSE(onDisk.empty());
    std::string fault;
    const std::optional<device::FontAtlas> diskAtlas = device::FontAtlas::Read(HEMLINE_WEB_ATLAS, fault);
    ASSERT_TRUE(diskAtlas.has_value()) << fault;

    app::InstallPackedAssets();
    EXPECT_EQ(app::Assets::Root(), kPackedRoot);
    EXPECT_EQ(app::Assets::UiAtlas(), kPackedAtlas);
    std::vector<std::string> packed;
    for (const std::string& file : onDisk) {
        const std::string relative = file.substr(std::string(HEMLINE_ASSETS_DIR).size());
        packed.push_back(kPackedRoot + relative);
        std::string bytes;
        ASSERT_EQ(DataFiles::Read(packed.back(), bytes), DataFiles::Fault::None) << relative;
        EXPECT_EQ(json::parse(bytes), json::parse(DiskBytes(file))) << relative;
    }
    EXPECT_EQ(DataFiles::Files(kPackedRoot, DataFiles::Depth::Tree, error), packed);
    std::string atlasBytes;
    ASSERT_EQ(DataFiles::Read(kPackedAtlas, atlasBytes), DataFiles::Fault::None);
    EXPECT_EQ(atlasBytes, DiskBytes(HEMLINE_WEB_ATLAS)) << "binary bytes survive the string literal";

    platform::LogCapture log;
    const std::optional<device::FontAtlas> atlas =
        device::UiFontAtlas::Load(app::Assets::UiFont(), app::Assets::UiAtlas(), fault);
    ASSERT_TRUE(atlas.has_value()) << fault;
    EXPECT_TRUE(*atlas == *diskAtlas);
    EXPECT_EQ(log.Lines().size(), 0U) << "read, not baked again";

    platform::PackedFiles::Remove();
    EXPECT_NE(app::Assets::Root(), kPackedRoot);
    EXPECT_NE(app::Assets::UiAtlas(), kPackedAtlas);
}

TEST_F(PackedAssetsTest, TheShopLoadsAndBuildsFromThePackAsFromTheDisk) {
    const std::string fromDisk = LoadedShop();
    const Drawn diskDrawn = DrawnFrom(app::Assets::Root());

    app::InstallPackedAssets();
    EXPECT_EQ(LoadedShop(), fromDisk);
    const Drawn packDrawn = DrawnFrom(kPackedRoot);
    EXPECT_FALSE(packDrawn.meshes.empty());
    EXPECT_EQ(packDrawn.meshes, diskDrawn.meshes);
    EXPECT_FALSE(packDrawn.images.empty());
    EXPECT_EQ(packDrawn.images, diskDrawn.images);
}

TEST_F(PackedAssetsTest, AGamePlayedFromThePackIsTheGamePlayedFromTheDisk) {
    const std::string fromDisk = PlayedTrace("disk", false);
    const std::string fromPack = PlayedTrace("pack", true);
    EXPECT_NE(fromDisk.find(R"("kind":"summary","levels":5)"), std::string::npos) << "one whole order";
    EXPECT_EQ(fromPack, fromDisk);
}

} // namespace
