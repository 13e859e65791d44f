/*
 * Keeps laid-out glyphs per owner and lays them again when an input differs. The returned
 * reference lasts until that owner is laid out anew or EndFrame drops it; adding other owners does
 * not move it.
 */
#include "device/render/UiTextCache.h"

#include <iterator>

namespace device::render {

const std::vector<GlyphQuad>& UiTextCache::Lay(const void* owner, const FontAtlas& atlas,
                                               std::string_view text, float fontSize,
                                               platform::TextAlignment alignment, const platform::Rect& box) {
    Entry& entry = entries_[owner];
    // Set on a hit too, otherwise EndFrame would drop an unchanged label at the end of its second
    // frame.
    entry.used = true;
    if (entry.laid && entry.text == text && entry.fontSize == fontSize && entry.alignment == alignment &&
        entry.box == box) {
        return entry.quads;
    }
    entry.laid = true;
    entry.text.assign(text);
    entry.fontSize = fontSize;
    entry.alignment = alignment;
    entry.box = box;
    entry.quads = TextLayout::Lay(atlas, text, fontSize, alignment, box).quads;
    return entry.quads;
}

void UiTextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace device::render
