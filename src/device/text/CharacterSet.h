// CharacterSet: the characters the UI font bakes into its atlas.
#pragma once

#include <vector>

namespace device {

class CharacterSet {
public:
    // Printable ASCII, the printable Latin-1 letters and signs, and the typographic quotes, dashes, bullet
    // and ellipsis that written texts use. Anything else is drawn as the fallback glyph.
    static std::vector<char32_t> Ui();
    static constexpr char32_t kFallback = U'?';
};

} // namespace device
