/*
 * Watches the game manager after each frame and paints the active scene once per stage name, when
 * that stage has stayed up long enough. The stage last seen and its start time carry over between
 * calls, so any change or gap restarts the wait.
 */
#include "app/pictures/StagePictures.h"

#include "app/OffscreenPainter.h"
#include "game/core/GameManager.h"
#include "game/core/SewingState.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace app {
namespace {

struct StageName {
    const char* name;
    const char* label;
};

StageName NameOf(SewingState stage) {
    switch (stage) {
    case SewingState::Entry:
        return {.name = "entry", .label = "Entry"};
    case SewingState::Measurement:
        return {.name = "measurement", .label = "Measurement"};
    case SewingState::Cutting:
        return {.name = "cutting", .label = "Cutting"};
    case SewingState::Sewing:
        return {.name = "sewing", .label = "Sewing"};
    case SewingState::CompleteOutfit:
        return {.name = "occasion", .label = "Occasion"};
    }
    // Stages without a case share this name, and so a single picture.
    return {.name = "stage", .label = "Stage"};
}

} // namespace

bool StagePictures::Has(const std::string& name) const {
    return std::any_of(pictures_.begin(), pictures_.end(),
                       [&](const StagePicture& picture) { return picture.name == name; });
}

void StagePictures::AfterFrame(platform::Engine& engine) {
    const GameManager* manager = GameManager::Instance();
    const double now = engine.GetTime().GameTime();
    if (manager == nullptr || !manager->StageShown()) {
        // Forgetting the stage makes it wait in full again when it reappears.
        shownStage_ = -1;
        return;
    }
    const int stage = static_cast<int>(manager->_SewingState);
    // A new stage's first frame only starts its clock.
    if (stage != shownStage_) {
        shownStage_ = stage;
        shownSince_ = now;
        return;
    }
    const StageName name = NameOf(manager->_SewingState);
    // The name check stops later frames, or a return to the stage, from adding a duplicate.
    if (now - shownSince_ >= kSettleSeconds && !Has(name.name)) {
        pictures_.push_back(
            {.name = name.name, .label = name.label, .image = painter_.Paint(engine.ActiveScene())});
    }
}

} // namespace app
