#include "platform/data/JsonFile.h"

#include "platform/data/SceneFileError.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

nlohmann::json JsonFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SceneFileError(path + ": can not be read (missing, or no permission)");
    }
    // Read whole into one buffer of the file's size: a stream copy would copy the text twice more.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        if (static_cast<std::uintmax_t>(size) >= text.max_size()) {
            throw SceneFileError(path + ": too large to read");
        }
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<std::size_t>(in.gcount()));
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
