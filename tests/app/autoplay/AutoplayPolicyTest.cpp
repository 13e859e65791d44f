/*
 * Checks that a policy's text and its kind map onto each other in both directions, and which of
 * three yes/no answers each kind gives. Both tests walk a table in which an omitted field takes
 * its default, so a row states only what sets it apart. Parsing yields an optional, and the kind
 * and name are read back only when it holds a value.
 */
#include "app/autoplay/AutoplayPolicy.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using app::AutoplayPolicy;
using Kind = AutoplayPolicy::Kind;

TEST(AutoplayPolicyTest, ParsesTheFourNamesAndNothingElse) {
    struct Case {
        std::string text;
        // Left out, it means the text must be refused. Matching is exact: a capital letter, a
        // trailing space, a missing last letter and empty text each give no policy.
        std::optional<Kind> kind = std::nullopt;
    };
    const Case cases[] = {{.text = "perfect", .kind = Kind::Perfect},
                          {.text = "tight", .kind = Kind::Tight},
                          {.text = "wrong", .kind = Kind::Wrong},
                          {.text = "skirt", .kind = Kind::Skirt},
                          {.text = "Perfect"},
                          {.text = ""},
                          {.text = "perfect "},
                          {.text = "tigh"}};
    for (const Case& c : cases) {
        const auto policy = AutoplayPolicy::Parse(c.text);
        // This has to end the test on a mismatch: a text accepted against the table would
        // otherwise go on to dereference an empty c.kind.
        ASSERT_EQ(policy.has_value(), c.kind.has_value()) << "'" << c.text << "'";
        if (policy) {
            EXPECT_EQ(policy->GetKind(), *c.kind);
            EXPECT_EQ(policy->Name(), c.text) << "names read back as written";
        }
    }
    EXPECT_EQ(AutoplayPolicy::Names(), "perfect|tight|wrong|skirt");
}

TEST(AutoplayPolicyTest, EachPolicyDiffersFromPerfectInItsOneWay) {
    struct Case {
        Kind kind;
        bool failsFirst = false;
        bool skirt = false;
        bool wristOut = false;
    };
    const Case cases[] = {{.kind = Kind::Perfect},
                          {.kind = Kind::Tight, .wristOut = true},
                          {.kind = Kind::Wrong, .failsFirst = true},
                          {.kind = Kind::Skirt, .skirt = true}};
    for (const Case& c : cases) {
        const AutoplayPolicy policy(c.kind);
        EXPECT_EQ(policy.FailsEntryFirst(), c.failsFirst) << policy.Name();
        EXPECT_EQ(policy.PicksSkirtAtConference(), c.skirt) << policy.Name();
        EXPECT_EQ(policy.NotesWristOutsidePerfect(), c.wristOut) << policy.Name();
    }
}

} // namespace
