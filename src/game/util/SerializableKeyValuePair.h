// SerializableKeyValuePair: one saved entry of a SerializableDictionary, a plain key/value record
// copied by value.
#pragma once

#include <utility>

template <class TKey, class TValue>
struct SerializableKeyValuePair {
    TKey Key;
    TValue Value;

    SerializableKeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

    // Replaces the value and leaves the key alone.
    void SetValue(TValue value) { Value = std::move(value); }
};
