// ObjectBrush: the settings of a designer's object brush, and the template it places next.
//
// What paints with these settings is a designer tool, not part of the game; the game only keeps them
// and picks templates.
#pragma once

#include "game/util/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeBuilder.h"

#include <glm/vec3.hpp>
#include <vector>

namespace TARSEL {

class ObjectBrush : public platform::Component {
public:
    // Where the brush is, in the world.
    glm::vec3 MousePosition{0.0f, 0.0f, 0.0f};
    // What placed objects go under.
    platform::Handle<platform::Transform> _parent;
    glm::vec3 _scale{1.0f, 1.0f, 1.0f};
    Color32 _brushColor;
    float _brushSize = 0.1f;
    // The templates the brush places.
    std::vector<platform::Handle<platform::GameObject>> _prefabs;

    // A template picked uniformly; nullptr when there are none (or the picked one has gone).
    platform::GameObject* GetRandomPrefab() const;

    static void Describe(platform::TypeBuilder<ObjectBrush>& type);
};

} // namespace TARSEL
