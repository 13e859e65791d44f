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
        .Required()
        .Field<&GirlEntry::weddingHair>("weddingHair")
        .Required()
        .Field<&GirlEntry::partyCloth>("partyCloth")
        .Required()
        .Field<&GirlEntry::spec>("spec")
        .Required();
}
