// SerializableDictionary: a key/value dictionary that a serialiser can save and load as a plain list.
// The entries live in `list`, in insertion order; that list is the saved form. A key -> position index
// is built from the list on first use and dropped after every load, so a freshly loaded list needs no
// extra step beyond OnAfterDeserialize. Keys need std::hash and ==. Not safe for concurrent use.
#pragma once

#include "game/util/SerializableDictionaryBase.h"
#include "game/util/SerializableKeyValuePair.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class TKey, class TValue>
class SerializableDictionary : public SerializableDictionaryBase {
public:
    using Pair = SerializableKeyValuePair<TKey, TValue>;
    using ConstIterator = typename std::vector<Pair>::const_iterator;

    // The saved form, in insertion order. After assigning it directly, call OnAfterDeserialize.
    std::vector<Pair> list;

    // Nothing to do: the list already is the saved form.
    void OnBeforeSerialize() {}

    // Drops the index so that the next use rebuilds it from the loaded list.
    void OnAfterDeserialize() { _keyPositions.reset(); }

    // The value stored under key; throws std::out_of_range when the key is absent.
    const TValue& operator[](const TKey& key) const {
        const auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found == positions.end()) {
            throw std::out_of_range("The given key was not present in the dictionary.");
        }
        return list[found->second].Value;
    }

    // Replaces the value of an existing key in place, or appends a new entry at the end.
    void Set(const TKey& key, TValue value) {
        auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found != positions.end()) {
            list[found->second].SetValue(std::move(value));
            return;
        }
        Append(key, std::move(value));
    }

    // A snapshot of the keys in list order.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(list.size());
        for (const auto& entry : list) {
            keys.push_back(entry.Key);
        }
        return keys;
    }

    // A snapshot of the values in list order.
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(list.size());
        for (const auto& entry : list) {
            values.push_back(entry.Value);
        }
        return values;
    }

    // Appends a new entry; throws std::invalid_argument when the key is already present.
    void Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) {
            throw std::invalid_argument("An element with the same key already exists in the dictionary.");
        }
        Append(key, std::move(value));
    }

    void Add(const Pair& pair) { Add(pair.Key, pair.Value); }

    bool ContainsKey(const TKey& key) const { return KeyPositions().contains(key); }

    // Only the pair's key is looked up; its value is not compared.
    bool Contains(const Pair& pair) const { return ContainsKey(pair.Key); }

    // Removes the key's entry and moves the later entries up by one; false when the key is absent.
    bool Remove(const TKey& key) {
        auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found == positions.end()) {
            return false;
        }
        const std::uint32_t removedAt = found->second;
        positions.erase(found);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(removedAt));
        for (std::uint32_t position = removedAt; position < list.size(); ++position) {
            positions[list[position].Key] = position;
        }
        return true;
    }

    // Removes by the pair's key; its value is not compared.
    bool Remove(const Pair& pair) { return Remove(pair.Key); }

    // Copies the key's value into value and returns true; otherwise sets value to TValue{} and returns false.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto& positions = KeyPositions();
        const auto found = positions.find(key);
        if (found == positions.end()) {
            value = TValue{};
            return false;
        }
        value = list[found->second].Value;
        return true;
    }

    int Count() const { return static_cast<int>(list.size()); }

    bool IsReadOnly() const { return false; }

    void Clear() {
        list.clear();
        KeyPositions().clear();
    }

    // Writes entry i at array[arrayIndex + i] in list order. Throws std::invalid_argument("arrayIndex") when
    // the room after arrayIndex is smaller than Count, and std::out_of_range at the first write that falls
    // outside the array (a negative arrayIndex).
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, int arrayIndex) const {
        const auto room = static_cast<long long>(array.size()) - arrayIndex;
        if (room < Count()) {
            throw std::invalid_argument("arrayIndex");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const long long target = arrayIndex + static_cast<long long>(i);
            if (target < 0) {
                throw std::out_of_range("Index was outside the bounds of the array.");
            }
            array.at(static_cast<std::size_t>(target)) = {list[i].Key, list[i].Value};
        }
    }

    // The entries in list order, read straight from the list.
    ConstIterator begin() const { return list.cbegin(); }
    ConstIterator end() const { return list.cend(); }

private:
    // Built on first use, hence mutable: reads may build it without changing what the dictionary holds.
    mutable std::optional<std::unordered_map<TKey, std::uint32_t>> _keyPositions;

    std::unordered_map<TKey, std::uint32_t>& KeyPositions() const {
        if (!_keyPositions) {
            _keyPositions = MakeKeyPositions();
        }
        return *_keyPositions;
    }

    // A key that occurs twice in a loaded list ends at its last position.
    std::unordered_map<TKey, std::uint32_t> MakeKeyPositions() const {
        std::unordered_map<TKey, std::uint32_t> positions;
        positions.reserve(list.size());
        for (std::uint32_t position = 0; position < list.size(); ++position) {
            positions[list[position].Key] = position;
        }
        return positions;
    }

    // The new entry's position is the count before appending; the list grows first so that a failed
    // append leaves no index entry pointing past the end.
    void Append(const TKey& key, TValue value) {
        auto& positions = KeyPositions();
        const auto position = static_cast<std::uint32_t>(list.size());
        list.emplace_back(key, std::move(value));
        positions[key] = position;
    }
};
