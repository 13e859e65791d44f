// MemoryKeyValueStore: a store that lives only as long as the process; for tests, and the fallback when
// no disk store can be opened.
#pragma once

#include "platform/data/KeyValueStore.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class MemoryKeyValueStore : public KeyValueStore {
public:
    // Number of keys held, of both kinds.
    std::size_t Size() const { return values_.size(); }

protected:
    std::optional<int> ReadInt(const std::string& key) const override;
    std::optional<std::string> ReadString(const std::string& key) const override;
    bool WriteInt(const std::string& key, int value) override;
    bool WriteString(const std::string& key, const std::string& value) override;
    bool Contains(const std::string& key) const override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

} // namespace platform
