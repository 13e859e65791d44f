// TypeMatch: whether a component is a T, that is, whether its exact type is T or derives from it.
//
// Game code asks for base classes (GetComponent<Collider> finds a BoxCollider), so lookups can not compare
// exact types. One table per T asked about holds an answer per exact type; the first component of each
// exact type met is asked once with a dynamic_cast, and from then on the answer is read from the table,
// which makes a lookup's step a load and a compare.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class TypeMatch {
public:
    TypeMatch(const TypeMatch&) = delete;
    TypeMatch& operator=(const TypeMatch&) = delete;

    template <class T>
    static TypeMatch& Of();
    // `component`, which Matches said is a T, as a T.
    template <class T>
    static T* Downcast(Component& component);

    // Dense, one per T asked about: scenes keep what they learnt about a T under it.
    std::uint32_t Index() const { return index_; }

    bool Matches(const Component& component) {
        const std::uint32_t exact = component.typeIndex_;
        if (exact < answers_.size() && answers_[exact] != kUnknown) {
            return answers_[exact] == kIs;
        }
        return Learn(component);
    }

private:
    using Test = bool (*)(const Component&);
    enum Answer : signed char { kUnknown = 0, kIs = 1, kIsNot = -1 };

    explicit TypeMatch(Test test) : index_(count_++), test_(test) {}
    bool Learn(const Component& component);

    static inline std::uint32_t count_ = 0;
    std::uint32_t index_;
    Test test_;
    // By exact type index.
    std::vector<Answer> answers_;
};

template <class T>
TypeMatch& TypeMatch::Of() {
    static TypeMatch match([](const Component& c) {
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
    });
    return match;
}

template <class T>
T* TypeMatch::Downcast(Component& component) {
    // A T reached through a virtual base, or an interface beside Component, needs the real cast.
    if constexpr (requires(Component * c) { static_cast<T*>(c); }) {
        return static_cast<T*>(&component);
    } else {
        return dynamic_cast<T*>(&component);
    }
}

} // namespace platform
