// InputField: a box the player types a line of text into.
//
// The text never holds more than characterLimit characters (0 for no limit; characters, not bytes, of
// UTF-8 text), also when the scene file says otherwise. A Password field shows one '*' per character.
// When the player finishes editing, onEndEdit runs; its methods read the field's Text().
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/MethodBinding.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class InputContentType { Standard, Password };

class InputField : public Component {
public:
    bool interactable = true;
    InputContentType contentType = InputContentType::Standard;
    std::vector<MethodBinding> onEndEdit;

    std::string Text() const;
    // Cut to the character limit.
    void SetText(std::string_view text);
    int CharacterLimit() const { return characterLimit_ < 0 ? 0 : characterLimit_; }
    // Negative limits count as none; a shorter limit cuts the text.
    void SetCharacterLimit(int limit);
    // What the device shows: the text, or one '*' per character of a password.
    std::string DisplayText() const;

    // The player types `typed` at the end of the text; what goes beyond the limit is dropped. Nothing
    // happens unless the field is interactable, enabled and on an active object.
    void Type(std::string_view typed);
    // The player finishes editing: runs onEndEdit (on an enabled field of an active object).
    void EndEdit();

    static void Describe(TypeBuilder<InputField>& type);

private:
    std::string text_;
    int characterLimit_ = 0;
};

} // namespace platform
