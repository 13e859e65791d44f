// The one place Debian's stb_truetype and stb_rect_pack are compiled, so every build (the sanitizer's
// included) checks them with our code and the browser build can compile them the same way.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
