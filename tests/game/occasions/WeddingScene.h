// WeddingScene: the wedding scene of the tests, with the sounds its audio manager plays.
#pragma once

#include "game/occasions/OccasionFixture.h"

#include <string>
#include <vector>

namespace testing_support {

// Builds the JSON text of a wedding object for the tests, together with the list of sound names
// its audio manager gets. A caller can pass one clip as a JSON object, which is placed in the text
// unchanged. The component fields use absolute paths, so the object has to sit under /Levels/L4
// and keep the name Wedding.
inline const std::vector<std::string> kWeddingSounds = {"Clapping", "ClothTear",     "Cry",   "PeopleLaugh",
                                                        "Confetti", "LevelComplete", "Unlock"};

// The wedding: the bride's animator carries the scene component, so her clip's events reach it.
// `brideClip` is her base layer's one clip; none by default.
inline std::string WeddingScene(const std::string& brideClip = "") {
    // The single state looks its clip up by the name "Reveal", so the clip passed in must carry
    // that name to be played.
    const std::string layers = brideClip.empty() ? "" : R"(, "layers": [{"name": "Base",
        "states": [{"name": "Reveal", "clip": "Reveal"}]}])";
    // Both optional pieces start with their own comma and are empty together, which keeps the JSON
    // valid without a clip.
    const std::string clips = brideClip.empty() ? "" : R"(, "clips": [)" + brideClip + "]";
    // The layers go inside the controller and the clips beside it, so the brace that closes the
    // controller has to stand between the two pieces.
    return R"({"name": "Wedding", "components": [
        {"type": "Animator", "fields": {"controller": {"parameters": [
            {"name": "Accept", "type": "Trigger"}, {"name": "Cry", "type": "Bool"}])" +
           layers + "}" + clips + R"(}},
        {"type": "Wedding", "fields": {
            "anim": "/Levels/L4/Wedding", "boyAnimator": "/Levels/L4/Wedding/Groom",
            "left": "/Levels/L4/Wedding/Left", "right": "/Levels/L4/Wedding/Right",
            "body": "/Levels/L4/Wedding/Body", "boyFace": "/Levels/L4/Wedding/GroomFace",
            "cry": "/Levels/L4/Wedding/Cry", "tears": "/Levels/L4/Wedding/Tears",
            "laugh": "/Levels/L4/Wedding/Laugh", "girlHeart": "/Levels/L4/Wedding/GirlHeart",
            "boyHeart": "/Levels/L4/Wedding/BoyHeart"}}],
     "children": [
        {"name": "Groom", "components": [{"type": "Animator", "fields": {"controller": {
            "parameters": [{"name": "Propos", "type": "Bool"}, {"name": "Laugh", "type": "Bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Stand"}]},
                       {"name": "Face", "states": [{"name": "Smile"}]}]}}}]},
        {"name": "Left", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Right", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Body", "components": [{"type": "SkinnedMesh"}]},
        {"name": "GroomFace", "components": [{"type": "SkinnedMesh"}]},
        )" +
           OccasionEffect("Cry") + ", " + OccasionEffect("Tears") + ", " + OccasionEffect("Laugh") + ", " +
           OccasionEffect("GirlHeart") + ", " + OccasionEffect("BoyHeart") + "]}";
}

} // namespace testing_support
