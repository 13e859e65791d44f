// JsonFile: reads a data file (scene, resource, sound list) as JSON, with one clear message on failure.
//
// A data file holds at most kMostBytes and nests at most kDeepest arrays and objects: far more than the
// game's own files need (the largest shipped one is 180 KB and nests 16 deep), and little enough that a
// broken or hostile file can not take the memory or the stack of the code that walks it.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

class JsonFile {
public:
    static constexpr std::size_t kMostBytes = std::size_t{8} << 20;
    static constexpr int kDeepest = 100;

    // The file's JSON; throws SceneFileError "<path>: can not be read ...", "<path>: not valid JSON: ..."
    // or "<path>: line L, column C: ..." for a value beyond the bounds.
    static nlohmann::json Read(const std::string& path);
    // As Read, and how many bytes the file holds into `bytes`.
    static nlohmann::json Read(const std::string& path, std::size_t& bytes);
    // `text` parsed as if it were the file `path`.
    static nlohmann::json Parse(const std::string& path, const std::string& text);
};

} // namespace platform
