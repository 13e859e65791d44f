/*
 * Lays uncommitted writes over the values a backend stores. Setters go through Keep, which puts
 * the value in pending_ and tells the engine's listeners; getters look in pending_ first and call
 * the backend's virtual reads only for a key that is not waiting there. Commit hands pending_ to
 * WriteAll in one call and empties it only on success, so a failed batch goes out again with
 * whatever was written since.
 */
#include "platform/data/KeyValueStore.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/Log.h"

#include <utility>

namespace platform {

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    return LatestInt(key).value_or(defaultValue);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Keep(key, value);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return LatestString(key).value_or(defaultValue);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Keep(key, value);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return Pending(key) != nullptr || Contains(key);
}

void KeyValueStore::SetBool(const std::string& key, bool value) {
    Keep(key, value ? 1 : 0);
}

bool KeyValueStore::GetBool(const std::string& key) const {
    return GetBool(key, false);
}

bool KeyValueStore::GetBool(const std::string& key, bool defaultValue) const {
    // Only exactly 1 is true: another package may have left some other number under the key.
    const std::optional<int> value = LatestInt(key);
    return value ? *value == 1 : defaultValue;
}

bool KeyValueStore::Commit() {
    if (pending_.empty()) {
        return true;
    }
    std::string error;
    if (!WriteAll(pending_, error)) {
        // failing_ is still false at the first failure of a run, so ten failed frames in a row log
        // one error.
        if (!failing_) {
            Log::Error(error + "; play goes on, and saving is tried again at the end of every frame.");
        }
        failing_ = true;
        return false;
    }
    pending_.clear();
    if (failing_) {
        Log::Info(Describe() + ": saving works again; nothing was lost.");
    }
    failing_ = false;
    return true;
}

KeyValueStore& KeyValueStore::Main() {
    return EngineContext::Current().Module<KeyValueStore>();
}

std::string KeyValueStore::Describe() const {
    return "Progress store";
}

void KeyValueStore::CommitBeforeClosing() {
    if (pending_.empty()) {
        return;
    }
    std::string error;
    // Ignores failing_, so the loss is logged even when earlier failures already were. The count
    // is of keys: one written three times counts once.
    if (!WriteAll(pending_, error)) {
        Log::Error(error + "; the last " + std::to_string(pending_.size()) +
                   " values written are lost as the store closes.");
    }
    pending_.clear();
}

void KeyValueStore::Keep(const std::string& key, Value value) {
    // A key keeps just its newest value, of whichever kind. The listener is given the map's copy
    // because value has been moved from.
    const auto it = pending_.insert_or_assign(key, std::move(value)).first;
    EngineContext::CurrentEvents().OnStoreWritten(key, it->second);
}

const KeyValueStore::Value* KeyValueStore::Pending(const std::string& key) const {
    const auto it = pending_.find(key);
    // Points into pending_, so it is good only until the next successful commit clears the map.
    return it != pending_.end() ? &it->second : nullptr;
}

std::optional<int> KeyValueStore::LatestInt(const std::string& key) const {
    if (const Value* value = Pending(key)) {
        const int* number = std::get_if<int>(value);
        // A waiting text ends the search here; going on to ReadInt would bring back the integer
        // that text is about to replace.
        return number != nullptr ? std::optional<int>(*number) : std::nullopt;
    }
    return ReadInt(key);
}

std::optional<std::string> KeyValueStore::LatestString(const std::string& key) const {
    if (const Value* value = Pending(key)) {
        const std::string* text = std::get_if<std::string>(value);
        return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
    }
    return ReadString(key);
}

} // namespace platform
