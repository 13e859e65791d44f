// EntryDriver: waits for the outfit panel to grow in, then taps the outfit the policy asks for.
//
// The outfit buttons are read from the panel: each calls the entry's SelectOutfit with its outfit's index
// (the occasion's value, or the conference skirt's). The right one matches the occasion; at a conference
// the skirt policy takes the skirt; a first try of the wrong policy takes one the entry judges wrong.
#pragma once

#include "app/autoplay/StageDriver.h"

namespace platform {
class GameObject;
}

class EntryState;

namespace app {

class EntryDriver : public StageDriver {
public:
    // `wrongFirst`: pick a wrong outfit (this level's first try); `skirt`: the skirt at a conference.
    EntryDriver(bool wrongFirst, bool skirt) : wrongFirst_(wrongFirst), skirt_(skirt) {}

    DriverStatus Step(platform::Scene& scene, Finger& finger) override;
    // The index picked, once a pick has been tapped.
    bool Picked() const { return picked_; }
    int PickedIndex() const { return pickedIndex_; }
    // The button of the occasion's own outfit while the outfit panel is shown at full size; else null.
    static platform::GameObject* RightOutfitButton(platform::Scene& scene);

private:
    bool wrongFirst_;
    bool skirt_;
    bool picked_ = false;
    int pickedIndex_ = 0;
};

} // namespace app
