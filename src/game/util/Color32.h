// Color32: an RGBA colour of 8 bits a channel, written in scene files as four whole numbers 0 to 255.
#pragma once

#include "platform/data/FieldCodec.h"

#include <cstdint>

namespace TARSEL {

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

} // namespace TARSEL

namespace platform {

template <>
struct FieldCodec<TARSEL::Color32> : PlainCodec<TARSEL::Color32> {
    static void Read(const nlohmann::json& value, TARSEL::Color32& out, ReadContext&) {
        static const char* expected = "an array of 4 whole numbers from 0 to 255";
        if (!value.is_array() || value.size() != 4) {
            throw FieldValueError(expected, codec::Describe(value));
        }
        std::uint8_t channels[4] = {};
        for (std::size_t i = 0; i < 4; ++i) {
            const nlohmann::json& channel = value[i];
            if (!channel.is_number_integer() || channel.get<long long>() < 0 ||
                channel.get<long long>() > 255) {
                throw FieldValueError(expected, codec::Describe(value));
            }
            channels[i] = static_cast<std::uint8_t>(channel.get<int>());
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
    }
};

} // namespace platform
