#include "platform/data/KeyValueStore.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"

#include <utility>

namespace platform {

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    return ReadInt(key).value_or(defaultValue);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    StoreInt(key, value);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return ReadString(key).value_or(defaultValue);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (WriteString(key, value)) {
        EngineContext::CurrentEvents().OnStoreWritten(key, value);
    }
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return Contains(key);
}

bool KeyValueStore::SetBool(const std::string& key, bool value) {
    return StoreInt(key, value ? 1 : 0);
}

bool KeyValueStore::GetBool(const std::string& key) const {
    return GetBool(key, false);
}

bool KeyValueStore::GetBool(const std::string& key, bool defaultValue) const {
    // Only exactly 1 is true: another package may have left some other number under the key.
    const std::optional<int> value = ReadInt(key);
    return value ? *value == 1 : defaultValue;
}

KeyValueStore& KeyValueStore::Main() {
    return EngineContext::Current().Module<KeyValueStore>();
}

bool KeyValueStore::StoreInt(const std::string& key, int value) {
    if (!WriteInt(key, value)) {
        return false;
    }
    EngineContext::CurrentEvents().OnStoreWritten(key, value);
    return true;
}

} // namespace platform
