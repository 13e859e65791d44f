// ConferenceScene: the conference scene of the tests, with the sounds its audio manager plays.
#pragma once

#include "game/occasions/OccasionFixture.h"

#include <string>
#include <vector>

namespace testing_support {

inline const std::vector<std::string> kConferenceSounds = {
    "ClothTear", "MaleScream", "PeopleLaugh", "Clapping", "Confetti", "LevelComplete", "Unlock"};

// The conference: the customer's animator carries the scene component, so her clip's events reach it.
// `audience` members sit under People; `customerClip` is her base layer's one clip, none by default.
// "Win" starts true, so that setting it false shows.
inline std::string ConferenceScene(int audience = 3, const std::string& customerClip = "") {
    const std::string layers = customerClip.empty() ? "" : R"(, "layers": [{"name": "Base",
        "states": [{"name": "Talk", "clip": "Talk"}]}])";
    const std::string clips = customerClip.empty() ? "" : R"(, "clips": [)" + customerClip + "]";
    std::string people;
    std::string members;
    for (int k = 0; k < audience; ++k) {
        const std::string name = "M" + std::to_string(k);
        members += std::string(k == 0 ? "" : ", ") + R"("/Levels/L4/Conference/People/)" + name + R"(")";
        people += std::string(k == 0 ? "" : ", ") + R"({"name": ")" + name +
                  R"(", "components": [{"type": "Animator", "fields": {"controller": {
            "parameters": [{"name": "Try", "type": "Bool"}, {"name": "Pose", "type": "Float"},
                           {"name": "Laugh", "type": "Trigger"}, {"name": "Clap", "type": "Trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Sit"}]},
                       {"name": "Face", "states": [{"name": "Laughing"}]}]}}}]})";
    }
    return R"({"name": "Conference", "components": [
        {"type": "Animator", "fields": {"controller": {"parameters": [
            {"name": "Win", "type": "Bool", "defaultBool": true}, {"name": "Hide", "type": "Trigger"}])" +
           layers + "}" + clips + R"(}},
        {"type": "Conference", "fields": {
            "anim": "/Levels/L4/Conference", "peopleAnim": [)" +
           members + R"(],
            "left": "/Levels/L4/Conference/Left", "right": "/Levels/L4/Conference/Right",
            "body": "/Levels/L4/Conference/Body", "face": "/Levels/L4/Conference/Face",
            "sad": "/Levels/L4/Conference/Sad", "peopleEmoji": "/Levels/L4/Conference/PeopleEmoji"}}],
     "children": [
        {"name": "People", "children": [)" +
           people + R"(]},
        {"name": "Left", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Right", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Body", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Face", "components": [{"type": "SkinnedMesh"}]},
        )" +
           OccasionEffect("Sad") + ", " + OccasionEffect("PeopleEmoji") + "]}";
}

} // namespace testing_support
