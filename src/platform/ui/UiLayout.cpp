/*
 * Holds joined canvases and marked rectangles by handle and lays them out, canvases first, so a
 * rectangle marked during that step is still handled in the same run.
 */
#include "platform/ui/UiLayout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace platform {

void UiLayout::Join(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.emplace_back(canvas);
    }
}

void UiLayout::Leave(Canvas& canvas) {
    // Handles whose canvas is gone are dropped along with the leaving one.
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& joined) {
        const Canvas* target = joined.Get();
        return target == nullptr || target == &canvas;
    });
}

void UiLayout::MarkDirty(RectTransform& rect) {
    dirty_.emplace_back(rect);
}

void UiLayout::Run() {
    // Laying out moves Transforms only; no game code runs, so the lists stay as they are meanwhile.
    for (const Handle<Canvas>& handle : canvases_) {
        if (Canvas* canvas = handle.Get()) {
            canvas->LayOut();
        }
    }
    std::vector<Handle<RectTransform>> dirty = std::move(dirty_);
    dirty_.clear();
    for (const Handle<RectTransform>& handle : dirty) {
        // The queue takes duplicates, and a rectangle may be gone by now; its own flag tells
        // whether it is still due.
        if (RectTransform* rect = handle.Get(); rect != nullptr && rect->dirty_) {
            rect->Relayout();
        }
    }
}

} // namespace platform
