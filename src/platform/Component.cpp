#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/Scene.h"

#include <cxxabi.h>
#include <typeinfo>

namespace platform {

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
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
    destroyRequested_ = true;
    gameObject_->GetScene().RequestDestroy(*this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace platform
