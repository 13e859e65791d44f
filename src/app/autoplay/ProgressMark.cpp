/*
 * Fills a mark through Add, so constructor values meet the same capacity check, and compares marks
 * by label, size and raw bits.
 */
#include "app/autoplay/ProgressMark.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace app {

ProgressMark::ProgressMark(std::string_view label, std::initializer_list<double> values) : label_(label) {
    for (const double value : values) {
        Add(value);
    }
}

ProgressMark& ProgressMark::Add(double value) {
    // Checked before writing, so a throwing Add leaves the mark unchanged.
    if (size_ == kCapacity) {
        throw std::length_error("a progress mark holds at most " + std::to_string(kCapacity) + " numbers");
    }
    values_[size_++] = value;
    return *this;
}

namespace {

std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    // Copying the bytes avoids the undefined behaviour of reading a double through an integer
    // pointer.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

bool operator==(const ProgressMark& a, const ProgressMark& b) {
    // Equal sizes let one index serve both arrays below.
    if (a.size_ != b.size_ || a.label_ != b.label_) {
        return false;
    }
    for (std::size_t i = 0; i < a.size_; ++i) {
        // Bit for bit, so a NaN equals itself and 0 differs from -0.
        if (BitsOf(a.values_[i]) != BitsOf(b.values_[i])) {
            return false;
        }
    }
    return true;
}

} // namespace app
