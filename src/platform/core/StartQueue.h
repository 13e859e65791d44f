// StartQueue: the components of a scene that are live and have not started yet, so that Start passes look
// at those alone rather than at every component.
//
// A pass gives Start, in creation order, to every waiting component that is due when its turn comes, just
// as a walk over all components in creation order would: one that becomes live during the pass starts in
// it when it comes later in creation order than the component whose callback is running, and waits for the
// next pass otherwise; components made during the pass wait for the next pass. A component that is not
// due at its turn leaves the queue; it comes back when it becomes live again.
//
// Like ComponentIndex it owns nothing and the scene prunes it before the dead are freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class StartQueue {
public:
    // `component` became live and has not started (it may be waiting already).
    void Add(Component& component);
    // Start for the waiting components that are due; `end` is the place in creation order of the next
    // component to be made, so what is made during the pass waits.
    void Run(std::uint64_t end);
    // Drops the dead.
    void Prune();

private:
    static bool EarlierMade(const Component* a, const Component* b);

    std::vector<Component*> waiting_;
    // The pass being run, in creation order, and where it is.
    std::vector<Component*> pass_;
    std::size_t turn_ = 0;
    std::uint64_t end_ = 0;
    bool running_ = false;
};

} // namespace platform
