/*
 * Registers the camera and blur types, each under the text name written beside it.
 */
#include "platform/EngineTypes.h"

#include "platform/BlurEffect.h"
#include "platform/Camera.h"
#include "platform/TypeBuilder.h"

namespace platform {

void RegisterEngineTypes() {
    RegisterType<Camera>("Camera");
    RegisterType<BlurEffect>("BlurEffect");
    RegisterType<BlurSource>("BlurSource");
}

} // namespace platform
