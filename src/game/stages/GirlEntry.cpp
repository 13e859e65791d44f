#include "game/stages/GirlEntry.h"

#include "game/core/GameManager.h"

void GirlEntry::Start() {
    const bool wedding = GameManager::Require()._OccasionType == OccasionType::Wedding;
    weddingCloth->SetActive(wedding);
    weddingHair->SetActive(wedding);
    partyCloth->SetActive(!wedding);
    spec->SetActive(!wedding);
}

void GirlEntry::Describe(platform::TypeBuilder<GirlEntry>& type) {
    type.Field<&GirlEntry::weddingCloth>("weddingCloth")
        .Field<&GirlEntry::weddingHair>("weddingHair")
        .Field<&GirlEntry::partyCloth>("partyCloth")
        .Field<&GirlEntry::spec>("spec");
}
