// PicturePath: checks, before a run plays, that its pictures can be written where they were asked for,
// so a run that could not keep them stops before it touches anything.
#pragma once

#include <string>

namespace app {

class PicturePath {
public:
    // A file: its folder exists and can be written, and the path is not a folder itself.
    static bool CheckFile(const std::string& path, std::string& error);
    // A folder: made with its parents when missing, and writable.
    static bool PrepareFolder(const std::string& path, std::string& error);
};

} // namespace app
