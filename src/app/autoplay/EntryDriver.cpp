/*
 * Picks one outfit in the entry stage by tapping its button. Step waits for the panel, presses the
 * first tappable button that suits the policy, releases on the following step and from then on
 * only waits. A driver makes one pick in its life, so a retry after a wrong outfit needs a new
 * driver. Buttons are recognised by the method and argument bound to their click, not by name or
 * position.
 */
#include "app/autoplay/EntryDriver.h"

#include "app/autoplay/ScreenProbe.h"
#include "game/core/GameManager.h"
#include "game/stages/EntryState.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <optional>

namespace app {
namespace {

// The outfit index a button gives, when it is an outfit button.
std::optional<int> OutfitOf(const platform::Button& button) {
    for (const platform::MethodBinding& binding : button.onClick) {
        if (binding.method == EntryState::kSelectOutfit) {
            // The bound argument is a floating-point number, so it is rounded to an index: 2.0
            // gives 2, and a binding with no argument gives 0.
            return static_cast<int>(std::lround(binding.argument.value_or(0.0)));
        }
    }
    return std::nullopt;
}

} // namespace

// Returns null until the panel is active and fully grown, and also when no button matches the
// occasion. It ignores the policy: the answer is the occasion's own outfit, not the skirt.
platform::GameObject* EntryDriver::RightOutfitButton(platform::Scene& scene) {
    const EntryState* entry = scene.FindObjectOfType<EntryState>();
    const GameManager* manager = GameManager::Instance();
    platform::GameObject* panel = entry == nullptr ? nullptr : entry->selectDressPanel.Get();
    if (manager == nullptr || panel == nullptr || !panel->ActiveInHierarchy() ||
        !ScreenProbe::FullyGrown(*panel)) {
        return nullptr;
    }
    for (platform::Button* button : panel->GetComponentsInChildren<platform::Button>()) {
        // A button that is not an outfit button gives an empty optional, which equals no number,
        // so it is passed over.
        if (OutfitOf(*button) == static_cast<int>(manager->_OccasionType)) {
            return &button->GetGameObject();
        }
    }
    return nullptr;
}

DriverStatus EntryDriver::Step(platform::Scene& scene, Finger& finger) {
    // Handled first because the press was made on an earlier step; the button gets its release
    // before anything else is looked at.
    if (finger.IsDown()) {
        finger.Release();
        return {"the outfit pick to register", ProgressMark("released")};
    }
    if (picked_) {
        // A wrong pick is expected to bring up the fail button, which the bot taps itself, so this
        // driver has nothing more to do.
        return {wrongFirst_ ? "the fail button" : "the level-complete panel",
                ProgressMark("picked", {static_cast<double>(pickedIndex_)})};
    }
    const EntryState* entry = scene.FindObjectOfType<EntryState>();
    const GameManager* manager = GameManager::Instance();
    if (entry == nullptr || manager == nullptr) {
        return {"the entry stage's controller", ProgressMark("none")};
    }
    platform::GameObject* panel = entry->selectDressPanel.Get();
    if (panel == nullptr || !panel->ActiveInHierarchy() || !ScreenProbe::FullyGrown(*panel)) {
        return {"the outfit panel", ProgressMark("hidden")};
    }
    const OccasionType occasion = manager->_OccasionType;
    const bool wantSkirt = skirt_ && occasion == OccasionType::Conference;
    for (platform::Button* button : panel->GetComponentsInChildren<platform::Button>()) {
        const auto outfit = OutfitOf(*button);
        if (!outfit) {
            continue;
        }
        // Right is the occasion's own outfit, or the skirt where the policy takes it.
        const bool right = wantSkirt ? *outfit == EntryState::kSkirt : *outfit == static_cast<int>(occasion);
        // A wrong pick asks the game's own rule instead of negating `right`, so an outfit the game
        // would accept besides the occasion's own is not taken for a wrong one.
        const bool wanted = wrongFirst_ ? !EntryState::IsRightOutfit(*outfit, occasion) : right;
        if (!wanted) {
            continue;
        }
        // A suitable button that can not be tapped now does not end the search; a later one may
        // serve, and if none does the next step tries again.
        if (const auto point = ScreenProbe::TapPointOf(scene, button->GetGameObject())) {
            finger.Press(*point);
            picked_ = true;
            pickedIndex_ = *outfit;
            return {"the outfit pick to register", ProgressMark("pressed")};
        }
    }
    return {std::string(wrongFirst_ ? "a wrong" : "the right") + " outfit button to be tappable",
            ProgressMark("shown")};
}

} // namespace app
