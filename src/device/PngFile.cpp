/*
 * Checks the image's size, then lets stb encode it and pass the bytes through a callback to an
 * open C stream. The callback can't return an error, so the first failure is kept in a struct
 * shared with the caller. The stream is released from its owner and closed by hand, because the
 * result of that close also decides success.
 */
#include "device/PngFile.h"

#include "device/OwnedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

// stb's implementation is compiled here, once, and is not ours to warn about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace device {
namespace {

struct WriteTarget {
    std::FILE* file;
    // errno of the first write that failed; 0 while all went out.
    int failure = 0;
};

// After one failed write the remaining chunks are dropped, so the stored errno stays that of the
// first failure.
void WriteChunk(void* context, void* data, int size) {
    auto* target = static_cast<WriteTarget*>(context);
    if (target->failure == 0 && std::fwrite(data, 1, static_cast<std::size_t>(size), target->file) !=
                                    static_cast<std::size_t>(size)) {
        target->failure = errno != 0 ? errno : EIO;
    }
}

} // namespace

bool PngFile::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    // IndexOf(0, height) is one past the last pixel, so a 2 x 3 image must hold exactly 24 bytes.
    if (image.width < 1 || image.height < 1 || image.pixels.size() != image.IndexOf(0, image.height)) {
        error = "can not write " + path + ": the image of " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " pixels holds " + std::to_string(image.pixels.size()) +
                " bytes";
        return false;
    }
    OwnedFile file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr) {
        error = "can not write " + path + ": " + std::strerror(errno);
        return false;
    }
    WriteTarget target{.file = file.get()};
    const int stride = image.width * RgbaImage::kChannels;
    const bool encoded = stbi_write_png_to_func(WriteChunk, &target, image.width, image.height,
                                                RgbaImage::kChannels, image.pixels.data(), stride) != 0;
    // fclose flushes, so it is the last write that can fail.
    if (std::fclose(file.release()) != 0 && target.failure == 0) {
        // EIO stands in when errno is 0, since a 0 here would read as success.
        target.failure = errno != 0 ? errno : EIO;
    }
    if (encoded && target.failure == 0) {
        return true;
    }
    // A failed removal is ignored so that the error reported is the one that spoiled the write.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    error =
        "can not write " + path + ": " + (encoded ? std::strerror(target.failure) : "the PNG encoder failed");
    return false;
}

} // namespace device
