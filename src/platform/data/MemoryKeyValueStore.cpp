#include "platform/data/MemoryKeyValueStore.h"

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

bool MemoryKeyValueStore::WriteInt(const std::string& key, int value) {
    values_.insert_or_assign(key, value);
    return true;
}

bool MemoryKeyValueStore::WriteString(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, value);
    return true;
}

bool MemoryKeyValueStore::Contains(const std::string& key) const {
    return values_.contains(key);
}

} // namespace platform
