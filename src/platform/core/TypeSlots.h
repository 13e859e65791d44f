// TypeSlots: at most one owned instance of each type, found by type without a search.
//
// The engine and each scene keep the state of higher modules here (the pointer queue, the store, a
// scene's tweens and physics world), so that lower modules never name the higher ones. Instances go in
// the reverse order they came.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class Base>
class TypeSlots {
public:
    TypeSlots() = default;
    ~TypeSlots() { Clear(); }
    TypeSlots(const TypeSlots&) = delete;
    TypeSlots& operator=(const TypeSlots&) = delete;

    template <class T>
    T* Find() const {
        const std::size_t index = Index<T>();
        return index < slots_.size() ? static_cast<T*>(slots_[index].get()) : nullptr;
    }

    // Places `value` as the instance of T, replacing (and destroying) the one before.
    template <class T>
    T& Put(std::unique_ptr<T> value) {
        const std::size_t index = Index<T>();
        if (index >= slots_.size()) {
            slots_.resize(index + 1);
        }
        if (!slots_[index]) {
            order_.push_back(index);
        }
        T& placed = *value;
        slots_[index] = std::move(value);
        return placed;
    }

    template <class T>
    T& GetOrCreate() {
        if (T* found = Find<T>()) {
            return *found;
        }
        return Put(std::make_unique<T>());
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (std::size_t index : order_) {
            visit(*slots_[index]);
        }
    }

    void Clear() {
        while (!order_.empty()) {
            slots_[order_.back()].reset();
            order_.pop_back();
        }
    }

private:
    static inline std::size_t nextIndex_ = 0;
    template <class T>
    static std::size_t Index() {
        static const std::size_t index = nextIndex_++;
        return index;
    }

    std::vector<std::unique_ptr<Base>> slots_;
    std::vector<std::size_t> order_;
};

} // namespace platform
