// KeyValueStore: the player's progress, kept between runs as integer and text values under string keys.
//
// The game talks only to this class; a backend (memory, SQLite on disk, browser storage) decides where the
// values live. Integer and text keys are separate kinds: reading a key as the other kind gives the
// default, and writing a key as the other kind replaces it.
//
// Writes wait in memory until Commit, which hands them all to the backend as one transaction; the engine
// commits at the end of every frame, so one player action's writes reach the disk together or not at all.
// Reads see the waiting values over the backend's, so the game always reads what it last wrote. A commit
// that fails keeps the values waiting for the next one and is reported once (and its recovery once);
// failures never throw into game code. Every write is told to the running engine's listeners as it is
// made (EngineEvents::OnStoreWritten; the app's trace writes its `store` lines from it).
#pragma once

#include "platform/core/EngineContext.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class KeyValueStore : public EngineModule {
public:
    using Value = std::variant<int, std::string>;
    // Values by key, in key order.
    using Values = std::map<std::string, Value, std::less<>>;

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

    // Stores true as 1 and false as 0.
    void SetBool(const std::string& key, bool value);
    // True only when the key holds the integer 1; a missing key reads false.
    bool GetBool(const std::string& key) const;
    // True only when the key holds the integer 1; a key with no integer reads the default.
    bool GetBool(const std::string& key, bool defaultValue) const;

    // Hands every value written since the last successful commit to the backend as one transaction;
    // true when none is left waiting.
    bool Commit();
    // How many written values wait for a commit.
    std::size_t PendingCount() const { return pending_.size(); }

    // The store of the running engine.
    static KeyValueStore& Main();

protected:
    // What the backend holds; the waiting values are laid over these.
    virtual std::optional<int> ReadInt(const std::string& key) const = 0;
    virtual std::optional<std::string> ReadString(const std::string& key) const = 0;
    virtual bool Contains(const std::string& key) const = 0;
    // Keeps all of `values` or none of them; false with `error` set (the store and the reason) when none.
    virtual bool WriteAll(const Values& values, std::string& error) = 0;
    // How the log names this store ("Progress store <path>").
    virtual std::string Describe() const;

    // For a backend's destructor (the base one can no longer reach the backend): the last commit, and an
    // error naming what is lost when it fails.
    void CommitBeforeClosing();

private:
    void Keep(const std::string& key, Value value);
    const Value* Pending(const std::string& key) const;
    // The value the game last wrote under the key, waiting or kept; none when the key holds the other kind.
    std::optional<int> LatestInt(const std::string& key) const;
    std::optional<std::string> LatestString(const std::string& key) const;

    Values pending_;
    // Whether the last commit failed; its failure is reported once, and the next success once.
    bool failing_ = false;
};

} // namespace platform
