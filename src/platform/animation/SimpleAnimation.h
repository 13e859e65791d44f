// SimpleAnimation: plays one clip on its object, with no state machine: the sampling and events of
// AnimationClip, in game time (a time scale of 0 holds it).
//
// Play starts the clip from its beginning; a looping clip then plays until Stop, a non-looping one
// stops by itself on its last pose. Events fire as in Animator: after the pose, in time order, on every
// component of this object that registered the method; each loop fires them again. The engine advances
// every live simple animation in one pass after the animators' (Engine.cpp).
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentPass.h"
#include "platform/data/TypeBuilder.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

class SimpleAnimation : public Component {
public:
    AnimationClip clip;
    // Plays whenever the component becomes enabled on an active object.
    bool playAutomatically = true;

    SimpleAnimation() = default;
    // A copy takes the designer's data and starts stopped.
    SimpleAnimation(const SimpleAnimation& other);

    static void Describe(TypeBuilder<SimpleAnimation>& type);

    // Plays the clip from its start, also when it is already playing. The clip is read here, so edits
    // to `clip` show from the next Play.
    void Play();
    // Stops where it is; the pose stays, and the next Play starts over.
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Seconds played since Play, loops counted in.
    double PlaybackTime() const { return elapsed_; }

    // Engine side: one frame of every live simple animation of `scene`, events included.
    static void AdvanceAll(Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AdvanceFrame();
    void ApplyPose();
    void FireEvents(const std::vector<AnimationClip::Event>& events);
    void WarnOnce(const std::string& message);

    // The clip as it was at Play, in time order.
    AnimationClip playingClip_;
    bool playing_ = false;
    double elapsed_ = 0.0;
    // Nothing has played since Play, so an event at the start is still due.
    bool atStart_ = true;
    bool poseDirty_ = false;
    std::set<std::string> warned_;
};

} // namespace platform
