// The shipped picture files (assets/images with the palette beside them), loaded once for a test program.
#pragma once

#include "device/images/ImageLibrary.h"

#include <string>

namespace testing_support {

inline const device::images::ImageLibrary& ShippedImages() {
    static const std::string assets = HEMLINE_ASSETS_DIR;
    static const device::images::ImageLibrary library =
        device::images::ImageLibrary::Load(assets + "/images", assets + "/palette.json");
    return library;
}

} // namespace testing_support
