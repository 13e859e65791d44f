// StoredKey: one key of the player's stored progress: the exact name it is stored under, the kind of
// value it holds and the value a fresh install reads.
//
// Every read and write of a key goes through its one declaration (GameKeys), so a name cannot be
// misspelt at one use and read its default there for ever, and two reads cannot disagree on the
// default. Kinds: int, bool (stored as the integer 1 or 0; only 1 reads true) and text.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace platform {
class KeyValueStore;
}

template <typename T>
class StoredKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                  "the store keeps integers and texts only");

public:
    // A text key's default is a literal, so that every key can be a compile-time constant.
    using Default = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    // The name is viewed, not copied: it must outlive the key (a literal does).
    constexpr StoredKey(std::string_view name, Default freshDefault)
        : name_(name), freshDefault_(freshDefault) {}

    constexpr std::string_view Name() const { return name_; }
    constexpr Default FreshDefault() const { return freshDefault_; }

    // The stored value; the fresh default when the key is absent or holds the other kind.
    T Read(const platform::KeyValueStore& store) const;
    void Write(platform::KeyValueStore& store, const T& value) const;
    // A number of another kind is a mistake (a count written to a flag), not a conversion.
    template <typename U>
    requires(std::is_arithmetic_v<U> && !std::is_same_v<U, T>) void Write(platform::KeyValueStore& store,
                                                                          U value) const = delete;
    // True when the key holds a value of either kind.
    bool IsStored(const platform::KeyValueStore& store) const;

private:
    std::string_view name_;
    Default freshDefault_;
};

// The value of an int key when it lies in [first, end). Any other value only a damaged or foreign store
// holds, and the game cannot play it: it is reported in one warning naming the key, the value and
// `instead`, and `instead` is stored in its place, so that play goes on from there and a later read
// neither disagrees nor reports it again.
int ReadWithin(const StoredKey<int>& key, platform::KeyValueStore& store, int first, int end, int instead);

extern template class StoredKey<int>;
extern template class StoredKey<bool>;
extern template class StoredKey<std::string>;
