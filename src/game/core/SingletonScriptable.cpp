/*
 * Writes the log messages of the settings accessor; finding, unloading and creating assets stays
 * in the header's template. The type arrives as a type_index, so one compiled copy of each
 * function serves every settings type.
 */
#include "game/core/SingletonScriptable.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace TARSEL {
namespace {

// "[SingletonScriptable<TARSEL.GameSettings>]": the registered name, as the type prints itself.
std::string Prefix(std::type_index type) {
    return "[SingletonScriptable<" + platform::TypeRegistry::NameOf(type) + ">]";
}

} // namespace

// Instance calls this before it returns null, without holding its lock, so each request made while
// quitting logs again.
void SingletonScriptableBase::LogQuitting(std::type_index type) {
    platform::Log::Warning(Prefix(type) +
                           " Instance will not be returned because the application is quitting.");
}

// The count includes the asset that is kept: with 3 found, the first is used and two are unloaded
// after this message.
void SingletonScriptableBase::LogDuplicates(std::type_index type, std::size_t count) {
    const std::string name = platform::TypeRegistry::NameOf(type);
    platform::Log::Warning(Prefix(type) +
                           " There should never be more than one SingletonScriptable of type " + name +
                           " in the scene, but " + std::to_string(count) +
                           " were found. The first instance found will be used, and all others will be "
                           "destroyed.");
}

void SingletonScriptableBase::LogCreated(std::type_index type) {
    platform::Log::Info(Prefix(type) + " An instance is needed in the scene and no existing instances were "
                                       "found, so a new instance will be created.");
}

} // namespace TARSEL
