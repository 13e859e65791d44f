/*
 * Exercises the `SingletonScriptable` accessor through two settings types, using real JSON files
 * in a temporary folder. Each test points `Resources` at its folder, writes zero or more assets,
 * calls `Instance()` and then checks which object came back and what was logged. The accessors
 * keep their asset and the quitting flag in state that outlives a test, so the fixture resets them
 * before and after each one. The outcomes covered are one asset found, none found, several found,
 * a faulty file, a destroyed asset, quitting and concurrent first access.
 */
#include "game/core/SingletonScriptable.h"
#include "game/services/GameSettings.h"
#include "game/services/RegisterSettingsTypes.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFileError.h"
#include "platform/data/TypeBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using platform::LogCapture;
using platform::LogLevel;
using platform::Resources;
using TARSEL::GameSettings;
using testing_support::TempFolder;

namespace {

// A second settings type: each type has its own asset, all share the quitting flag.
class TrimSettings : public TARSEL::SingletonScriptable<TrimSettings> {
public:
    std::string ribbon = "satin";
    static void Describe(platform::TypeBuilder<TrimSettings>& type) {
        type.Field<&TrimSettings::ribbon>("ribbon");
    }
};

// The name in the brackets is the one the type is registered under, as the `Tests.TrimSettings`
// messages below also show. This text is logged at Info level, the other two at Warning.
const std::string kCreated =
    "[SingletonScriptable<TARSEL.GameSettings>] An instance is needed in the scene and no "
    "existing instances were found, so a new instance will be created.";
const std::string kQuitting =
    "[SingletonScriptable<TARSEL.GameSettings>] Instance will not be returned because the "
    "application is quitting.";

// Splices the text into the JSON unescaped, so it must hold no quotes or backslashes.
// `SettingsFile("fixed")` gives a GameSettings asset whose `shareMessage` is `fixed`.
std::string SettingsFile(const std::string& shareMessage) {
    return R"({"type": "TARSEL.GameSettings", "fields": {"shareMessage": ")" + shareMessage + R"("}})";
}

// GoogleTest builds a new fixture for each test, so the folder and the log capture are fresh,
// while the accessors are static and need an explicit reset. `TearDown` puts the old root back
// before the folder is destroyed.
class SingletonScriptableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TARSEL::RegisterSettingsTypes();
        platform::RegisterType<TrimSettings>("Tests.TrimSettings");
    }
    void SetUp() override {
        Resources::SetRoot(folder.Path());
        ResetAccessors();
    }
    void TearDown() override {
        ResetAccessors();
        Resources::SetRoot(previousRoot);
    }
    // Resets both types, since each keeps its own asset. Leaving one out would let an asset found
    // in one test's folder be returned in the next.
    static void ResetAccessors() {
        GameSettings::ResetForTests();
        TrimSettings::ResetForTests();
    }

    // Read while the fixture is constructed, before `SetUp` replaces the root, so `TearDown` can
    // put the original back.
    std::string previousRoot = Resources::Root();
    TempFolder folder;
    LogCapture log;
};

TEST_F(SingletonScriptableTest, OneShippedAssetIsReturnedSilentlyAndNotLoadedAgain) {
    folder.Write("GameSettings.json", SettingsFile("from the file"));
    // Loading directly first gives a pointer to compare with: `Instance()` must return that same
    // loaded object, not a second copy of the file.
    const auto shipped = Resources::LoadAll<GameSettings>();
    ASSERT_EQ(shipped.size(), 1u);

    const auto first = GameSettings::Instance();
    EXPECT_EQ(first, shipped[0]);
    EXPECT_EQ(first->shareMessage, "from the file");

    // Loading again would now fail on the broken file.
    folder.Write("GameSettings.json", "{ broken");
    EXPECT_EQ(GameSettings::Instance(), first);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonScriptableTest, NoShippedAssetCreatesOneWithTheDefaultsAndSaysSoOnce) {
    const auto created = GameSettings::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->shareMessage, "Hey, Check this game out.");
    EXPECT_EQ(created->AppUrl(), "https://example.com/hemline");

    // The created asset stays, even once a file turns up.
    folder.Write("GameSettings.json", SettingsFile("too late"));
    EXPECT_EQ(GameSettings::Instance(), created);
    EXPECT_EQ(GameSettings::Instance(), created);

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].message, kCreated);
}

