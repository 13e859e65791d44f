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

class SecretsTest : public ::testing::Test {
protected:
    void TearDown() override { Secrets::SetDeveloperPassword(std::nullopt); }
};

TEST_F(SecretsTest, OnlyTheExactPasswordMatches) {
    struct Case {
        const char* description;
        std::string typed;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"the password", kPassword, true},
        {"one letter in the other case", "basted-Seam-07!", false},
        {"every letter in the other case", "bASTED-sEAM-07!", false},
        {"the last character differs", "Basted-Seam-07?", false},
        {"the last character missing", "Basted-Seam-07", false},
        {"one character more", "Basted-Seam-07!!", false},
        {"a trailing newline", kPassword + "\n", false},
        {"a trailing NUL byte", kPassword + std::string(1, '\0'), false},
        {"a leading space", " " + kPassword, false},
        {"nothing", "", false},
    };
    Secrets::SetDeveloperPassword(kPassword);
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
        bool equal;
    };
    using namespace std::string_view_literals;
    const std::vector<Case> cases = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "xbc", false},
        {"abc", "ab", false},
        {"ab", "abc", false},
        // The shorter side reads as zeros past its end; the length must still tell them apart.
        {"ab"sv, "ab\0"sv, false},
        {"\0"sv, ""sv, false},
        {"\xff"sv, "\x7f"sv, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + std::string(c.b));
        EXPECT_EQ(Secrets::ConstantTimeEquals(c.a, c.b), c.equal);
        EXPECT_EQ(Secrets::ConstantTimeEquals(c.b, c.a), c.equal) << "the order does not matter";
    }
}

TEST_F(SecretsTest, WithNoPasswordNothingMatches) {
    struct Case {
        const char* description;
        bool provisionedBefore;
        std::optional<std::string> provisioned;
    };
    const std::vector<Case> cases = {
        {"never provisioned", false, std::nullopt},
        {"an empty text", false, std::string()},
        {"cleared", true, std::nullopt},
        {"replaced by an empty text", true, std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        if (c.provisionedBefore) {
            Secrets::SetDeveloperPassword(kPassword);
        }
        if (c.provisioned || c.provisionedBefore) {
            Secrets::SetDeveloperPassword(c.provisioned);
        }
        EXPECT_FALSE(Secrets::HasDeveloperPassword());
        for (const std::string& typed : {std::string(), kPassword, std::string("\0", 1)}) {
            EXPECT_FALSE(Secrets::MatchesDeveloperPassword(typed)) << "typed '" << typed << "'";
        }
        Secrets::SetDeveloperPassword(std::nullopt);
    }
}

TEST_F(SecretsTest, ANewPasswordReplacesTheOld) {
    Secrets::SetDeveloperPassword(kPassword);
    Secrets::SetDeveloperPassword(std::string("Hem-Line-Second"));
    EXPECT_TRUE(Secrets::MatchesDeveloperPassword("Hem-Line-Second"));
    EXPECT_FALSE(Secrets::MatchesDeveloperPassword(kPassword));
}

} // namespace
