/*
 * Translates between policy kinds and their command-line names through a single table, which
 * parsing, the list of names for messages and the reverse lookup all walk.
 */
#include "app/autoplay/AutoplayPolicy.h"

#include <array>
#include <utility>

namespace app {
namespace {

// A new kind needs a row here and a larger array size; without the row Parse rejects its name and
// Name returns an empty string.
constexpr std::array<std::pair<std::string_view, AutoplayPolicy::Kind>, 4> kNames{{
    {"perfect", AutoplayPolicy::Kind::Perfect},
    {"tight", AutoplayPolicy::Kind::Tight},
    {"wrong", AutoplayPolicy::Kind::Wrong},
    {"skirt", AutoplayPolicy::Kind::Skirt},
}};

} // namespace

std::optional<AutoplayPolicy> AutoplayPolicy::Parse(std::string_view name) {
    for (const auto& [text, kind] : kNames) {
        if (text == name) {
            return AutoplayPolicy(kind);
        }
    }
    return std::nullopt;
}

std::string AutoplayPolicy::Names() {
    std::string names;
    for (const auto& entry : kNames) {
        if (!names.empty()) {
            names += '|';
        }
        names += entry.first;
    }
    return names;
}

std::string AutoplayPolicy::Name() const {
    for (const auto& [text, kind] : kNames) {
        if (kind == kind_) {
            return std::string(text);
        }
    }
    return {};
}

} // namespace app
