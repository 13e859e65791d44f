// ComponentType: what the object model knows of one exact component type, made the first time a
// component of that type is added.
//
// Each exact type gets a small dense index, so per-type lists and tables are plain vectors; and the
// record says whether the type has per-frame work of its own, so the frame passes walk only the
// components whose Update or FixedUpdate does something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform {

class Component;

class ComponentType {
public:
    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    template <class T>
    static const ComponentType& Of();
    // How many exact types have a record so far; indices run from 0 to Count() - 1.
    static std::uint32_t Count() { return count_; }

    std::uint32_t Index() const { return index_; }
    bool OverridesUpdate() const { return overridesUpdate_; }
    bool OverridesFixedUpdate() const { return overridesFixedUpdate_; }
    // A copy of `original` (of this type) that starts its own life, or nullptr when the type can not be
    // copied.
    std::shared_ptr<Component> Clone(const Component& original) const { return cloner_(original); }

private:
    ComponentType(Cloner cloner, bool overridesUpdate, bool overridesFixedUpdate)
        : index_(count_++), cloner_(cloner), overridesUpdate_(overridesUpdate),
          overridesFixedUpdate_(overridesFixedUpdate) {}

    // Inside a class derived from T, `&OverrideProbe::Update` names whichever Update T ends up with, and its
    // type says which class declared it: Component's own (empty) one, or an override. An override made
    // private can not be named from here; it counts as one.
    template <class T>
    struct OverrideProbe : T {
        static constexpr bool kUpdate = [] {
            if constexpr (requires { &OverrideProbe::Update; }) {
                return !std::is_same_v<decltype(&OverrideProbe::Update), void (Component::*)()>;
            } else {
                return true;
            }
        }();
        static constexpr bool kFixedUpdate = [] {
            if constexpr (requires { &OverrideProbe::FixedUpdate; }) {
                return !std::is_same_v<decltype(&OverrideProbe::FixedUpdate), void (Component::*)()>;
            } else {
                return true;
            }
        }();
    };
    template <class T>
    static std::shared_ptr<Component> CloneAs(const Component& original);

    static inline std::uint32_t count_ = 0;
    std::uint32_t index_;
    Cloner cloner_;
    bool overridesUpdate_;
    bool overridesFixedUpdate_;
};

template <class T>
std::shared_ptr<Component> ComponentType::CloneAs(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_shared<T>(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

template <class T>
const ComponentType& ComponentType::Of() {
    static_assert(std::is_base_of_v<Component, T>, "component types derive from Component");
    // A final type can not be probed: count it as having both passes, which is only slower.
    if constexpr (std::is_final_v<T>) {
        static const ComponentType type(&CloneAs<T>, true, true);
        return type;
    } else {
        static const ComponentType type(&CloneAs<T>, OverrideProbe<T>::kUpdate,
                                        OverrideProbe<T>::kFixedUpdate);
        return type;
    }
}

} // namespace platform
