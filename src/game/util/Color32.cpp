/*
 * Reads a colour from a JSON array in the order r, g, b, a, and answers a wrong shape, type or
 * range with a FieldValueError describing the whole value.
 */
#include "game/util/Color32.h"

#include <nlohmann/json.hpp>

namespace platform {

void FieldCodec<TARSEL::Color32>::Read(const nlohmann::json& value, TARSEL::Color32& out, ReadContext&) {
    static const char* expected = "an array of 4 whole numbers from 0 to 255";
    if (!value.is_array() || value.size() != 4) {
        throw FieldValueError(expected, codec::Describe(value));
    }
    std::uint8_t channels[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const nlohmann::json& channel = value[i];
        // The type test guards the reads after it, and it refuses 1.0 as a float. The range is
        // checked before narrowing, since 256 cast to 8 bits would pass as 0.
        if (!channel.is_number_integer() || channel.get<long long>() < 0 || channel.get<long long>() > 255) {
            throw FieldValueError(expected, codec::Describe(value));
        }
        channels[i] = static_cast<std::uint8_t>(channel.get<int>());
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
}

} // namespace platform
