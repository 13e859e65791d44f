// StageTarget: the one component of a type that a stage driver plays against, found in the scene once
// and then held by a weak handle.
//
// The scene is searched again only when the held component is gone (destroyed, or the scene reloaded)
// or no longer active in the hierarchy, the two cases in which a search would not find it: a stage
// has one of each such component, so a search every frame would only find the same one again. Nothing
// found is not remembered, so a component that appears later is found on a later frame.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

namespace app {

template <class T>
class StageTarget {
public:
    T* Find(const platform::Scene& scene) {
        if (T* held = held_.Get(); held != nullptr && held->GetGameObject().ActiveInHierarchy()) {
            return held;
        }
        T* found = scene.FindObjectOfType<T>();
        held_ = found;
        return found;
    }

private:
    platform::Handle<T> held_;
};

} // namespace app
