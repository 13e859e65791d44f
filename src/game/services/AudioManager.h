// AudioManager: every sound of the game by name, the music, and the sound and vibration switches.
//
// Callers ask for a sound by its name (SoundConstants, and "Theme" for the music) and never hold audio
// objects. At set-up the manager puts one AudioSource per table entry on its own object and applies the
// stored switches; sound off is a pause of the whole audio output, not a volume change. Haptic requests
// go through it to the platform's haptics service.
#pragma once

#include "game/core/Singleton.h"
#include "game/services/Sound.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/Haptics.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class AudioManager : public Singleton<AudioManager> {
public:
    // Music tracks; "Theme" takes one at random each time it is played. Empty means no music.
    std::vector<std::shared_ptr<const platform::AudioClip>> themes;
    // The sound table, in designer order; the first entry with a name wins.
    std::vector<TARSEL::Sound> sounds;
    // Element 0 is shown while sound is on, element 1 while it is off.
    std::vector<platform::Handle<platform::GameObject>> soundButtons;
    // The same for vibration.
    std::vector<platform::Handle<platform::GameObject>> vibrationButtons;
    // The switches as read at set-up; toggling does not update them.
    bool isPlayMusic = false;
    bool isVibration = false;

    // Plays the entry called `name` from its start (restarting it when it plays already).
    void Play(const std::string& name);
    void Stop(const std::string& name);
    // The sound switch's buttons, with the new state: stores it, shows it, pauses or resumes the output.
    void MuteToggle(bool isOn);
    // The vibration switch's buttons, with the new state: stores it, shows it, switches haptics.
    void VibrateToggle(bool isOn);
    // One haptic pulse; nothing while haptics are off.
    void OnVibrate(platform::HapticType type);

    static void Describe(platform::TypeBuilder<AudioManager>& type);

protected:
    void OnAwake() override;
    void Start() override;

private:
    // Shows element 0 and hides element 1 when the flag is true, the reverse when false.
    void ToggleButton(const std::vector<platform::Handle<platform::GameObject>>& buttons,
                      bool isZeroIndexEnable);
    // The first entry called `name`, or nullptr (warned about once per name).
    TARSEL::Sound* FindSound(const std::string& name);

    std::set<std::string> warnedNames_;
};
