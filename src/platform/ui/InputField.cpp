/*
 * Holds the text as UTF-8 and measures it in characters, so a cut never splits one. Typing,
 * setting and changing the limit pass through Truncate, but the scene file fills the text and the
 * limit directly, so Text cuts once more on reading.
 */
#include "platform/ui/InputField.h"

#include <cstddef>

namespace platform {
namespace {

// A continuation byte has 10 as its top two bits. In the two-byte character C3 A9 only C3 counts,
// since A9 & C0 is 80.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// Keeps the first `limit` characters whole; a limit of 0 keeps everything.
std::string Truncate(std::string_view text, int limit) {
    if (limit <= 0) {
        return std::string(text);
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The count goes up only at a character's first byte, and the cut falls at the first one
        // past the limit: "abc" with a limit of 2 stops at i = 2 and keeps "ab".
        if (!IsContinuationByte(text[i]) && characters++ == static_cast<std::size_t>(limit)) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

} // namespace

std::string InputField::Text() const {
    return Truncate(text_, characterLimit_);
}

void InputField::SetText(std::string_view text) {
    text_ = Truncate(text, characterLimit_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    text_ = Truncate(text_, characterLimit_);
}

std::string InputField::DisplayText() const {
    std::string text = Text();
    if (contentType == InputContentType::Password) {
        return std::string(CharacterCount(text), '*');
    }
    return text;
}

void InputField::Type(std::string_view typed) {
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    SetText(Text() + std::string(typed));
}

void InputField::EndEdit() {
    // Unlike Type, this does not ask for interactable.
    if (!IsActiveAndEnabled()) {
        return;
    }
    InvokeBindings(onEndEdit, std::nullopt, *this, "onEndEdit");
}

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Field<&InputField::interactable>("interactable")
        .Field<&InputField::text_>("text")
        .Field<&InputField::characterLimit_>("characterLimit")
        .Field<&InputField::contentType>("contentType")
        .Field<&InputField::onEndEdit>("onEndEdit");
}

} // namespace platform
