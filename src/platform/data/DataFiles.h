// DataFiles: the one way the game's data files (scenes, models, images, the palette, resources, sounds,
// the font's atlas) are read. The packed table (PackedFiles) answers for the paths in its folders, when
// one is installed; the disk answers otherwise, so a desktop build reads the disk exactly as it always has.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

class DataFiles {
public:
    enum class Kind { Missing, File, Folder, Other };
    enum class Fault { None, Unreadable, TooLarge };
    enum class Depth { Folder, Tree };

    DataFiles() = delete;

    // What is at `path`. `error` is set when the disk can not tell (Other then); a missing path is no error.
    static Kind KindOf(const std::string& path, std::error_code& error);
    static bool IsFile(const std::string& path);
    static bool IsFolder(const std::string& path);
    // Whether the packed table answers for `path`: what it says never changes while the program runs.
    static bool IsPacked(const std::string& path);

    // The whole file into `bytes`: Unreadable when it is missing or can not be opened, TooLarge when it
    // holds more than `most` bytes (nothing is read then).
    static Fault Read(const std::string& path, std::string& bytes,
                      std::size_t most = std::numeric_limits<std::size_t>::max());

    // Every file in `folder` (and in its subfolders for Tree), named `folder`/rest, sorted folder by folder
    // with names compared byte-wise. `error` is set as a listing of the disk sets it: a missing folder is
    // an error here.
    static std::vector<std::string> Files(const std::string& folder, Depth depth, std::error_code& error);
};

} // namespace platform
