// The browser's atlas: the build's file is the one WebFontAtlas bakes, it has a glyph for every character
// the shipped scenes' texts use, and its glyphs measure as the desktop's do at their smaller size, so a
// text is laid out alike in both.
#include "device/text/WebFontAtlas.h"
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"
#include "device/text/Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using device::CharacterSet;
using device::FontAtlas;
using device::WebFontAtlas;

namespace {

// Every Text's text, and every list of words a component writes into labels (its verdicts, its
// dialogue): the lists of strings that are not scene paths. A few such lists hold names, letters only.
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
    // Arrays are opened only to reach the objects inside them. A string met here is not an object,
    // so the next call returns without keeping it; lists of strings count only as direct values of
    // "fields", which the loop below handles.
    if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            CollectTexts(item, texts);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    const auto fields = node.find("fields");
    if (fields != node.end() && fields->is_object()) {
        for (const auto& [name, value] : fields->items()) {
            if (name == "text" && value.is_string()) {
                texts.push_back(value.get<std::string>());
            }
            // The conditional yields a temporary, a copy of the list or an empty array, and the
            // range-for keeps it alive for the whole loop. A value that is no array therefore adds
            // nothing.
            for (const nlohmann::json& entry : value.is_array() ? value : nlohmann::json::array()) {
                // A leading slash marks a scene path: of ["Nice", "/Shop/Door"] only "Nice" is
                // kept.
                if (entry.is_string() && !entry.get<std::string>().starts_with('/')) {
                    texts.push_back(entry.get<std::string>());
                }
            }
        }
    }
    // Going on through every member finds objects nested at any depth. A "text" already taken
    // above is not added twice, because a bare string ends the recursion.
    for (const auto& [name, value] : node.items()) {
        CollectTexts(value, texts);
    }
}

std::vector<std::string> ShippedSceneTexts() {
    std::vector<std::string> texts;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(HEMLINE_ASSETS_DIR) + "/scenes")) {
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            CollectTexts(nlohmann::json::parse(in), texts);
        }
    }
    return texts;
}

class WebFontAtlasTest : public testing::Test {
protected:
    // The atlas is read once and shared, as the tests only read it. A failed read leaves web_
    // empty and its reason in error_.
    static void SetUpTestSuite() { web_ = FontAtlas::Read(HEMLINE_WEB_ATLAS, error_); }
    static void TearDownTestSuite() { web_.reset(); }

    // A fatal failure here keeps the test's body from running, so Web() may dereference the
    // optional without a check.
    void SetUp() override { ASSERT_TRUE(web_.has_value()) << error_; }

    static const FontAtlas& Web() { return *web_; }

private:
    static inline std::optional<FontAtlas> web_;
    static inline std::string error_;
};

TEST_F(WebFontAtlasTest, TheBuildsFileIsTheAtlasWebFontAtlasBakes) {
    std::string error;
    const std::optional<FontAtlas> baked = WebFontAtlas::Bake(HEMLINE_UI_FONT, error);
    ASSERT_TRUE(baked.has_value()) << error;
    EXPECT_TRUE(Web() == *baked);
    EXPECT_EQ(Web().BakeSize(), WebFontAtlas::kSettings.bakeSize);
}

TEST_F(WebFontAtlasTest, EveryCharacterOfTheShippedScenesTextsHasAGlyph) {
    const std::vector<std::string> texts = ShippedSceneTexts();
    // With no texts the loop below would check nothing and still pass.
    ASSERT_FALSE(texts.empty()) << "the scenes under " << HEMLINE_ASSETS_DIR << " hold texts";
    for (const std::string& text : texts) {
        for (const char32_t character : device::Utf8::Decode(text)) {
            // A newline breaks the line and is not drawn, so it needs no glyph.
            if (character != U'\n') {
                EXPECT_NE(Web().Find(character), nullptr)
                    << "U+" << std::hex << static_cast<unsigned>(character) << " of \"" << text << "\"";
            }
        }
    }
}

TEST_F(WebFontAtlasTest, ItsGlyphsMeasureAsTheDesktopsAtTheirSmallerSize) {
    std::string error;
    const std::optional<FontAtlas> desktop = FontAtlas::Read(HEMLINE_UI_ATLAS, error);
    ASSERT_TRUE(desktop.has_value()) << error;
    // Lengths grow with the bake size. With bake sizes of 64 and 32, say, the scale would be 2,
    // and a web advance of 10 would have to match a desktop advance of 20.
    const float scale = desktop->BakeSize() / Web().BakeSize();
    EXPECT_NEAR(Web().Ascent() * scale, desktop->Ascent(), 1e-3f);
    EXPECT_NEAR(Web().Descent() * scale, desktop->Descent(), 1e-3f);
    const std::vector<char32_t> characters = CharacterSet::Web();
    for (const char32_t left : characters) {
        // Both lookups are fatal when null, since the advance is read through the pointers next.
        ASSERT_NE(Web().Find(left), nullptr) << "U+" << std::hex << static_cast<unsigned>(left);
        ASSERT_NE(desktop->Find(left), nullptr) << "U+" << std::hex << static_cast<unsigned>(left);
        EXPECT_NEAR(Web().Find(left)->advance * scale, desktop->Find(left)->advance, 1e-3f)
            << "U+" << std::hex << static_cast<unsigned>(left);
        // Kerning depends on the order of the pair, so both (A, V) and (V, A) are compared.
        for (const char32_t right : characters) {
            EXPECT_NEAR(Web().Kerning(left, right) * scale, desktop->Kerning(left, right), 1e-3f)
                << "U+" << std::hex << static_cast<unsigned>(left) << " U+" << static_cast<unsigned>(right);
        }
    }
    EXPECT_LT(Web().Kerning(U'A', U'V'), 0.0f) << "the font kerns A and V, so kerning is compared";
}

} // namespace
