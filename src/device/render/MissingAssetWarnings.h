// MissingAssetWarnings: one warning per missing asset name and object, so a model or texture that does
// not exist yet is reported where it is used without a line every frame.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace device::render {

class MissingAssetWarnings {
public:
    // `kind` names what is missing ("mesh", "texture"), `instead` what is drawn in its place.
    MissingAssetWarnings(std::string kind, std::string instead);

    // Logs the warning the first time `name` is missing for `objectName`.
    void Warn(const std::string& name, std::string_view objectName);

private:
    std::string kind_;
    std::string instead_;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> warned_;
};

} // namespace device::render
