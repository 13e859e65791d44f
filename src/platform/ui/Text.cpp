/*
 * Registers the label's fields by name with the type builder, so they can be reached as data.
 */
#include "platform/ui/Text.h"

namespace platform {

void Text::Describe(TypeBuilder<Text>& type) {
    type.Field<&Text::text>("text")
        .Field<&Text::fontSize>("fontSize")
        .Field<&Text::color>("color")
        .Field<&Text::alignment>("alignment")
        .Field<&Text::raycastTarget>("raycastTarget");
}

} // namespace platform
