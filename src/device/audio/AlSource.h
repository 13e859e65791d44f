// AlSource: one OpenAL source (a voice the output plays a clip on), deleted when it goes.
#pragma once

namespace device::audio {

class AlSource {
public:
    enum class State { Idle, Playing, Paused, Stopped };

    // Needs a current context; Valid() is false when OpenAL has no more sources.
    AlSource();
    ~AlSource();
    AlSource(const AlSource&) = delete;
    AlSource& operator=(const AlSource&) = delete;
    AlSource(AlSource&& other) noexcept;
    AlSource& operator=(AlSource&&) = delete;

    bool Valid() const { return name_ != 0; }
    // Rewinds and takes `buffer` (0: none).
    void Load(unsigned buffer);
    void Set(float gain, float pitch, bool loop);
    // Where the next Play starts, in seconds into the clip.
    void Seek(float seconds);
    void Play();
    void Pause();
    void Stop();
    State GetState() const;

private:
    unsigned name_ = 0;
};

} // namespace device::audio
