/*
 * Routes enabling to Lifecycle, destruction to the owning scene, and naming and handle remapping
 * to the TypeRegistry.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"

#include "platform/core/TypeRegistry.h"

#include <typeinfo>

namespace platform {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the dead check, so a dead component still records the flag but is neither
    // woken nor put to sleep.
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
    // Marked before the scene is asked, so a repeated call returns early.
    destroyRequested_ = true;
    gameObject_->GetScene().RequestDestroy(*this);
}

std::string Component::TypeName() const {
    return TypeRegistry::NameOf(typeid(*this));
}

void Component::RemapHandles(const CloneMap& map) {
    TypeRegistry::RemapFields(*this, map);
}

} // namespace platform
