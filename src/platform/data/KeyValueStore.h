// KeyValueStore: the player's progress, kept between runs as integer and text values under string keys.
//
// The game talks only to this class; a backend (memory, SQLite on disk, browser storage) decides where the
// values live. Integer and text keys are separate kinds: reading a key as the other kind gives the
// default, and writing a key as the other kind replaces it. Failures never throw into game code: a failed
// write is logged by the backend and reads fall back to their defaults. Every successful write is told
// to the running engine's listeners (EngineEvents::OnStoreWritten; the app's trace writes its `store`
// lines from it).
#pragma once

#include "platform/core/EngineContext.h"

#include <optional>
#include <string>
#include <variant>

namespace platform {

class KeyValueStore : public EngineModule {
public:
    KeyValueStore() = default;
    ~KeyValueStore() override;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The stored integer, or the default when the key is absent or holds text.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    // The stored text, or the default when the key is absent or holds an integer.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    // True when the key holds a value of either kind.
    bool HasKey(const std::string& key) const;

    // Stores true as 1 and false as 0; false when the write failed.
    bool SetBool(const std::string& key, bool value);
    // True only when the key holds the integer 1; a missing key reads false.
    bool GetBool(const std::string& key) const;
    // True only when the key holds the integer 1; a key with no integer reads the default.
    bool GetBool(const std::string& key, bool defaultValue) const;

    // The store of the running engine.
    static KeyValueStore& Main();

protected:
    // Backends implement these; a failed write returns false and logs an error naming the key.
    virtual std::optional<int> ReadInt(const std::string& key) const = 0;
    virtual std::optional<std::string> ReadString(const std::string& key) const = 0;
    virtual bool WriteInt(const std::string& key, int value) = 0;
    virtual bool WriteString(const std::string& key, const std::string& value) = 0;
    virtual bool Contains(const std::string& key) const = 0;

private:
    bool StoreInt(const std::string& key, int value);
};

} // namespace platform
