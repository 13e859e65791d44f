// ProgressMark: how far the bot has got, as a short label and a few numbers, compared frame to frame by
// the stall watchdog.
//
// The numbers are compared as they are (bit for bit, so a value that stays NaN stands still too), never
// formatted into text first: the bot builds a mark every frame and the watchdog only needs to know
// whether it moved.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

class ProgressMark {
public:
    // The most numbers a mark holds: the sewing cloth's pose and count, with the bot's own tallies.
    static constexpr std::size_t kCapacity = 12;

    ProgressMark() = default;
    ProgressMark(std::string_view label, std::initializer_list<double> values = {});

    // Adds a number; throws std::length_error past kCapacity, as a silently dropped one would hide progress.
    ProgressMark& Add(double value);

    const std::string& Label() const { return label_; }
    std::size_t Size() const { return size_; }
    double operator[](std::size_t index) const { return values_[index]; }

    friend bool operator==(const ProgressMark& a, const ProgressMark& b);

private:
    std::string label_;
    std::array<double, kCapacity> values_{};
    std::size_t size_ = 0;
};

} // namespace app
