// SoundConstants: the game's vocabulary of sound names; every one is an entry of the sound table.
#pragma once

namespace TARSEL {

// Using these constants turns a misspelt sound name into a compile error instead of a failed
// lookup. At run time only the text counts, and Sound::name is compared exactly: "Kick" and
// "KickPain" are different entries, and "kick" matches neither. Changing a text here therefore
// means changing the table entry as well.
class SoundConstants {
public:
    // No object can be made; the constants are reached through the class name.
    SoundConstants() = delete;

    static constexpr const char* Clip_Unlock = "Unlock";
    static constexpr const char* Clip_Sewing = "Sewing";
    static constexpr const char* Clip_PeopleLaugh = "PeopleLaugh";
    static constexpr const char* Clip_Cry = "Cry";
    static constexpr const char* Clip_MaleScream = "MaleScream";
    static constexpr const char* Clip_Button = "Button";
    static constexpr const char* Clip_KickPain = "KickPain";
    static constexpr const char* Clip_Clapping = "Clapping";
    static constexpr const char* Clip_FemaleAngry = "FemaleAngry";
    static constexpr const char* Clip_GameOver = "GameOver";
    static constexpr const char* Clip_Confetti = "Confetti";
    static constexpr const char* Clip_ClothTear = "ClothTear";
    static constexpr const char* Clip_LevelComplete = "LevelComplete";
    static constexpr const char* Clip_Scissor = "Scissor";
    static constexpr const char* Clip_Laugh = "Laugh";
    static constexpr const char* Clip_Kick = "Kick";
};

} // namespace TARSEL
