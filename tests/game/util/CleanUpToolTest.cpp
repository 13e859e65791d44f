// Tests of the clean-up tool Test: DeleteInActive removes every inactive child in one call, runs of
// them included, and keeps the active ones in order.
#include "game/GameTypes.h"
#include "game/util/Test.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class CleanUpToolTest : public testing_support::SceneFixture {
protected:
    CleanUpToolTest() : SceneFixture(1) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    // A root with the tool and one child per letter of `layout`: 'a' active, 'i' inactive, 'n' active
    // itself but under an inactive parent of its own ("n" children sit under an inactive holder).
    ::Test& Load(const std::string& layout) {
        std::string children;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const std::string name = "C" + std::to_string(i);
            if (!children.empty()) {
                children += ", ";
            }
            children += R"({"name": ")" + name + R"(", "active": )" + (layout[i] == 'i' ? "false" : "true") +
                        R"(, "children": [{"name": "Grandchild", "active": )" +
                        (layout[i] == 'n' ? "false" : "true") + "}]}";
        }
        testing_support::LoadSceneText(engine, "cleanup.json",
                                       R"({"objects": [
            {"name": "Root", "components": [{"type": "Test"}], "children": [)" +
                                           children + "]}]}");
        return Get<::Test>("/Root");
    }
    std::vector<std::string> ChildNames() {
        std::vector<std::string> names;
        for (const platform::Transform* child : At("/Root").GetTransform().Children()) {
            names.push_back(child->GetGameObject().Name());
        }
        return names;
    }
};

TEST_F(CleanUpToolTest, EveryInactiveChildGoesInOneCall) {
    struct Case {
        std::string layout;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {.layout = "", .kept = {}},
        {.layout = "aaa", .kept = {"C0", "C1", "C2"}},
        {.layout = "iii", .kept = {}},
        {.layout = "aiiia", .kept = {"C0", "C4"}},
        {.layout = "iiaii", .kept = {"C2"}},
        {.layout = "aiaiai", .kept = {"C0", "C2", "C4"}},
        {.layout = "aaii", .kept = {"C0", "C1"}},
        // Only the children themselves count: an inactive grandchild is not the tool's business.
        {.layout = "nain", .kept = {"C0", "C1", "C3"}},
    };
    for (const Case& c : cases) {
        ::Test& tool = Load(c.layout);
        tool.DeleteInActive();
        EXPECT_EQ(ChildNames(), c.kept) << c.layout;
    }
}

TEST_F(CleanUpToolTest, RemovedChildrenAreGoneAtOnceAndTheToolIsAButtonTarget) {
    ::Test& tool = Load("iai");
    platform::GameObject* first = engine.ActiveScene().FindPath("/Root/C0");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(platform::TypeRegistry::Invoke(tool, "DeleteInActive", std::nullopt));
    EXPECT_EQ(engine.ActiveScene().FindPath("/Root/C0"), nullptr) << "not at the end of the frame";
    EXPECT_EQ(engine.ActiveScene().FindPath("/Root/C2/Grandchild"), nullptr) << "with its own children";
    EXPECT_EQ(ChildNames(), std::vector<std::string>{"C1"});
}

TEST_F(CleanUpToolTest, ItsFrameAndStartStepsDoNothing) {
    Load("aia");
    engine.RunFrames(3);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"C0", "C1", "C2"}));
}

} // namespace
