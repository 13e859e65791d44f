/*
 * Turns a JSON palette into a map from colour names to opaque colours. Read and Parse differ only
 * in where the text comes from; both end in FromJson, which checks the document's shape, converts
 * each entry with ParseHex and throws at the first entry that does not fit, so a caller gets a
 * whole palette or none.
 */
#include "platform/data/Palette.h"

#include "platform/data/FieldCodec.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneFileError.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Minus one marks a character that is no hex digit, which ParseHex tests for before using the
    // value.
    return -1;
}

} // namespace

Palette Palette::Read(const std::string& path) {
    return FromJson(path, JsonFile::Read(path));
}

Palette Palette::Parse(const std::string& path, const std::string& text) {
    return FromJson(path, JsonFile::Parse(path, text));
}

Palette Palette::FromJson(const std::string& path, const nlohmann::json& root) {
    // Throws on every call, and the code below relies on it: *colour is read right after a failed
    // check would have called this.
    const auto fail = [&path](const std::string& where, const std::string& problem) {
        throw SceneFileError(path + ": " + where + problem);
    };
    // nlohmann's operator[] on a const object needs the key to exist, so this test has to come
    // before root["colors"].
    if (!root.is_object() || !root.contains("colors")) {
        fail("", "expected an object with \"colors\", found " + codec::Describe(root));
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "colors") {
            fail("", "unknown key '" + key + "' (a palette has colors)");
        }
    }
    const nlohmann::json& colours = root["colors"];
    if (!colours.is_object()) {
        fail("field \"colors\": ",
             "expected an object of names and \"#RRGGBB\" colours, found " + codec::Describe(colours));
    }
    Palette palette;
    palette.path_ = path;
    for (const auto& [name, value] : colours.items()) {
        const std::optional<Color> colour =
            value.is_string() ? ParseHex(value.get_ref<const std::string&>()) : std::nullopt;
        if (!colour) {
            fail("field \"" + name + "\": ",
                 "expected a colour \"#RRGGBB\", found " + codec::Describe(value));
        }
        palette.colours_.emplace(name, *colour);
    }
    return palette;
}

std::optional<Color> Palette::ParseHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    Color colour{0.0f, 0.0f, 0.0f, 1.0f};
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexDigit(text[1 + (static_cast<std::size_t>(channel) * 2)]);
        const int low = HexDigit(text[2 + (static_cast<std::size_t>(channel) * 2)]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // In "#8D6E63" the first pair is 8 and 13, so 8 * 16 + 13 = 141, and 141 / 255 is about
        // 0.553. Dividing by 255 makes "FF" exactly 1.
        colour[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return colour;
}

std::optional<Color> Palette::Find(std::string_view name) const {
    // The map's std::less<> compares a string_view directly, so no temporary string is made.
    const auto found = colours_.find(name);
    if (found == colours_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string Palette::Names() const {
    std::string names;
    for (const auto& [name, colour] : colours_) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

} // namespace platform