struct DuplicateCase {
    std::vector<std::string> files;
    std::string warning;
};

TEST_F(SingletonScriptableTest, SeveralShippedAssetsKeepTheFirstAndDestroyTheRest) {
    const std::vector<DuplicateCase> cases = {
        {.files = {"a.json", "b.json"},
         .warning = "[SingletonScriptable<TARSEL.GameSettings>] There should never be more than one "
                    "SingletonScriptable "
                    "of "
                    "type TARSEL.GameSettings in the scene, but 2 were found. The first instance found will "
                    "be used, "
                    "and all "
                    "others will be destroyed."},
        {.files = {"a.json", "b.json", "c.json"},
         .warning = "[SingletonScriptable<TARSEL.GameSettings>] There should never be more than one "
                    "SingletonScriptable "
                    "of "
                    "type TARSEL.GameSettings in the scene, but 3 were found. The first instance found will "
                    "be used, "
                    "and all "
                    "others will be destroyed."},
    };
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.warning);
        // A folder per case keeps the files of the two-asset case out of the three-asset count.
        TempFolder root;
        for (const std::string& file : c.files) {
            root.Write(file, SettingsFile("from " + file));
        }
        Resources::SetRoot(root.Path());
        ResetAccessors();
        log.Clear();
        // Holds on to all the loaded assets before the accessor runs, so the ones it destroys can
        // still be asked about afterwards.
        const auto loaded = Resources::LoadAll<GameSettings>();
        ASSERT_EQ(loaded.size(), c.files.size());

        const auto settings = GameSettings::Instance();
        EXPECT_EQ(settings, loaded[0]);
        EXPECT_EQ(settings->shareMessage, "from a.json");
        EXPECT_TRUE(Resources::IsLive(loaded[0]));
        for (std::size_t i = 1; i < loaded.size(); ++i) {
            EXPECT_FALSE(Resources::IsLive(loaded[i])) << "asset " << i;
        }

        // The duplicates are dealt with on the first access, so this one adds no second warning to
        // the log.
        EXPECT_EQ(GameSettings::Instance(), settings);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].message, c.warning);
    }
}

struct QuittingCase {
    const char* name;
    bool shipped = false;
    bool accessedBefore = false;
};

TEST_F(SingletonScriptableTest, WhileQuittingEveryAccessReturnsNoneAndWarns) {
    const std::vector<QuittingCase> cases = {
        {.name = "before any access", .shipped = true},
        {.name = "after the shipped asset was found", .shipped = true, .accessedBefore = true},
        {.name = "after an asset was created", .accessedBefore = true},
    };
    for (const QuittingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        if (c.shipped) {
            root.Write("GameSettings.json", SettingsFile("shipped"));
        }
        Resources::SetRoot(root.Path());
        // Also clears the quitting flag left by the previous case; with it still set, the early
        // access below would get null.
        ResetAccessors();
        if (c.accessedBefore) {
            ASSERT_NE(GameSettings::Instance(), nullptr);
        }
        // Drops the creation message that the third case logs on its early access, which would
        // otherwise make four lines instead of three.
        log.Clear();

        GameSettings::BeginQuitting();
        EXPECT_TRUE(GameSettings::Quitting());
        // Unlike the creation message, this warning comes with each access: three calls, three
        // lines.
        for (int call = 0; call < 3; ++call) {
            EXPECT_EQ(GameSettings::Instance(), nullptr) << "call " << call;
        }
        ASSERT_EQ(log.Lines().size(), 3u);
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.level, LogLevel::Warning);
            EXPECT_EQ(line.message, kQuitting);
        }
    }
}

