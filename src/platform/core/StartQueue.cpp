#include "platform/core/StartQueue.h"

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"

#include <algorithm>

namespace platform {

bool StartQueue::EarlierMade(const Component* a, const Component* b) {
    return a->place_ < b->place_;
}

void StartQueue::Add(Component& component) {
    if (component.waitingForStart_) {
        return;
    }
    component.waitingForStart_ = true;
    const std::uint64_t place = component.place_;
    if (running_ && place > pass_[turn_]->place_ && place < end_) {
        // Still ahead of this pass's turn: it starts in this pass, in its place.
        pass_.insert(std::upper_bound(pass_.begin() + static_cast<std::ptrdiff_t>(turn_) + 1, pass_.end(),
                                      &component, &StartQueue::EarlierMade),
                     &component);
    } else {
        waiting_.push_back(&component);
    }
}

void StartQueue::Run(std::uint64_t end) {
    if (waiting_.empty()) {
        return;
    }
    pass_.swap(waiting_);
    // Components join in the order they become live; they start in the order they were made.
    if (!std::is_sorted(pass_.begin(), pass_.end(), &StartQueue::EarlierMade)) {
        std::sort(pass_.begin(), pass_.end(), &StartQueue::EarlierMade);
    }
    running_ = true;
    end_ = end;
    // Indices, not iterators: a Start may add to the pass.
    for (turn_ = 0; turn_ < pass_.size(); ++turn_) {
        Component& component = *pass_[turn_];
        component.waitingForStart_ = false;
        Lifecycle::StartIfDue(component);
    }
    running_ = false;
    pass_.clear();
}

void StartQueue::Prune() {
    std::erase_if(waiting_, [](const Component* component) { return component->IsDestroyed(); });
}

} // namespace platform
