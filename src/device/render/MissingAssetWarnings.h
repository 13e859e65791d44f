// MissingAssetWarnings: a warning for a missing asset the first time it is used (by name, or by name and
// object), naming the asset and the object, so a model or texture that does not exist yet is reported
// where it is used without a line every frame.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace device::render {

class MissingAssetWarnings {
public:
    enum class Once { PerName, PerNameAndObject };

    // `kind` names what is missing ("mesh", "texture"), `instead` what is drawn in its place.
    MissingAssetWarnings(std::string kind, std::string instead, Once once);

    // Logs the warning the first time `name` is missing (for `objectName`, when once per object).
    void Warn(const std::string& name, std::string_view objectName);

private:
    std::string kind_;
    std::string instead_;
    Once once_;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> warned_;
};

} // namespace device::render
