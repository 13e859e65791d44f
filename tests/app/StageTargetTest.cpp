// The bot's held targets: found once, found again when the held one goes or hides, and never a stale one.
#include "app/autoplay/StageTarget.h"
#include "app/autoplay/StageCamera.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using platform::Camera;
using platform::GameObject;

class StageTargetTest : public testing::Test {
protected:
    Camera& AddCamera(const char* name) {
        return engine.ActiveScene().CreateObject(name).AddComponent<Camera>();
    }
    platform::Engine engine;
};

TEST_F(StageTargetTest, TheHeldTargetIsReplacedWhenItGoesOrHidesAndNothingFoundIsNotRemembered) {
    platform::Scene& scene = engine.ActiveScene();
    app::StageTarget<Camera> target;
    EXPECT_EQ(target.Find(scene), nullptr);
    Camera& first = AddCamera("First");
    EXPECT_EQ(target.Find(scene), &first);
    Camera& second = AddCamera("Second");
    EXPECT_EQ(target.Find(scene), &first);

    first.GetGameObject().SetActive(false);
    EXPECT_EQ(target.Find(scene), &second);
    first.GetGameObject().SetActive(true);
    // Held while it stays: the one a search found, for the rest of the stage.
    EXPECT_EQ(target.Find(scene), &second);

    second.GetGameObject().DestroyImmediate();
    EXPECT_EQ(target.Find(scene), &first);
    first.GetGameObject().DestroyImmediate();
    EXPECT_EQ(target.Find(scene), nullptr);
}

TEST_F(StageTargetTest, TheStageCameraIsTheMainCameraUntilItIsSwitchedOff) {
    Camera& main = AddCamera("Main");
    main.GetGameObject().SetTag("MainCamera");
    Camera& other = AddCamera("Other");
    app::StageCamera camera;
    EXPECT_EQ(camera.Find(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(camera.Find(), &other);
    other.GetGameObject().DestroyImmediate();
    EXPECT_EQ(camera.Find(), nullptr);
    main.SetEnabled(true);
    EXPECT_EQ(camera.Find(), &main);
}

} // namespace
