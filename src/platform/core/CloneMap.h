// CloneMap: which object and component of a cloned tree came from which original.
#pragma once

#include <unordered_map>

namespace platform {

class GameObject;
class Component;

class CloneMap {
public:
    void Add(const GameObject* original, GameObject* clone) { objects_[original] = clone; }
    void Add(const Component* original, Component* clone) { components_[original] = clone; }
    // The clone of `original`, or nullptr when it was not part of the cloned tree.
    GameObject* Find(const GameObject* original) const;
    Component* Find(const Component* original) const;

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

} // namespace platform
