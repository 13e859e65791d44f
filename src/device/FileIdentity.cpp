/*
 * Decides whether two paths name one file, by device and inode when both can be examined, and by
 * resolved path when neither can.
 */
#include "device/FileIdentity.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace device {

bool FileIdentity::Same(const std::string& first, const std::string& second) {
    struct stat firstInfo {};
    struct stat secondInfo {};
    const bool firstExists = stat(first.c_str(), &firstInfo) == 0;
    const bool secondExists = stat(second.c_str(), &secondInfo) == 0;
    if (firstExists && secondExists) {
        return firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
    }
    if (firstExists != secondExists) {
        return false;
    }
    std::error_code firstError;
    std::error_code secondError;
    // Resolves the part of a path that exists and normalizes the rest, so "/tmp/./new" and
    // "/tmp/new" match before either is created.
    const std::filesystem::path firstPath = std::filesystem::weakly_canonical(first, firstError);
    const std::filesystem::path secondPath = std::filesystem::weakly_canonical(second, secondError);
    if (firstError || secondError) {
        return first == second;
    }
    return firstPath == secondPath;
}

} // namespace device
