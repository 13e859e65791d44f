/*
 * Gives every component its enabled switch, its destruction request and the registry-driven parts
 * that need the dynamic type. SetEnabled and Destroy change flags here, then hand the work to
 * Lifecycle or to the scene.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/Scene.h"

#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

#include <typeinfo>

namespace platform {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag is stored even on a dead component, which then gets neither Wake nor Sleep.
    enabled_ = enabled;
    if (dead_) {
        return;
    }
    if (enabled) {
        Lifecycle::Wake(*this);
    } else {
        Lifecycle::Sleep(*this);
    }
}

void Component::Destroy() {
    if (dead_ || destroyRequested_) {
        return;
    }
    // Set before the request, so a repeated Destroy asks the scene only once.
    destroyRequested_ = true;
    gameObject_->GetScene().RequestDestroy(*this);
}

std::string Component::TypeName() const {
    return codec::TypeName(typeid(*this));
}

void Component::RemapHandles(const CloneMap& map) {
    TypeRegistry::RemapFields(*this, map);
}

} // namespace platform
