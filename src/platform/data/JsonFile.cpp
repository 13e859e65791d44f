#include "platform/data/JsonFile.h"

#include "platform/data/DataFiles.h"
#include "platform/data/SceneFileError.h"

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

nlohmann::json JsonFile::Read(const std::string& path) {
    std::string text;
    switch (DataFiles::Read(path, text)) {
    case DataFiles::Fault::Unreadable:
        throw SceneFileError(path + ": can not be read (missing, or no permission)");
    case DataFiles::Fault::TooLarge:
        throw SceneFileError(path + ": too large to read");
    case DataFiles::Fault::None:
        break;
    }
    return Parse(path, text);
}

nlohmann::json JsonFile::Parse(const std::string& path, const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 14: ...".
        std::string reason = e.what();
        if (const auto at = reason.find(" at line "); at != std::string::npos) {
            reason = reason.substr(at + 4);
        }
        throw SceneFileError(path + ": not valid JSON: " + reason);
    }
}

} // namespace platform
