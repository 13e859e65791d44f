/*
 * Chooses between two looks once, at start: the wedding occasion turns on the wedding cloth and
 * hair, and every other occasion turns on the party cloth and spec.
 */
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
    type.Required<&GirlEntry::weddingCloth>("weddingCloth")
        .Required<&GirlEntry::weddingHair>("weddingHair")
        .Required<&GirlEntry::partyCloth>("partyCloth")
        .Required<&GirlEntry::spec>("spec");
}
