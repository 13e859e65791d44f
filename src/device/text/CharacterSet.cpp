#include "device/text/CharacterSet.h"

#include <array>
#include <string_view>

namespace device {

std::vector<char32_t> CharacterSet::Ui() {
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        characters.push_back(c);
    }
    // From the no-break space on; the C1 controls before it draw nothing.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        characters.push_back(c);
    }
    constexpr std::array<char32_t, 8> kTypography{U'\u2013', U'\u2014', U'\u2018', U'\u2019',
                                                  U'\u201C', U'\u201D', U'\u2022', U'\u2026'};
    characters.insert(characters.end(), kTypography.begin(), kTypography.end());
    return characters;
}

std::vector<char32_t> CharacterSet::Web() {
    // The stars are what a password field shows. Signs no text writes (#, $, &, @, brackets and the
    // like) are left out: a glyph costs a quarter of a kilobyte of the download, a sign as much as a letter.
    constexpr std::u32string_view kPunctuation = U" !\"%'()*+,-./:?";
    std::vector<char32_t> characters(kPunctuation.begin(), kPunctuation.end());
    for (char32_t c = U'0'; c <= U'9'; ++c) {
        characters.push_back(c);
    }
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        characters.push_back(c);
        characters.push_back(c - U'A' + U'a');
    }
    return characters;
}

} // namespace device
