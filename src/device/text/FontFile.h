// FontFile: a TrueType file read into memory and checked before stb_truetype looks at it.
//
// stb_truetype trusts its input: it follows the file's offsets without bounds checks. So the table
// directory and the tables it reads first (head, hhea, maxp, hmtx, loca, cmap, kern) are checked to lie
// inside the file, and a file that fails gets an error naming it instead of a crash.
#pragma once

#include <stb/stb_truetype.h>

#include <optional>
#include <string>
#include <vector>

namespace device {

class FontFile {
public:
    // The first font in `path`; nullopt with `error` naming the file when it is missing, unreadable or
    // not a usable TrueType font.
    static std::optional<FontFile> Load(const std::string& path, std::string& error);

    // stb_truetype's view of the bytes; it points into this object, so the file is moved, never copied.
    const stbtt_fontinfo& Info() const { return info_; }

    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    FontFile(FontFile&&) = default;
    FontFile& operator=(FontFile&&) = default;
    ~FontFile() = default;

private:
    FontFile() = default;

    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
};

} // namespace device
