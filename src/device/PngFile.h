// PngFile: writes an RgbaImage as a PNG file (screenshots).
#pragma once

#include "device/RgbaImage.h"

#include <string>

namespace device {

class PngFile {
public:
    // Writes `image` to `path`, replacing what is there; false with `error` set, and no file left behind,
    // when the image is malformed or the path can not be written.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);
};

} // namespace device