TEST_F(SingletonScriptableTest, QuittingLoadsNothing) {
    // Loading this broken file would throw, so a plain null shows that the quitting flag is
    // checked before any loading.
    folder.Write("GameSettings.json", "{ broken");
    GameSettings::BeginQuitting();
    EXPECT_EQ(GameSettings::Instance(), nullptr);
}

// The flag is set through `TrimSettings` alone, yet `GameSettings` refuses too; each type's
// warning still carries its own name.
TEST_F(SingletonScriptableTest, QuittingIsSharedByEverySettingsType) {
    TrimSettings::BeginQuitting();
    EXPECT_TRUE(GameSettings::Quitting());
    EXPECT_EQ(GameSettings::Instance(), nullptr);
    EXPECT_EQ(TrimSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[SingletonScriptable<Tests.TrimSettings>] Instance will not be "
                             "returned because the application is quitting."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kQuitting));
}

TEST_F(SingletonScriptableTest, EachSettingsTypeHasItsOwnAsset) {
    folder.Write("GameSettings.json", SettingsFile("shipped"));
    const auto settings = GameSettings::Instance();
    const auto trim = TrimSettings::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(settings->shareMessage, "shipped");
    EXPECT_EQ(trim->ribbon, "satin");
    // The GameSettings asset was found, which is silent, so the one line comes from creating the
    // TrimSettings asset.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].message,
              "[SingletonScriptable<Tests.TrimSettings>] An instance is needed in the scene "
              "and no existing instances were found, so a new instance will be created.");
}

TEST_F(SingletonScriptableTest, AFaultyAssetThrowsAndTheNextAccessStartsOver) {
    folder.Write("GameSettings.json", R"({"type": "TARSEL.GameSettings", "fields": {"shareMessage": 5}})");
    EXPECT_THROW(GameSettings::Instance(), platform::SceneFileError);

    // The lock was released and nothing was kept.
    folder.Write("GameSettings.json", SettingsFile("fixed"));
    const auto settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->shareMessage, "fixed");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonScriptableTest, ADestroyedAssetIsFoundAgain) {
    folder.Write("GameSettings.json", SettingsFile("shipped"));
    const auto first = GameSettings::Instance();
    Resources::Unload(first);

    const auto second = GameSettings::Instance();
    ASSERT_NE(second, nullptr);
    // `first` still holds the unloaded object, so the new one can't have been given the same
    // address.
    EXPECT_NE(second, first);
    EXPECT_TRUE(Resources::IsLive(second));
    EXPECT_EQ(second->shareMessage, "shipped");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonScriptableTest, ResetForTestsGivesAFreshAccessor) {
    // Leaves both kinds of state behind, a kept asset and the quitting flag, for the reset to
    // clear. If the asset survived it, the file written below would be ignored.
    const auto created = GameSettings::Instance();
    GameSettings::BeginQuitting();
    GameSettings::ResetForTests();
    EXPECT_FALSE(GameSettings::Quitting());

    folder.Write("GameSettings.json", SettingsFile("shipped"));
    const auto found = GameSettings::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, created);
    EXPECT_EQ(found->shareMessage, "shipped");
}

TEST_F(SingletonScriptableTest, ConcurrentFirstAccessesShareOneCreatedAsset) {
    constexpr int kThreads = 8;
    // Sized up front with one slot per thread, so the threads write to different elements and the
    // vector needs no lock. The slots are read only after all joins.
    std::vector<std::shared_ptr<GameSettings>> seen(kThreads);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&seen, i] { seen[static_cast<std::size_t>(i)] = GameSettings::Instance(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    ASSERT_NE(seen[0], nullptr);
    for (const auto& settings : seen) {
        EXPECT_EQ(settings, seen[0]);
    }
    // One creation message for eight threads: the others waited for the asset or found it made.
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
}

} // namespace
