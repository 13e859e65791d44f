// Tests of the developer password holder: exact, case-sensitive matching of every byte and of the length,
// no password (or an empty one) matching nothing, and replacing the password.
#include "platform/services/Secrets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using platform::Secrets;

namespace {

// 15 printable characters, as a shipped password has.
const std::string kPassword = "Basted-Seam-07!";

// Checks the static holder of the developer password: what it accepts as a match, how it compares
// bytes, and how it behaves when empty, cleared or given a new password. Tests set a password,
// then ask HasDeveloperPassword and MatchesDeveloperPassword; the comparison function is also
// tested directly. The password is shared by the whole process, so it is cleared after each test.
class SecretsTest : public ::testing::Test {
protected:
    // Runs even when a test ends early on a failed assertion, so a password does not leak into the
    // next test.
    void TearDown() override { Secrets::SetDeveloperPassword(std::nullopt); }
};

TEST_F(SecretsTest, OnlyTheExactPasswordMatches) {
    struct Case {
        const char* description;
        std::string typed{};
        bool matches = false;
    };
    // Each refused row is a near miss of one kind: case, last character, length, or an added byte.
    // The NUL is appended as a one-character string because a plain literal would be read as
    // ending there. The row "nothing" leaves the typed text empty.
    const std::vector<Case> cases = {
        {.description = "the password", .typed = kPassword, .matches = true},
        {.description = "one letter in the other case", .typed = "basted-Seam-07!"},
        {.description = "every letter in the other case", .typed = "bASTED-sEAM-07!"},
        {.description = "the last character differs", .typed = "Basted-Seam-07?"},
        {.description = "the last character missing", .typed = "Basted-Seam-07"},
        {.description = "one character more", .typed = "Basted-Seam-07!!"},
        {.description = "a trailing newline", .typed = kPassword + "\n"},
        {.description = "a trailing NUL byte", .typed = kPassword + std::string(1, '\0')},
        {.description = "a leading space", .typed = " " + kPassword},
        {.description = "nothing"},
    };
    Secrets::SetDeveloperPassword(kPassword);
    // Without this, a holder that had stored nothing would still pass the rows that expect no
    // match.
    ASSERT_TRUE(Secrets::HasDeveloperPassword());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(Secrets::MatchesDeveloperPassword(c.typed), c.matches);
    }
}

TEST_F(SecretsTest, ConstantTimeEqualsFoldsInTheLengthAndEveryByte) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal = false;
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps embedded NULs: "ab\0"sv has length 3, while a conversion from a plain
    // literal would stop at 2 and make the pair equal. The last row differs in the top bit alone,
    // 0xFF against 0x7F, so a comparison that dropped that bit would fail.
    const std::vector<Case> cases = {
        {.a = "", .b = "", .equal = true},
        {.a = "abc", .b = "abc", .equal = true},
        {.a = "abc", .b = "abd"},
        {.a = "abc", .b = "xbc"},
        {.a = "abc", .b = "ab"},
        {.a = "ab", .b = "abc"},
        // The shorter side reads as zeros past its end; the length must still tell them apart.
        {.a = "ab"sv, .b = "ab\0"sv},
        {.a = "\0"sv, .b = ""sv},
        {.a = "\xff"sv, .b = "\x7f"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + std::string(c.b));
        EXPECT_EQ(Secrets::ConstantTimeEquals(c.a, c.b), c.equal);
        // Swapping the sides puts the shorter text first as well as second, so neither length may
        // be taken as the one that governs.
        EXPECT_EQ(Secrets::ConstantTimeEquals(c.b, c.a), c.equal) << "the order does not matter";
    }
}

// Four routes to having no password must all end in the same state, where even an empty typed text
// is refused.
TEST_F(SecretsTest, WithNoPasswordNothingMatches) {
    struct Case {
        const char* description;
        bool provisionedBefore = false;
        std::optional<std::string> provisioned = std::nullopt;
    };
    const std::vector<Case> cases = {
        {.description = "never provisioned"},
        {.description = "an empty text", .provisioned = std::string()},
        {.description = "cleared", .provisionedBefore = true},
        {.description = "replaced by an empty text", .provisionedBefore = true, .provisioned = std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        if (c.provisionedBefore) {
            Secrets::SetDeveloperPassword(kPassword);
        }
        // Skipped only for "never provisioned", where the setter must not run at all. For
        // "cleared" it passes nullopt after a real password; the other two rows pass an empty
        // string.
        if (c.provisioned || c.provisionedBefore) {
            Secrets::SetDeveloperPassword(c.provisioned);
        }
        EXPECT_FALSE(Secrets::HasDeveloperPassword());
        // The empty text is the telling one: two empty strings compare as equal, so the match has
        // to refuse when no password is held and cannot rely on the comparison alone.
        for (const std::string& typed : {std::string(), kPassword, std::string("\0", 1)}) {
            EXPECT_FALSE(Secrets::MatchesDeveloperPassword(typed)) << "typed '" << typed << "'";
        }
        // The next row may be one that expects no earlier password, so each leaves the holder
        // empty.
        Secrets::SetDeveloperPassword(std::nullopt);
    }
}

// Both passwords are 15 characters long, so the old one has to be refused by its content and not
// by its length.
TEST_F(SecretsTest, ANewPasswordReplacesTheOld) {
    Secrets::SetDeveloperPassword(kPassword);
    Secrets::SetDeveloperPassword(std::string("Hem-Line-Second"));
    EXPECT_TRUE(Secrets::MatchesDeveloperPassword("Hem-Line-Second"));
    EXPECT_FALSE(Secrets::MatchesDeveloperPassword(kPassword));
}

} // namespace
