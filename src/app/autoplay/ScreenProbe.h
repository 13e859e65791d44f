// ScreenProbe: what the player sees where: screen points of world objects and UI, and what a press
// at a point would reach. Reads the scene only.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace platform {
class Camera;
class GameObject;
class Scene;
} // namespace platform

namespace app {

class ScreenProbe {
public:
    // The pixel of a world point through the main camera, or nullopt when there is no camera or the
    // point is behind it or off the screen.
    static std::optional<glm::vec2> WorldToScreen(glm::vec3 world);
    // The same through a camera already found (nullopt when there is none).
    static std::optional<glm::vec2> WorldToScreen(const platform::Camera* camera, glm::vec3 world);
    // The centre of a UI object's rectangle, when it is shown, fully grown (unless `anySize`: a pulsing
    // button is tapped at whatever size it has) and a press there reaches it (or one of its children).
    static std::optional<glm::vec2> TapPointOf(const platform::Scene& scene, platform::GameObject& ui,
                                               bool anySize = false);
    // A point of a shown UI object's rectangle where a press reaches it (a pad may lie partly under a hint
    // image): the centre when it is clear, else the first clear point of a grid over the rectangle.
    static std::optional<glm::vec2> ReachablePointOf(const platform::Scene& scene, platform::GameObject& ui);
    // The screen point of a world object when a press there lands on its collider: its centre, else a
    // point of its collider that shows; nullopt when none does.
    static std::optional<glm::vec2> PressPointOf(platform::Scene& scene, platform::GameObject& object);
    // Whether a UI object and all its parents are at full size (a popping panel is not pressed early).
    static bool FullyGrown(const platform::GameObject& ui);
};

} // namespace app
