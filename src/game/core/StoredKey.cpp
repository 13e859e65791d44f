/*
 * Connects each typed key to the store call for its kind, chosen at compile time. ReadWithin
 * builds on Read and Write to replace an int that is out of range.
 */
#include "game/core/StoredKey.h"

#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"

template <typename T>
T StoredKey<T>::Read(const platform::KeyValueStore& store) const {
    const std::string name(name_);
    // Only the branch for T is compiled; the last one can only be text, since the header's
    // static_assert admits no fourth type.
    if constexpr (std::is_same_v<T, int>) {
        return store.GetInt(name, freshDefault_);
    } else if constexpr (std::is_same_v<T, bool>) {
        return store.GetBool(name, freshDefault_);
    } else {
        return store.GetString(name, std::string(freshDefault_));
    }
}

template <typename T>
void StoredKey<T>::Write(platform::KeyValueStore& store, const T& value) const {
    const std::string name(name_);
    if constexpr (std::is_same_v<T, int>) {
        store.SetInt(name, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        store.SetBool(name, value);
    } else {
        store.SetString(name, value);
    }
}

template <typename T>
bool StoredKey<T>::IsStored(const platform::KeyValueStore& store) const {
    return store.HasKey(std::string(name_));
}

// These supply the code that the header declares extern, so a new kind needs a line in both
// places.
template class StoredKey<int>;
template class StoredKey<bool>;
template class StoredKey<std::string>;

int ReadWithin(const StoredKey<int>& key, platform::KeyValueStore& store, int first, int end, int instead) {
    const int stored = key.Read(store);
    // The end is excluded: with first 0 and end 3, a stored 2 is returned, while 3 or -1 is
    // replaced. The replacement itself is not checked, so the caller must pass a playable one.
    if (stored >= first && stored < end) {
        return stored;
    }
    platform::Log::Warning("Stored " + std::string(key.Name()) + " " + std::to_string(stored) +
                           " cannot be played; using " + std::to_string(instead) + " instead.");
    key.Write(store, instead);
    return instead;
}
