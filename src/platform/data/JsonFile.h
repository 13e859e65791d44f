// JsonFile: reads a data file (scene, resource, sound list) as JSON, with one clear message on failure.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

class JsonFile {
public:
    // The file's JSON; throws SceneFileError "<path>: can not be read ..." or "<path>: not valid JSON: ...".
    static nlohmann::json Read(const std::string& path);
    // `text` parsed as if it were the file `path`.
    static nlohmann::json Parse(const std::string& path, const std::string& text);
};

} // namespace platform
