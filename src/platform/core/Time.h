// Time: the frame clock of the engine.
//
// Game time is unscaled time multiplied by the time scale, so a scale of 0 stops it. Headless runs step a
// fixed frame time of 1 / target frame rate; windowed runs feed the measured frame time, capped so that a
// stall does not fling the game forward.
#pragma once

namespace platform {

class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr int kHeadlessDefaultFrameRate = 60;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // The clock of the running engine.
    static Time& Main();

    // Scaled frame time; the fixed step (itself game time) while a fixed step runs.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game time since the engine started (scaled).
    double GameTime() const { return gameTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Real time since start-up: the sum of the frames' real durations, before the stall cap and the time
    // scale. On the deterministic clock that is what the frames were stepped by, so tests can step it.
    double RealtimeSinceStartup() const { return realtimeSinceStartup_; }
    long FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    // Negative scales are refused (clamped to 0) with a warning.
    void SetTimeScale(float scale);

    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds);

    // -1 means the platform default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

    // The frame time a headless frame advances by.
    float HeadlessFrameTime() const;

    // Engine side: start a frame that lasted `unscaledDeltaTime` seconds of real time.
    void BeginFrame(float unscaledDeltaTime);
    // Engine side: how many fixed steps are due this frame; consumes them from the accumulator.
    int TakeFixedSteps();
    void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtimeSinceStartup_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long frameCount_ = 0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    bool inFixedStep_ = false;
};

} // namespace platform
