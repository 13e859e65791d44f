/*
 * Reads named colours from the "colors" object of a JSON file and answers lookups by name. Read
 * turns each "#RRGGBB" string into floats through FromHex and stores it with Add; the first value
 * that does not convert ends the read with an exception, so no half-filled palette is returned.
 */
#include "device/images/ImagePalette.h"

#include "platform/data/FieldCodec.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace device::images {
namespace {

std::optional<glm::vec4> FromHex(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 and the loop writes only the first three channels, so each colour is
    // opaque.
    glm::vec4 colour{1.0f};
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        // Two hex digits make one channel, the high one first: in "#FF8000" green is 8 * 16 + 0 =
        // 128, stored as 128 / 255, about 0.502.
        for (int k = 0; k < 2; ++k) {
            // The cast to unsigned char matters: tolower and isdigit are undefined for negative
            // values, which a non-ASCII byte can give.
            const char digit =
                static_cast<char>(std::tolower(static_cast<unsigned char>(text[1 + c * 2 + k])));
            if (std::isdigit(static_cast<unsigned char>(digit)) != 0) {
                value = value * 16 + (digit - '0');
            } else if (digit >= 'a' && digit <= 'f') {
                value = value * 16 + (digit - 'a' + 10);
            } else {
                return std::nullopt;
            }
        }
        colour[c] = static_cast<float>(value) / 255.0f;
    }
    return colour;
}

} // namespace

ImagePalette ImagePalette::Read(const std::string& path) {
    const nlohmann::json file = platform::JsonFile::Read(path);
    const auto colours = file.find("colors");
    if (!file.is_object() || colours == file.end() || !colours->is_object()) {
        throw platform::SceneFileError(path + ": field \"colors\": expected an object of named colours");
    }
    ImagePalette palette;
    for (const auto& [name, value] : colours->items()) {
        // Checked for a string first, since get would throw the JSON library's own error on a
        // number; this way both faults reach the message below.
        const auto colour = value.is_string() ? FromHex(value.get<std::string>()) : std::nullopt;
        if (!colour) {
            throw platform::SceneFileError(path + ": colour \"" + name +
                                           R"(": expected a colour "#RRGGBB", found )" +
                                           platform::codec::Describe(value));
        }
        palette.Add(name, *colour);
    }
    return palette;
}

std::optional<glm::vec4> ImagePalette::Find(const std::string& name) const {
    const auto found = colours_.find(name);
    if (found == colours_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string ImagePalette::Names() const {
    std::string names;
    for (const auto& entry : colours_) {
        // The separator goes before each name but the first, giving "ink, paper" with no trailing
        // comma.
        names += (names.empty() ? "" : ", ") + entry.first;
    }
    return names;
}

} // namespace device::images
