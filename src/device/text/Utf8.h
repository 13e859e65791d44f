// Utf8: turns the scene files' UTF-8 text into code points.
#pragma once

#include <string>
#include <string_view>

namespace device {

class Utf8 {
public:
    // A malformed, overlong or surrogate sequence reads as one U+FFFD, so a bad byte shows, never hides text.
    static std::u32string Decode(std::string_view text);
    static constexpr char32_t kReplacement = 0xFFFD;
};

} // namespace device
