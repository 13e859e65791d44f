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
    static void Read(const nlohmann::json& value, TARSEL::Color32& out, ReadContext& context);
};

} // namespace platform
