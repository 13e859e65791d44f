// Palette: the game's named colours (assets/palette.json), so scenes and models name a colour once and
// every place that uses it changes with it.
//
//   { "colors": { "cream": "#FFF4E6", "walnut": "#8D6E63" } }
//
// Colours are display colours (sRGB-encoded, as a screen shows them), opaque.
#pragma once

#include "platform/core/Color.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Palette {
public:
    Palette() = default;

    // Reads the file; throws SceneFileError naming the file and the entry at the first fault.
    static Palette Read(const std::string& path);
    // `text` read as if it were the file `path`.
    static Palette Parse(const std::string& path, const std::string& text);
    // "#RRGGBB" (either case) as an opaque colour; nothing when the text is not one.
    static std::optional<Color> ParseHex(std::string_view text);

    // The colour named `name`, or nothing when the palette lacks it.
    std::optional<Color> Find(std::string_view name) const;
    // Every name, comma-separated, for messages.
    std::string Names() const;
    const std::string& Path() const { return path_; }

private:
    static Palette FromJson(const std::string& path, const nlohmann::json& root);

    std::string path_;
    std::map<std::string, Color, std::less<>> colours_;
};

} // namespace platform
