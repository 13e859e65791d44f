// UiCanvasSpace: the matrices that take a canvas's objects to clip space.
//
// A screen-space canvas's world positions are the engine's screen pixels (origin bottom left, y up), so
// one scale maps them onto whatever target is drawn into, of the screen's size or not. A world-space
// canvas goes through the main camera's view and projection, made here from its pose and field of
// view the way Camera::WorldToScreenPoint reads them, so a label lands where the engine thinks it is.
#pragma once

#include "platform/render/Camera.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace device::render {

class UiCanvasSpace {
public:
    // Screen pixels to clip space, for a screen of `screen` pixels.
    static glm::mat4 ScreenToClip(glm::vec2 screen);
    // World to clip space through `camera`, on a screen of `screen` pixels (its aspect).
    static glm::mat4 WorldToClip(const platform::Camera& camera, glm::vec2 screen);
};

} // namespace device::render
