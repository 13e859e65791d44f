// SharedStore: a progress store over values that outlive the engine owning it, as a disk's do. Stores
// made over one Disk see the same values, so a test can end a run of the game and start the next run, on
// an engine of its own, over what the first one left behind.
#pragma once

#include "platform/data/MemoryKeyValueStore.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace testing_support {

class SharedStore : public platform::KeyValueStore {
public:
    // The values themselves, opened to the stores made over them.
    class Values : public platform::MemoryKeyValueStore {
    public:
        using MemoryKeyValueStore::Contains;
        using MemoryKeyValueStore::ReadInt;
        using MemoryKeyValueStore::ReadString;
        using MemoryKeyValueStore::WriteAll;
    };
    using Disk = std::shared_ptr<Values>;

    explicit SharedStore(Disk disk) : disk_(std::move(disk)) {}
    ~SharedStore() override { CommitBeforeClosing(); }
    SharedStore(const SharedStore&) = delete;
    SharedStore& operator=(const SharedStore&) = delete;

protected:
    std::optional<int> ReadInt(const std::string& key) const override { return disk_->ReadInt(key); }
    std::optional<std::string> ReadString(const std::string& key) const override {
        return disk_->ReadString(key);
    }
    bool Contains(const std::string& key) const override { return disk_->Contains(key); }
    bool WriteAll(const platform::KeyValueStore::Values& values, std::string& error) override {
        return disk_->WriteAll(values, error);
    }

private:
    Disk disk_;
};

} // namespace testing_support
