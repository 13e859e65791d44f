// WebLocalStore: the progress store in the browser's localStorage, under keys that start with "hemline:".
//
// Values are JSON (a number or a string), so the two kinds stay apart as on the desktop. A frame's writes
// go to localStorage at its commit, as they are committed on the desktop. Reads come from what was loaded
// and written, so a page whose storage fails (private mode, storage turned off, the quota full) plays on
// from memory: the failure is reported once, in the log and to `onUnavailable`, and never again.
#pragma once

#include "platform/data/MemoryKeyValueStore.h"

#include <functional>
#include <memory>
#include <string>

namespace device::web {

class WebLocalStore : public platform::MemoryKeyValueStore {
    // Lets Open build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    static constexpr const char* kPrefix = "hemline:";

    // Loads every value the page's storage holds for the game; never null.
    static std::unique_ptr<WebLocalStore> Open(std::function<void(const std::string&)> onUnavailable);
    WebLocalStore(Token /*token*/, std::function<void(const std::string&)> onUnavailable)
        : onUnavailable_(std::move(onUnavailable)) {}
    ~WebLocalStore() override;
    WebLocalStore(const WebLocalStore&) = delete;
    WebLocalStore& operator=(const WebLocalStore&) = delete;
    // Whether values reach the page's storage (false after the first failure).
    bool Persistent() const { return !failed_; }

protected:
    bool WriteAll(const Values& values, std::string& error) override;

private:
    void Load();
    void Persist(const std::string& key, const std::string& json);
    void Fail(const std::string& why);

    std::function<void(const std::string&)> onUnavailable_;
    bool failed_ = false;
};

} // namespace device::web
