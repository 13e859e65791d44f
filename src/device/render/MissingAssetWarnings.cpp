/*
 * Logs missing assets without repeats by remembering, for each asset name, the objects already
 * reported.
 */
#include "device/render/MissingAssetWarnings.h"

#include "platform/core/Log.h"

namespace device::render {

MissingAssetWarnings::MissingAssetWarnings(std::string kind, std::string instead, Once once)
    : kind_(std::move(kind)), instead_(std::move(instead)), once_(once) {}

void MissingAssetWarnings::Warn(const std::string& name, std::string_view objectName) {
    auto objects = warned_.find(name);
    if (objects == warned_.end()) {
        objects = warned_.emplace(name, std::set<std::string, std::less<>>{}).first;
    }
    // Under PerName one recorded object silences the name for all others. Under PerNameAndObject,
    // two objects lacking the same texture log one line each.
    if (objects->second.contains(objectName) || (once_ == Once::PerName && !objects->second.empty())) {
        return;
    }
    objects->second.emplace(objectName);
    platform::Log::Warning("Renderer: no " + kind_ + " '" + name + "' for " + std::string(objectName) + "; " +
                           instead_ + ".");
}

} // namespace device::render
