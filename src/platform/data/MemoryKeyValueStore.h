// MemoryKeyValueStore: a store that lives only as long as the process; for tests, and the fallback when
// no disk store can be opened.
#pragma once

#include "platform/data/KeyValueStore.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

class MemoryKeyValueStore : public KeyValueStore {
public:
    // Number of committed keys held, of both kinds.
    std::size_t Size() const { return values_.size(); }

protected:
    std::optional<int> ReadInt(const std::string& key) const override;
    std::optional<std::string> ReadString(const std::string& key) const override;
    bool Contains(const std::string& key) const override;
    bool WriteAll(const Values& values, std::string& error) override;

private:
    Values values_;
};

} // namespace platform
