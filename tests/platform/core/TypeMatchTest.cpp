/*
 * Checks which component an object hands back when asked for a type: the first one added that is
 * of that type or derives from it, or null when none is. Empty component classes supply the kinds
 * of match, including an interface that does not itself derive from Component. The fixture gives
 * each test a new engine and object, and the second test runs frames to see the answers change as
 * components come and go.
 */
#include "platform/core/TypeMatch.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>
#include <vector>

using platform::Component;
using platform::Engine;
using platform::GameObject;

namespace {

// A family as the game has them: a base the game asks for, exact types below it, and an interface beside
// Component that one of them also is.
class Shape : public Component {};
class Box : public Shape {};
class Ball : public Shape {};
class RoundBall final : public Ball {};
class Tappable {
public:
    virtual ~Tappable() = default;
};
class Button : public Component, public Tappable {};
class Plain : public Component {};

class TypeMatchTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared after the engine, since members are initialized in that order and this
    // one reads the engine's scene.
    GameObject& object = engine.ActiveScene().CreateObject("Object");
};

TEST_F(TypeMatchTest, GetComponentFindsTheFirstComponentOfTheTypeOrBelowIt) {
    Plain& plain = object.AddComponent<Plain>();
    Ball& ball = object.AddComponent<Ball>();
    Box& box = object.AddComponent<Box>();
    RoundBall& round = object.AddComponent<RoundBall>();
    Button& button = object.AddComponent<Button>();

    // Plain was added first but is no Shape, so the search passes over it and stops at the Ball.
    EXPECT_EQ(object.GetComponent<Shape>(), &ball);
    EXPECT_EQ(object.GetComponent<Box>(), &box);
    EXPECT_EQ(object.GetComponent<Ball>(), &ball);
    EXPECT_EQ(object.GetComponent<RoundBall>(), &round);
    EXPECT_EQ(object.GetComponent<Component>(), &plain);
    // Tappable is Button's second base, so its part of the object can sit at another address than
    // the Button itself.
    EXPECT_EQ(object.GetComponent<Tappable>(), static_cast<Tappable*>(&button));
    EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&ball, &box, &round}));
    EXPECT_EQ(object.GetComponents<Ball>(), (std::vector<Ball*>{&ball, &round}));

    GameObject& other = engine.ActiveScene().CreateObject("Other");
    other.AddComponent<Plain>();
    EXPECT_EQ(other.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(other.GetComponent<Tappable>(), nullptr);
}

TEST_F(TypeMatchTest, GetComponentFollowsAddingAndDestroying) {
    Ball& first = object.AddComponent<Ball>();
    EXPECT_EQ(object.GetComponent<Shape>(), &first);
    first.Destroy();
    EXPECT_EQ(object.GetComponent<Shape>(), &first) << "a destroyed component stays until the frame ends";
    engine.Frame();
    EXPECT_EQ(object.GetComponent<Shape>(), nullptr);

    // Added after the lookup above came back null, so a remembered null would fail the checks
    // below.
    Box& box = object.AddComponent<Box>();
    Ball& second = object.AddComponent<Ball>();
    EXPECT_EQ(object.GetComponent<Shape>(), &box);
    EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&box, &second}));
    box.Destroy();
    engine.Frame();
    EXPECT_EQ(object.GetComponent<Shape>(), &second);
    EXPECT_EQ(object.GetComponent<Box>(), nullptr);
}

} // namespace
