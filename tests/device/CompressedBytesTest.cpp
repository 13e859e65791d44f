// Bytes the build compressed, made whole again: a real zlib stream (Python's zlib at level 9, Huffman
// coded) comes back byte for byte, and every way it can be damaged gives one error saying so.
#include "device/CompressedBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using device::CompressedBytes;

const std::string kText = R"({"palette":{"ink":"#1d2b53","paper":"#fff1e8"},)"
                          R"("notes":"hemline packs its data files, hemline packs its data files"})";

const std::string kStream(
    "\x78\xda\x7d\xc9\x41\x0a\x80\x20\x10\x05\xd0\xab\x0c\xbf\xad\x1b\x8b\x20\xbc\x8d\xe5\x48\xa2\x99\xe4\xec"
    "\xc4\xbb\x67\x17\x68\xfb\x5e\x43\xb1\x89\x45\x18\xa6\x21\xe4\x08\x83\x49\xbb\x79\x5f\x17\xa8\x51\x85\x9f"
    "\x4f\xbc\xf7\x9a\x37\x74\x85\x7c\x0b\xd7\x41\x27\x5f\x29\x64\xa6\x62\x8f\x58\x29\x48\x25\x67\xc5\x92\x0f"
    "\x89\xab\xa2\xbf\x45\x7f\x01\x74\xe9\x26\x84",
    89);

std::string Flipped(std::string bytes, std::size_t at, unsigned char mask) {
    bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ mask);
    return bytes;
}

TEST(CompressedBytesTest, AStreamInflatesToTheBytesItWasMadeFrom) {
    EXPECT_EQ(CompressedBytes::Inflate(kStream, kText.size()), kText);
}

TEST(CompressedBytesTest, ADamagedStreamIsOneErrorThatSaysWhy) {
    struct Case {
        std::string name;
        std::string stream;
        std::size_t size = 0;
        std::string message;
    };
    const std::string damaged = "compressed data files are damaged: ";
    const Case cases[] = {
        {.name = "empty",
         .stream = "",
         .size = kText.size(),
         .message = damaged + "the stream is 0 bytes long"},
        {.name = "not zlib",
         .stream = Flipped(kStream, 0, 0x0f),
         .size = kText.size(),
         .message = damaged + "the stream does not inflate"},
        {.name = "cut short",
         .stream = kStream.substr(0, 40),
         .size = kText.size(),
         .message = damaged + "the stream does not inflate"},
        {.name = "holds less",
         .stream = kStream,
         .size = kText.size() + 1,
         .message = damaged + "the stream holds 116 bytes, not 117"},
        {.name = "holds more",
         .stream = kStream,
         .size = kText.size() - 1,
         .message = damaged + "the stream holds 116 bytes, not 115"},
        {.name = "holds far more",
         .stream = kStream,
         .size = 10,
         .message = damaged + "the stream does not inflate"},
        // A Huffman code of a literal changed into another's: the same length, other bytes.
        {.name = "a literal changed",
         .stream = Flipped(kStream, 33, 0x01),
         .size = kText.size(),
         .message = damaged + "the checksum does not match"},
        {.name = "its checksum changed",
         .stream = Flipped(kStream, kStream.size() - 1, 0x80),
         .size = kText.size(),
         .message = damaged + "the checksum does not match"},
    };
    for (const Case& c : cases) {
        try {
            const std::string bytes = CompressedBytes::Inflate(c.stream, c.size);
            ADD_FAILURE() << c.name << ": inflated to " << bytes.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
}

// Every bit of the stream flipped in turn: the inflater either gives the very bytes (a flip in the
// padding after the last code changes nothing) or refuses; it never reads or writes out of bounds (the
// sanitizer build checks) nor returns other bytes.
TEST(CompressedBytesTest, NoFlippedBitInflatesToOtherBytes) {
    int refused = 0;
    for (std::size_t at = 0; at < kStream.size(); ++at) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            const std::string stream = Flipped(kStream, at, static_cast<unsigned char>(1U << bit));
            try {
                EXPECT_EQ(CompressedBytes::Inflate(stream, kText.size()), kText)
                    << "byte " << at << " bit " << bit;
            } catch (const std::runtime_error&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

} // namespace
