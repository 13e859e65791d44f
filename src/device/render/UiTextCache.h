// UiTextCache: each label's glyphs, laid out again only when its text, size, alignment or box changed.
//
// Laying text out decodes and allocates; most labels stay the same for many frames, so a frame that
// changes nothing lays nothing. Entries a frame did not ask for are dropped at its end.
#pragma once

#include "device/text/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace device {
class FontAtlas;
}

namespace device::render {

class UiTextCache {
public:
    // The glyphs of `text` laid out in `box` for `owner` (the label drawing them).
    const std::vector<GlyphQuad>& Lay(const void* owner, const FontAtlas& atlas, std::string_view text,
                                      float fontSize, platform::TextAlignment alignment,
                                      const platform::Rect& box);
    // Drops the labels not drawn since the last call.
    void EndFrame();
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string text;
        float fontSize = 0.0f;
        platform::TextAlignment alignment = platform::TextAlignment::UpperLeft;
        platform::Rect box;
        std::vector<GlyphQuad> quads;
        bool laid = false;
        bool used = false;
    };

    std::unordered_map<const void*, Entry> entries_;
};

} // namespace device::render
