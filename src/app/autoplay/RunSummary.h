// RunSummary: the last line of a traced run, the levels completed and the stored progress.
//
//   {"kind":"summary","levels":N,"store":{"LevelCounter":6,...}}
//
// The store holds the value of every fixed progress key (GameKeys::kProgressNames) that is present;
// absent keys are left out.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class KeyValueStore;
}

namespace app {

class RunSummary {
public:
    // The summary's fields (all but kind): `levels` and the stored values.
    static nlohmann::json Fields(long levels, const platform::KeyValueStore& store);
};

} // namespace app
