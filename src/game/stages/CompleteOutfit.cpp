#include "game/stages/CompleteOutfit.h"

#include "game/core/GameManager.h"
#include "game/util/Extentions.h"
#include "platform/core/Log.h"

#include <string>

void CompleteOutfit::Start() {
    TARSEL::Extentions::Hide(stages);
    if (stages.empty()) {
        return;
    }
    TARSEL::Extentions::Show(platform::Require(stages[static_cast<std::size_t>(SceneIndex())]));
}

int CompleteOutfit::SceneIndex() const {
    const int occasion = static_cast<int>(GameManager::Require()._OccasionType);
    if (occasion < 0 || occasion >= static_cast<int>(stages.size())) {
        // Only a damaged store gets here. With no scene shown nothing would ever end the order, so the
        // wedding plays instead.
        platform::Log::Warning("Occasion " + std::to_string(occasion) +
                               " has no outfit scene; showing the wedding.");
        return 0;
    }
    return occasion;
}

void CompleteOutfit::Describe(platform::TypeBuilder<CompleteOutfit>& type) {
    type.Field<&CompleteOutfit::stages>("stages");
}
