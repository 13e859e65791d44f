// FileIdentity: whether two paths name one file, however they are spelled (relative or absolute, through
// `.`, `..` or symbolic links, or two hard links to it).
#pragma once

#include <string>

namespace device {

class FileIdentity {
public:
    // Files that exist are the same when their device and inode are; a path with no file yet is the same as
    // another when both lead to one canonical path.
    static bool Same(const std::string& first, const std::string& second);
};

} // namespace device
