// AutoplayPolicy: how the autoplay bot plays an order, named on the command line.
//
// perfect plays every stage right; tight notes the wrist outside its perfect zone so the outfit tears at
// the occasion; wrong picks a wrong outfit at every entry first, then retries; skirt picks the skirt at a
// conference.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

class AutoplayPolicy {
public:
    enum class Kind { Perfect, Tight, Wrong, Skirt };

    explicit AutoplayPolicy(Kind kind = Kind::Perfect) : kind_(kind) {}

    // The policy a name gives ("perfect", "tight", "wrong", "skirt"), or nullopt.
    static std::optional<AutoplayPolicy> Parse(std::string_view name);
    // The names Parse accepts, for messages: "perfect|tight|wrong|skirt".
    static std::string Names();

    Kind GetKind() const { return kind_; }
    std::string Name() const;
    // A wrong outfit at every entry stage before the right one.
    bool FailsEntryFirst() const { return kind_ == Kind::Wrong; }
    bool PicksSkirtAtConference() const { return kind_ == Kind::Skirt; }
    // The wrist measurement noted outside its perfect zone.
    bool NotesWristOutsidePerfect() const { return kind_ == Kind::Tight; }

    bool operator==(const AutoplayPolicy&) const = default;

private:
    Kind kind_;
};

} // namespace app
