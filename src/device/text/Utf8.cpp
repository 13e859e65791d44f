/*
 * Decodes in one pass: the lead byte tells how many bytes to expect, continuation bytes add six
 * bits each, and the finished value is checked before it is kept. Every round consumes at least
 * one byte, so any input comes to an end.
 */
#include "device/text/Utf8.h"

#include <cstddef>

namespace device {
namespace {

struct Lead {
    std::size_t length = 0;
    char32_t bits = 0;
    // The least value that needs this many bytes; anything below it is an overlong form. A length
    // of 0 marks a byte that can not start a sequence.
    char32_t smallest = 0;
};

Lead ReadLead(unsigned char byte) {
    if (byte < 0x80) {
        return {.length = 1, .bits = byte, .smallest = 0};
    }
    if ((byte & 0xE0U) == 0xC0U) {
        return {.length = 2, .bits = byte & 0x1FU, .smallest = 0x80};
    }
    if ((byte & 0xF0U) == 0xE0U) {
        return {.length = 3, .bits = byte & 0x0FU, .smallest = 0x800};
    }
    if ((byte & 0xF8U) == 0xF0U) {
        return {.length = 4, .bits = byte & 0x07U, .smallest = 0x10000};
    }
    return {};
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string points;
    points.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const Lead lead = ReadLead(static_cast<unsigned char>(text[at]));
        std::size_t used = 1;
        char32_t point = lead.bits;
        // Stops at the first byte that does not continue the sequence, which is then read as a
        // lead of its own: E2 82 41 gives U+FFFD and "A", while E2 82 AC gives 0x2, 0x82 and then
        // U+20AC.
        while (lead.length > 0 && used < lead.length && at + used < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[at + used]))) {
            point = (point << 6U) | (static_cast<unsigned char>(text[at + used]) & 0x3FU);
            ++used;
        }
        const bool whole = lead.length > 0 && used == lead.length;
        const bool valid =
            whole && point >= lead.smallest && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        points.push_back(valid ? point : kReplacement);
        at += used;
    }
    return points;
}

} // namespace device
