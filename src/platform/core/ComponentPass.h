// ComponentPass: the live components of one type that an engine-driven pass advances (the animators,
// the particle effects...), one list per scene and type.
//
// A component joins in OnEnable and leaves in OnDisable, so the list holds exactly the enabled ones on
// active objects and never a destroyed one. The pass walks them in creation order, as Update does, and
// steps only those that would get Update now: started, and not on their way out. Each step runs guarded,
// as a callback of its component. A component that joins during the pass is stepped from the next one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

template <class T>
class ComponentPass : public SceneModule {
public:
    static ComponentPass& Of(Scene& scene) { return scene.Module<ComponentPass>(); }

    // In the scene's creation order, the place the scene gave the component when it was made.
    void Join(T& component) {
        const std::uint64_t place = component.place_;
        const auto at = std::upper_bound(entries_.begin(), entries_.end(), place,
                                         [](std::uint64_t order, const Entry& e) { return order < e.order; });
        entries_.insert(at, Entry{Handle<T>(component), place});
    }

    void Leave(const T& component) {
        const std::uint64_t place = component.place_;
        std::erase_if(entries_, [place](const Entry& e) { return e.order == place; });
    }

    // Runs `step(component)` for every component due, reported as `what` when it throws.
    template <class Step>
    void Run(std::string_view what, Step&& step) {
        // A snapshot: a step may enable, disable or destroy others of the list.
        due_.clear();
        for (const Entry& entry : entries_) {
            due_.push_back(entry.component);
        }
        for (const Handle<T>& handle : due_) {
            T* component = handle.Get();
            if (component != nullptr && Lifecycle::GetsUpdate(*component)) {
                Lifecycle::Guard(*component, what, [&] { step(*component); });
            }
        }
        due_.clear();
    }

    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        Handle<T> component;
        std::uint64_t order;
    };

    std::vector<Entry> entries_;
    std::vector<Handle<T>> due_;
};

} // namespace platform
