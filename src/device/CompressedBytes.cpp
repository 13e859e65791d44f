#include "device/CompressedBytes.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

// stb's implementation is compiled here, once, and is not ours to warn about: only its inflater, no image
// decoder, no files, no floats.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_ZLIB
#define STBI_SUPPORT_ZLIB
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_THREAD_LOCALS
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace device {
namespace {

// The zlib stream ends with the Adler-32 of what it holds, most significant byte first; the inflater does
// not check it, and a damaged literal inflates to the right size.
constexpr std::size_t kChecksumSize = 4;

std::uint32_t Adler32(std::string_view bytes) {
    constexpr std::uint32_t kModulus = 65521;
    // The most bytes summed before the sums must be reduced to stay within 32 bits.
    constexpr std::size_t kRun = 5552;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t start = 0; start < bytes.size(); start += kRun) {
        const std::string_view run = bytes.substr(start, kRun);
        for (const char c : run) {
            a += static_cast<unsigned char>(c);
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
    }
    return (b << 16U) | a;
}

std::uint32_t StoredChecksum(std::string_view compressed) {
    std::uint32_t sum = 0;
    for (const char c : compressed.substr(compressed.size() - kChecksumSize)) {
        sum = (sum << 8U) | static_cast<unsigned char>(c);
    }
    return sum;
}

[[noreturn]] void Damaged(const std::string& what) {
    throw std::runtime_error("compressed data files are damaged: " + what);
}

} // namespace

std::string CompressedBytes::Inflate(std::string_view compressed, std::size_t size) {
    if (compressed.size() > INT_MAX || size > INT_MAX) {
        Damaged("more bytes than the inflater takes");
    }
    if (compressed.size() < kChecksumSize) {
        Damaged("the stream is " + std::to_string(compressed.size()) + " bytes long");
    }
    std::string bytes(size, '\0');
    // One byte of room past `size`, so a stream that holds more than it should is caught, not cut short.
    bytes.push_back('\0');
    const int inflated = stbi_zlib_decode_buffer(bytes.data(), static_cast<int>(bytes.size()),
                                                 compressed.data(), static_cast<int>(compressed.size()));
    if (inflated < 0) {
        Damaged("the stream does not inflate");
    }
    if (static_cast<std::size_t>(inflated) != size) {
        Damaged("the stream holds " + std::to_string(inflated) + " bytes, not " + std::to_string(size));
    }
    bytes.pop_back();
    if (Adler32(bytes) != StoredChecksum(compressed)) {
        Damaged("the checksum does not match");
    }
    return bytes;
}

} // namespace device
