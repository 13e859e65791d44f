// Tests of Rigidbody: semi-implicit integration of velocity and force on the fixed step, forces that
// last one step, gravity, kinematic and switched-off bodies, world-space motion under a parent, copies
// and the designer fields.
//
// Each engine.Frame(0.02f) is one fixed step of dt = 0.02 s. Per step: v += (F / m + g) dt, then
// x += v dt, with the new v.
#include "platform/physics/Rigidbody.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "support/ExpectNear.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::GameObject;
using platform::Rigidbody;
using platform::Scene;
using testing_support::ExpectNear;

namespace {

// Runs bodies through real engine frames and compares position, velocity and pending force with
// values worked out by hand. The tests set a body's fields or add a force first and then call
// engine.Frame, because only the fixed step inside a frame turns them into motion. The main test
// is a table of cases run one after another in one engine, each on its own object. The later tests
// cover when a force is used up, what switching off does, which space velocity is in, and how the
// fields get through copying and loading.
constexpr float kStep = 0.02f;

class RigidbodyTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the scene that is active when the fixture is built, so it has to be declared after
    // the engine. A test that loads another scene must ask the engine for the active one again.
    Scene& scene = engine.ActiveScene();

    // The object belongs to the scene, and the reference is good only until that object is
    // destroyed.
    Rigidbody& MakeBody(const std::string& name = "body") {
        return scene.CreateObject(name).AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, VelocityAndForceIntegrateSemiImplicitly) {
    struct Case {
        std::string name;
        float mass;
        glm::vec3 startVelocity;
        // The two flags have defaults so that a case names them only when it turns them on.
        bool useGravity = false;
        bool isKinematic = false;
        glm::vec3 force;
        // The force is added before each of the first `forceFrames` frames.
        int forceFrames;
        int frames;
        glm::vec3 position;
        glm::vec3 velocity;
    };
    const std::vector<Case> cases = {
        // x = 3 × 0.02 × v.
        {.name = "velocity alone",
         .mass = 1.0f,
         .startVelocity = {1, 0, -2},
         .force = {},
         .forceFrames = 0,
         .frames = 3,
         .position = {0.06f, 0, -0.12f},
         .velocity = {1, 0, -2}},
        // v = 4 / 2 × 0.02 = 0.04 in the first step and stays; x = 0.04 × 0.02 per step, twice.
        // (Explicit Euler would move only once: 0.0008.)
        {.name = "one push, mass 2",
         .mass = 2.0f,
         .startVelocity = {},
         .force = {4, 0, 0},
         .forceFrames = 1,
         .frames = 2,
         .position = {0.0016f, 0, 0},
         .velocity = {0.04f, 0, 0}},
        // v = 0.02, 0.04, 0.06; y = 0.0004 + 0.0008 + 0.0012.
        {.name = "steady push",
         .mass = 1.0f,
         .startVelocity = {},
         .force = {0, 1, 0},
         .forceFrames = 3,
         .frames = 3,
         .position = {0, 0.0024f, 0},
         .velocity = {0, 0.06f, 0}},
        // a = (1, 0, 2) / 0.5; v = (0.04, 0, 0.08); x = v × 0.02.
        {.name = "push on a light body",
         .mass = 0.5f,
         .startVelocity = {},
         .force = {1, 0, 2},
         .forceFrames = 1,
         .frames = 1,
         .position = {0.0008f, 0, 0.0016f},
         .velocity = {0.04f, 0, 0.08f}},
        // v = −9.81 × 0.02 = −0.1962, then −0.3924; y = −0.003924 − 0.007848. Mass does not matter.
        {.name = "gravity",
         .mass = 3.0f,
         .startVelocity = {},
         .useGravity = true,
         .force = {},
         .forceFrames = 0,
         .frames = 2,
         .position = {0, -0.011772f, 0},
         .velocity = {0, -0.3924f, 0}},
        {.name = "no gravity unless asked",
         .mass = 1.0f,
         .startVelocity = {},
         .force = {},
         .forceFrames = 0,
         .frames = 5,
         .position = {0, 0, 0},
         .velocity = {0, 0, 0}},
        {.name = "kinematic body stays put",
         .mass = 1.0f,
         .startVelocity = {1, 0, 0},
         .useGravity = true,
         .isKinematic = true,
         .force = {5, 0, 0},
         .forceFrames = 1,
         .frames = 2,
         .position = {0, 0, 0},
         .velocity = {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The case name doubles as the object name. Every case gets a new body, so no velocity or
        // force carries over from the case before.
        Rigidbody& body = MakeBody(c.name);
        body.mass = c.mass;
        body.velocity = c.startVelocity;
        body.useGravity = c.useGravity;
        body.isKinematic = c.isKinematic;
        for (int frame = 0; frame < c.frames; ++frame) {
            if (frame < c.forceFrames) {
                // Added before the frame, so the force counts in that same frame's step. With
                // forceFrames 1 and frames 2, frame 0 pushes and frame 1 only coasts on the
                // velocity gained.
                body.AddForce(c.force);
            }
            engine.Frame(kStep);
        }
        // The tolerance is far below the smallest distance expected of a moving case, 0.0008, so
        // using the old velocity in place of the new one would show.
        ExpectNear(body.GetTransform().Position(), c.position, 1e-6f, c.name + " position");
        ExpectNear(body.velocity, c.velocity, 1e-6f, c.name + " velocity");
        // This holds for the kinematic case too: its push of 5 is dropped with the step, not
        // stored up for later.
        EXPECT_EQ(body.PendingForce(), glm::vec3(0.0f)) << c.name << ": forces are cleared after their step";
        // Removed at once, so the next case runs without this body in the scene.
        body.GetGameObject().DestroyImmediate();
    }
}

TEST_F(RigidbodyTest, ForcesAddUpAndWaitForTheNextFixedStep) {
    Rigidbody& body = MakeBody();
    body.AddForce({1, 0, 0});
    body.AddForce({0, 0, 3});
    EXPECT_EQ(body.PendingForce(), glm::vec3(1, 0, 3));

    // A stopped clock runs no fixed step: the force waits.
    engine.GetTime().SetTimeScale(0.0f);
    engine.Frame(kStep);
    EXPECT_EQ(body.PendingForce(), glm::vec3(1, 0, 3));
    // AddForce itself leaves velocity alone; only a step turns the stored sum into speed.
    EXPECT_EQ(body.velocity, glm::vec3(0.0f));

    engine.GetTime().SetTimeScale(1.0f);
    engine.Frame(kStep);
    // v = (1, 0, 3) × 0.02, once.
    ExpectNear(body.velocity, {0.02f, 0, 0.06f}, 1e-7f, "velocity");
    // A second step with nothing added. Had the force lasted, the velocity would have doubled to
    // (0.04, 0, 0.12).
    engine.Frame(kStep);
    ExpectNear(body.velocity, {0.02f, 0, 0.06f}, 1e-7f, "velocity a step later");
}

TEST_F(RigidbodyTest, SwitchedOffBodiesDoNotMove) {
    struct Case {
        std::string name;
        // Plain function pointers are enough because the lambdas in the table capture nothing.
        void (*switchOff)(Rigidbody&);
        void (*switchOn)(Rigidbody&);
    };
    const std::vector<Case> cases = {
        {.name = "disabled",
         .switchOff = [](Rigidbody& b) { b.SetEnabled(false); },
         .switchOn = [](Rigidbody& b) { b.SetEnabled(true); }},
        {.name = "object deactivated",
         .switchOff = [](Rigidbody& b) { b.GetGameObject().SetActive(false); },
         .switchOn = [](Rigidbody& b) { b.GetGameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        Rigidbody& body = MakeBody(c.name);
        body.velocity = {1, 0, 0};
        c.switchOff(body);
        engine.Frame(kStep);
        // Compared exactly, since a body that is not stepped keeps the position it was created
        // with.
        EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0.0f)) << c.name;
        c.switchOn(body);
        engine.Frame(kStep);
        // One step's worth, 1 × 0.02. The velocity outlives the switch, and the frame spent
        // switched off is not made up for, which would give 0.04.
        ExpectNear(body.GetTransform().Position(), {0.02f, 0, 0}, 1e-7f, c.name + " switched on again");
        body.GetGameObject().DestroyImmediate();
    }
}

TEST_F(RigidbodyTest, VelocityIsInWorldSpaceUnderAScaledParent) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child", parent);
    Rigidbody& body = child.AddComponent<Rigidbody>();
    body.velocity = {1, 0, 0};

    engine.Frame(kStep);
    // 0.02 m in the world is 0.01 in the parent's doubled units.
    ExpectNear(child.GetTransform().Position(), {10.02f, 0, 0}, 1e-5f, "world position");
    // Adding the velocity straight to the local position would give 0.02 here and 10.04 in the
    // world.
    ExpectNear(child.GetTransform().LocalPosition(), {0.01f, 0, 0}, 1e-6f, "local position");
}

TEST_F(RigidbodyTest, CopiesKeepTheDesignerStateButNoPendingForce) {
    GameObject& original = scene.CreateTemplate("hand");
    Rigidbody& body = original.AddComponent<Rigidbody>();
    body.mass = 4.0f;
    body.velocity = {0, 0, 1};
    body.isKinematic = true;
    body.useGravity = true;
    // Left pending on purpose. No frame runs in this test, so a zero on the copy can't come from a
    // step having cleared it.
    body.AddForce({9, 9, 9});

    GameObject& copy = scene.Instantiate(original);
    const Rigidbody* copied = copy.GetComponent<Rigidbody>();
    // An assert, not an expect, so that the test stops here instead of reading through a null
    // pointer.
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->mass, 4.0f);
    EXPECT_EQ(copied->velocity, glm::vec3(0, 0, 1));
    EXPECT_TRUE(copied->isKinematic);
    EXPECT_TRUE(copied->useGravity);
    EXPECT_EQ(copied->PendingForce(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, SceneFilesSetTheDesignerFields) {
    // Comes before the scene is built, because the text names its component only by the type name
    // "Rigidbody".
    platform::RegisterEngineTypes();
    const std::string text = R"({"objects": [{"name": "Hand", "components": [{"type": "Rigidbody",
        "fields": {"mass": 2.5, "velocity": [0, 1, 0], "isKinematic": true, "useGravity": true}}]}]})";
    const platform::SceneFile file = platform::SceneFile::Parse("body.json", text);
    // The builder captures the parsed file by value, so it holds its own copy to build from
    // whenever the scene is loaded.
    engine.GetSceneManager().Register("body", [file](Scene& s) { file.Build(s); });
    ASSERT_TRUE(engine.GetSceneManager().Load("body"));

    // Looks in the scene that is active after the load, not in the fixture's reference from before
    // it. No frame has run since, so the fields are read just as the file set them.
    GameObject* hand = engine.ActiveScene().FindPath("/Hand");
    ASSERT_NE(hand, nullptr);
    const Rigidbody* body = hand->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 2.5f);
    EXPECT_EQ(body->velocity, glm::vec3(0, 1, 0));
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
}

} // namespace
