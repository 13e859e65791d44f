/*
 * Keeps committed values in a map inside the process; reads give nothing for a key that is absent
 * or holds the other kind, and a commit merges into the map and reports success.
 */
#include "platform/data/MemoryKeyValueStore.h"

#include <variant>

namespace platform {

std::optional<int> MemoryKeyValueStore::ReadInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) {
        return std::nullopt;
    }
    return std::get<int>(it->second);
}

std::optional<std::string> MemoryKeyValueStore::ReadString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::nullopt;
    }
    return std::get<std::string>(it->second);
}

bool MemoryKeyValueStore::Contains(const std::string& key) const {
    return values_.contains(key);
}

bool MemoryKeyValueStore::WriteAll(const Values& values, std::string& /*error*/) {
    for (const auto& [key, value] : values) {
        // Replaces the kind along with the value, and leaves keys outside the batch as they were.
        values_.insert_or_assign(key, value);
    }
    return true;
}

} // namespace platform
