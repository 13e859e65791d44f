// CharacterSet: the characters the UI font bakes into its atlas.
#pragma once

#include <vector>

namespace device {

class CharacterSet {
public:
    // Printable ASCII, the printable Latin-1 letters and signs, and the typographic quotes, dashes, bullet
    // and ellipsis that written texts use. Anything else is drawn as the fallback glyph.
    static std::vector<char32_t> Ui();
    // The browser's smaller set, since every glyph is downloaded: the ASCII letters and digits and the
    // punctuation the game's texts write (its numbers, percentages, dialogue and verdicts), the fallback
    // glyph among them. Anything else is drawn as the fallback glyph.
    static std::vector<char32_t> Web();
    static constexpr char32_t kFallback = U'?';
};

} // namespace device
