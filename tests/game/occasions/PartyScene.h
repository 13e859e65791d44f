// PartyScene: the party scene of the tests, with the sounds its audio manager plays.
#pragma once

#include "game/occasions/OccasionFixture.h"

#include <string>
#include <vector>

namespace testing_support {

// Builds the JSON text of a party object for the tests, together with the list of sound names its
// audio manager gets. The text is joined from fixed pieces, an optional kick clip and five effect
// objects from OccasionEffect. Its component fields point at objects by absolute path, so the
// object has to sit under /Levels/L4 and keep the name Party for them to resolve.
inline const std::vector<std::string> kPartySounds = {"ClothTear", "Laugh",    "FemaleAngry",   "Kick",
                                                      "KickPain",  "Confetti", "LevelComplete", "Unlock"};

// The party: the girl's animator carries the scene component, so her clips' events reach it. With
// `kickClip` her "Kick" trigger plays a kick whose event lands it half a second in.
inline std::string PartyScene(bool kickClip = false) {
    // This piece continues the controller object after its parameters, closes it, and then adds
    // "clips" as a sibling of "controller". The default branch must therefore supply the closing
    // brace itself, or the JSON would not balance.
    const std::string kick = !kickClip ? "" : R"(, "layers": [{"name": "Base",
            "states": [{"name": "Stand"}, {"name": "Kicking", "clip": "Kick"}],
            "transitions": [{"from": "any", "to": "Kicking",
                             "conditions": [{"mode": "If", "parameter": "Kick"}]}]}]},
        "clips": [{"name": "Kick", "length": 1, "events": [{"time": 0.5, "method": "Kick"}]}])";
    // Without the clip the girl's controller has parameters but no layers, so no transition uses
    // up her "Kick" trigger and a test can still read it. The boy's "Face" layer must stay second,
    // because the tests read its weight as layer 1.
    return R"({"name": "Party", "components": [
        {"type": "Animator", "fields": {"controller": {"parameters": [
            {"name": "Idle", "type": "Bool"}, {"name": "Angry", "type": "Trigger"},
            {"name": "Kick", "type": "Trigger"}])" +
           (kickClip ? kick : "}") + R"(}},
        {"type": "Party", "fields": {
            "anim": "/Levels/L4/Party", "boyAnimator": "/Levels/L4/Party/Boy",
            "left": "/Levels/L4/Party/Left", "right": "/Levels/L4/Party/Right",
            "body": "/Levels/L4/Party/Body", "face": "/Levels/L4/Party/Face",
            "boyFace": "/Levels/L4/Party/BoyFace", "angry": "/Levels/L4/Party/Angry",
            "laugh": "/Levels/L4/Party/Laugh", "earSmoke": "/Levels/L4/Party/EarSmoke",
            "girlHeart": "/Levels/L4/Party/GirlHeart", "boyHeart": "/Levels/L4/Party/BoyHeart"}}],
     "children": [
        {"name": "Boy", "components": [{"type": "Animator", "fields": {"controller": {
            "parameters": [{"name": "Laugh", "type": "Bool"}, {"name": "Kick", "type": "Bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Stand"}]},
                       {"name": "Face", "states": [{"name": "Laughing"}]}]}}}]},
        {"name": "Left", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Right", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Body", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Face", "components": [{"type": "SkinnedMesh"}]},
        {"name": "BoyFace", "components": [{"type": "SkinnedMesh"}]},
        )" +
           OccasionEffect("Angry") + ", " + OccasionEffect("Laugh") + ", " + OccasionEffect("EarSmoke") +
           ", " + OccasionEffect("GirlHeart") + ", " + OccasionEffect("BoyHeart") + "]}";
}

} // namespace testing_support
