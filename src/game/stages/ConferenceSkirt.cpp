/*
 * Reads the stored skirt flag once, at start, and shows one garment while hiding the other, so a
 * flag written later does not change what this object shows.
 */
#include "game/stages/ConferenceSkirt.h"

#include "game/core/GameKeys.h"
#include "game/util/Extentions.h"
#include "platform/data/KeyValueStore.h"

void ConferenceSkirt::Start() {
    if (GameKeys::kIsSkirtConference.Read(platform::KeyValueStore::Main())) {
        TARSEL::Extentions::Show(*skirt);
        TARSEL::Extentions::Hide(*pant);
    } else {
        TARSEL::Extentions::Show(*pant);
        TARSEL::Extentions::Hide(*skirt);
    }
}

void ConferenceSkirt::Describe(platform::TypeBuilder<ConferenceSkirt>& type) {
    type.Field<&ConferenceSkirt::pant>("pant").Field<&ConferenceSkirt::skirt>("skirt");
}
